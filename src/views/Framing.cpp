#include "views/Framing.h"

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/PerspectivePane.h"
#include "views/PaneKind.h"
#include "views/Turntable.h"
#include "views/ViewSettings.h"

namespace {

// The framed box leaves this share of the pane free on each side.
constexpr double kMargin = 0.1;
// A box thinner than this (a single vertex, a flat poly seen edge on) is
// framed as if it were this many model units across, so that framing one
// point does not zoom in as far as the zoom goes.
constexpr double kSmallestExtent = 64.0;

// The box's extents along a flat pane's horizontal and vertical axes, and
// its centre there.
struct PaneExtent {
    double horizontal, vertical, centreH, centreV;
};

PaneExtent ExtentIn(const ModelBox& box, const PaneKind& kind) {
    const Point c = box.Centre();
    const SignedAxis& h = kind.horizontal;
    const SignedAxis& v = kind.vertical;
    // The extents are lengths: a reversed axis leaves them as they are.
    return {std::fabs(h.Of(box.max) - h.Of(box.min)), std::fabs(v.Of(box.max) - v.Of(box.min)),
            h.Of(c), v.Of(c)};
}

}  // namespace

Point ModelBox::Centre() const {
    return Point(static_cast<float>((double(min.x) + max.x) / 2), static_cast<float>((double(min.y) + max.y) / 2),
                 static_cast<float>((double(min.z) + max.z) / 2));
}

ModelBox BoxOf(const Model& model, bool selectedOnly) {
    ModelBox box;
    const VertexSet& verts = model.verts;
    const int n = verts.CheckedCount();
    for (int i = 0; i < n; ++i) {
        if (selectedOnly && !verts.selected[i]) continue;
        const Point& p = verts.location[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (box.empty) {
            box.min = box.max = p;
            box.empty = false;
            continue;
        }
        box.min = Point(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
        box.max = Point(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
    }
    return box;
}

int FittingZoomPercent(const ModelBox& box, ViewKind kind, int width, int height) {
    if (box.empty || width <= 0 || height <= 0) return kZoomMaxPercent;
    const PaneExtent e = ExtentIn(box, PaneKindOf(kind));
    const double usableW = width * (1.0 - 2 * kMargin), usableH = height * (1.0 - 2 * kMargin);
    // Pixels per model unit that fit each way; the zoom is 100 times that.
    const double fit = std::min(usableW / std::max(e.horizontal, kSmallestExtent),
                                usableH / std::max(e.vertical, kSmallestExtent));
    const double percent = std::floor(fit * 100.0);
    return static_cast<int>(std::clamp(percent, double(kZoomMinPercent), double(kZoomMaxPercent)));
}

PixelPoint CentringOrigin(const ModelBox& box, ViewKind kind, int width, int height, float unitsPerPixel) {
    if (box.empty) return {width / 2, height / 2};
    const PaneExtent e = ExtentIn(box, PaneKindOf(kind));
    // pixel x = h / s + ox and pixel y = oy - v / s put the centre at the middle.
    const double ox = width / 2 - e.centreH / unitsPerPixel;
    const double oy = height / 2 + e.centreV / unitsPerPixel;
    constexpr double kLimit = 1 << 30;
    return {static_cast<int32_t>(std::lround(std::clamp(ox, -kLimit, kLimit))),
            static_cast<int32_t>(std::lround(std::clamp(oy, -kLimit, kLimit)))};
}

double FittingCameraDistance(const ModelBox& box, const PerspectivePane& pane) {
    const double dx = double(box.max.x) - box.min.x, dy = double(box.max.y) - box.min.y,
                 dz = double(box.max.z) - box.min.z;
    const double radius = std::max(std::sqrt(dx * dx + dy * dy + dz * dz) / 2, kSmallestExtent / 2);
    // A sphere of this radius at distance d shows about radius * scale / (d
    // - radius) pixels either side of the centre; the shorter half of the
    // pane less its margin must hold that.
    const double half = std::min(pane.ClientWidth(), pane.ClientHeight()) * (0.5 - kMargin);
    if (half <= 0 || pane.ProjectionScale() <= 0) return radius * 3;
    return radius + radius * pane.ProjectionScale() / half;
}

void FrameBox(Editor& editor, const ModelBox& box) {
    int zoom = kZoomMaxPercent;
    // Only the model panes are framed; a pane that shows something else
    // keeps its own view.
    for (int i = 0; i < kPaneCount; ++i) {
        const ModelView* model = editor.ModelPane(i);
        if (!model || model->IsPerspective()) continue;
        const ModelView& pane = *model;
        zoom = std::min(zoom, FittingZoomPercent(box, pane.Kind(), pane.ClientWidth(), pane.ClientHeight()));
    }
    ViewSettings& settings = editor.Session().view;
    if (!box.empty) SetZoomPercent(settings, zoom);
    const float unitsPerPixel = settings.unitsPerPixel;
    for (int i = 0; i < kPaneCount; ++i) {
        ModelView* model = editor.ModelPane(i);
        if (!model) continue;
        ModelView& pane = *model;
        if (PerspectivePane* perspective = pane.AsPerspective()) {
            if (!box.empty) perspective->LookAt(box.Centre(), FittingCameraDistance(box, *perspective));
        } else {
            const PixelPoint o = CentringOrigin(box, pane.Kind(), pane.ClientWidth(), pane.ClientHeight(), unitsPerPixel);
            pane.SetOrigin(o.x, o.y);
        }
        pane.Invalidate(true);
    }
}

void FrameOpenedModel(Editor& editor) {
    if (!editor.Session().view.frameOnOpen) return;
    for (int i = 0; i < kPaneCount; ++i) {
        const ModelView* pane = editor.ModelPane(i);
        if (pane && !pane->IsPerspective() && (pane->ClientWidth() <= 0 || pane->ClientHeight() <= 0)) return;
    }
    for (int i = 0; i < kPaneCount; ++i) {
        ModelView* pane = editor.ModelPane(i);
        if (PerspectivePane* perspective = pane ? pane->AsPerspective() : nullptr)
            perspective->SetOrbit(TurntableOrbit(kOverviewAngles));
    }
    FrameBox(editor, BoxOf(editor.Doc().model, false));
}

void KeepCentreOnResize(ModelView& pane, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    if (pane.IsPerspective()) return;
    const PixelPoint o = pane.Origin();
    pane.SetOrigin(o.x + newWidth / 2 - oldWidth / 2, o.y + newHeight / 2 - oldHeight / 2);
}

void PerspectivePane::LookAt(const Point& target, double distance) {
    if (!camera_) return;
    lookAt_ = target;
    lookingAt_ = true;
    SetCameraDistance(distance);
}
