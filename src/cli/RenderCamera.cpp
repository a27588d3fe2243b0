#include "cli/RenderCamera.h"

#include <algorithm>
#include <cmath>

#include "math/Matrix.h"
#include "model/Model.h"
#include "views/PerspectivePane.h"
#include "views/EditorSession.h"
#include "views/ViewSettings.h"
#include "document/UnusedVerts.h"

namespace {

// Origins further out than this are of no use to any picture and stay far
// inside int range.
constexpr double kOriginLimit = 1e9;

struct Bounds {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool empty = true;
};

// The box around every vertex with a position (one that is not a number
// has no place to fit).
Bounds ModelBounds(const Model& model) {
    Bounds b;
    const int32_t count = std::clamp<int32_t>(model.verts.count, 0, static_cast<int32_t>(model.verts.location.size()));
    for (int32_t v = 0; v < count; ++v) {
        const Point& p = model.verts.location[v];
        const double c[3] = {p.x, p.y, p.z};
        if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) continue;
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = b.empty ? c[k] : std::min(b.lo[k], c[k]);
            b.hi[k] = b.empty ? c[k] : std::max(b.hi[k], c[k]);
        }
        b.empty = false;
    }
    return b;
}

int OriginPixel(double v) { return static_cast<int>(std::lround(std::clamp(v, -kOriginLimit, kOriginLimit))); }

// The largest zoom at which the box fits the usable part of the pane, and
// the origin that puts its middle in the pane's middle.
void FitOrthographic(ModelView& view, const Bounds& b) {
    // The model axes the pane shows across and up, as its projection maps them.
    const SignedAxis& acrossAxis = view.KindRow().horizontal;
    const SignedAxis& upAxis = view.KindRow().vertical;
    const int across = static_cast<int>(acrossAxis.axis), up = static_cast<int>(upAxis.axis);
    const double usableW = view.ClientWidth() * (1.0 - 2.0 * kFitMargin);
    const double usableH = view.ClientHeight() * (1.0 - 2.0 * kFitMargin);
    const double spanAcross = b.hi[across] - b.lo[across], spanUp = b.hi[up] - b.lo[up];
    double zoom = kZoomMaxPercent;
    if (spanAcross > 0) zoom = std::min(zoom, 100.0 * usableW / spanAcross);
    if (spanUp > 0) zoom = std::min(zoom, 100.0 * usableH / spanUp);
    ViewSettings& settings = view.Session().view;
    SetZoomPercent(settings, static_cast<int>(std::clamp(std::floor(zoom), double(kZoomMinPercent), double(kZoomMaxPercent))));
    const double unitsPerPixel = settings.unitsPerPixel;
    const double midAcross = acrossAxis.sign * (b.lo[across] + b.hi[across]) / 2;
    const double midUp = upAxis.sign * (b.lo[up] + b.hi[up]) / 2;
    view.SetOrigin(OriginPixel(view.ClientWidth() / 2.0 - midAcross / unitsPerPixel),
                   OriginPixel(view.ClientHeight() / 2.0 + midUp / unitsPerPixel));
}

void MoveModel(Model& model, const Bounds& b) {
    const float dx = static_cast<float>((b.lo[0] + b.hi[0]) / 2), dy = static_cast<float>((b.lo[1] + b.hi[1]) / 2),
                dz = static_cast<float>((b.lo[2] + b.hi[2]) / 2);
    if (dx == 0 && dy == 0 && dz == 0) return;
    const int32_t count = std::clamp<int32_t>(model.verts.count, 0, static_cast<int32_t>(model.verts.location.size()));
    for (int32_t v = 0; v < count; ++v) {
        Point& p = model.verts.location[v];
        p = Point(p.x - dx, p.y - dy, p.z - dz);
    }
    RecomputeAndAsk(model);
}

// The nearest camera distance at which every vertex, turned by the orbit,
// lands inside the usable part of the picture.  The camera looks along +y
// from (0, -d, 0); a point (x, y, z) reaches the screen at x * scale / (y + d)
// across and z * scale / (y + d) up from the middle.
double FittingDistance(const PerspectivePane& view, const Model& model, const Matrix& orbit) {
    const double scale = view.ProjectionScale();
    const double halfW = view.ClientWidth() * (1.0 - 2.0 * kFitMargin) / 2;
    const double halfH = view.ClientHeight() * (1.0 - 2.0 * kFitMargin) / 2;
    if (!(scale > 0) || !(halfW > 0) || !(halfH > 0)) return 0;
    double distance = 0;
    const int32_t count = std::clamp<int32_t>(model.verts.count, 0, static_cast<int32_t>(model.verts.location.size()));
    for (int32_t v = 0; v < count; ++v) {
        const Point& p = model.verts.location[v];
        const double q[3] = {
            orbit.m[0][0] * p.x + orbit.m[0][1] * p.y + orbit.m[0][2] * p.z,
            orbit.m[1][0] * p.x + orbit.m[1][1] * p.y + orbit.m[1][2] * p.z,
            orbit.m[2][0] * p.x + orbit.m[2][1] * p.y + orbit.m[2][2] * p.z,
        };
        if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) continue;
        distance = std::max({distance, std::abs(q[0]) * scale / halfW - q[1], std::abs(q[2]) * scale / halfH - q[1]});
    }
    return distance;
}

}  // namespace

void ApplyCamera(ModelView& pane, Model& model, const CameraChoice& choice) {
    // Only a fit reads the bounds: a render at capacity without one does not
    // walk every vertex for them.
    const Bounds bounds = choice.fit ? ModelBounds(model) : Bounds{};
    PerspectivePane* perspective = pane.AsPerspective();
    if (!perspective) {
        if (choice.fit && !bounds.empty) FitOrthographic(pane, bounds);
        return;
    }
    PerspectivePane& view = *perspective;
    Matrix orbit = view.Orbit();
    if (choice.haveOrbit) {
        // Pitch after yaw: the model turns about its own vertical axis, then
        // tips towards or away from the eye.
        orbit.Identity();
        orbit.RotateX(choice.pitch);
        orbit.RotateZ(choice.yaw);
        view.SetOrbit(orbit);
    }
    if (choice.fit && !bounds.empty) {
        MoveModel(model, bounds);
        if (!choice.haveDistance) view.SetCameraDistance(FittingDistance(view, model, orbit));
    }
    if (choice.haveDistance) view.SetCameraDistance(choice.distance);
}
