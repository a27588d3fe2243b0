// Texture mapping: the selected polys take a texture, and their per-corner
// texture coordinates come from projecting the corner locations: planar
// along a model axis, cylindrical about one, or stretched so that each poly
// shows the whole image.

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"

namespace {

// Where the extent searches start, in single precision: coordinates outside
// them never widen the extent, as models have always been mapped.
constexpr float kExtentStart = 100000.0f;

struct Extent {
    float lo = kExtentStart, hi = -kExtentStart;
    void Add(float x) {
        if (x < lo) lo = x;
        if (x > hi) hi = x;
    }
    // The factor that takes the extent onto 0 .. 1; 0 for an empty extent.
    float Scale() const { return hi == lo ? 0.0f : 1.0f / (hi - lo); }
};

// The listed polys that exist.
std::vector<int32_t> ListedPolys(const Model& model, const Selection& selection) {
    std::vector<int32_t> out;
    selection.PolyList().ForEach([&](int32_t p) {
        if (p < model.polyCount) out.push_back(p);
    });
    return out;
}

int Corners(const Poly& p) { return p.Corners(); }

bool ValidCorner(const Model& model, const Poly& p, int k) {
    return p.verts[k] >= 0 && p.verts[k] < model.verts.count;
}

// The projected pair (s, t) of a location for the axis: t grows downwards,
// as image rows do.
void Project(const Point& q, Axis axis, float& s, float& t) {
    switch (axis) {
        case Axis::Z: s = q.x, t = -q.y; break;
        case Axis::Y: s = q.x, t = -q.z; break;
        case Axis::X:
        default: s = q.y, t = -q.z; break;
    }
}

// Angle about the axis and height along it.  About z and y the angle covers a
// half turn only, so opposite points get the same angle.
void Cylinder(const Point& q, Axis axis, float& a, float& h) {
    switch (axis) {
        case Axis::Z:
            a = q.x == 0.0f ? 0.0f : static_cast<float>(std::atan(static_cast<double>(q.y) / q.x));
            h = q.z;
            break;
        case Axis::Y:
            a = q.x == 0.0f ? 0.0f : static_cast<float>(std::atan(static_cast<double>(q.z) / q.x));
            h = q.y;
            break;
        case Axis::X:
        default:
            a = static_cast<float>(std::atan2(static_cast<double>(q.z), static_cast<double>(q.y)));
            h = q.x;
            break;
    }
}

// A position in the unit square.  An extent wider than the largest float
// has no factor (0), and a corner as far from its low end as that would
// give infinity times 0: it goes to 0 like every other corner there.
float InUnit(float offset, float factor) {
    const float at = offset * factor;
    return std::isfinite(at) ? at : 0.0f;
}

// Places a corner from its position (S, T) in the unit square.
void Place(Poly& p, int k, float S, float T, float su, float sv, bool flip, bool mirror, bool rotate) {
    if (!rotate) {
        p.u[k] = su * (mirror ? 1.0f - S : S);
        p.v[k] = sv * (flip ? 1.0f - T : T);
    } else {
        p.u[k] = sv * (flip ? 1.0f - T : T);
        p.v[k] = su * (mirror ? S : 1.0f - S);
    }
}

// Maps corners through `coords` (location -> (s, t)) onto the common extent
// of all listed corners.
template <typename Coords>
void MapByExtent(Model& model, const std::vector<int32_t>& list, float su, float sv, bool flip, bool mirror,
                 bool rotate, Coords coords) {
    Extent es, et;
    for (int32_t slot : list) {
        const Poly& p = model.polys[slot];
        for (int k = 0; k < Corners(p); ++k) {
            if (!ValidCorner(model, p, k)) continue;
            float s, t;
            coords(model.verts.location[p.verts[k]], s, t);
            es.Add(s);
            et.Add(t);
        }
    }
    const float ks = es.Scale(), kt = et.Scale();
    for (int32_t slot : list) {
        Poly& p = model.polys[slot];
        for (int k = 0; k < Corners(p); ++k) {
            if (!ValidCorner(model, p, k)) continue;
            float s, t;
            coords(model.verts.location[p.verts[k]], s, t);
            Place(p, k, InUnit(s - es.lo, ks), InUnit(t - et.lo, kt), su, sv, flip, mirror, rotate);
        }
    }
}

// Each poly shows the whole image, by corner position.
void Stretch(Poly& p, bool flip, bool mirror, bool rotate) {
    for (int i = 0; i < Corners(p); ++i) {
        const float firstOrLast = (i == 0 || i >= 3) ? 1.0f : 0.0f;
        const float middle = (i == 1 || i == 2) ? 1.0f : 0.0f;
        const float firstTwo = i <= 1 ? 1.0f : 0.0f;
        const float lastTwo = i >= 2 ? 1.0f : 0.0f;
        if (!rotate) {
            p.u[i] = mirror ? firstOrLast : middle;
            p.v[i] = flip ? firstTwo : lastTwo;
        } else {
            p.u[i] = flip ? firstTwo : lastTwo;
            p.v[i] = mirror ? middle : firstOrLast;
        }
    }
}

bool ValidTexture(const Model& model, int32_t texture) {
    return texture == -1 || (texture >= 0 && texture < model.textureCount);
}

}  // namespace

int Model::MapTexture(Selection& selection, int32_t texture, TextureMapping mapping, Axis axis, float uScale,
                      float vScale, bool flip, bool mirror, bool rotate, bool secondary) {
    if (!ValidTexture(*this, texture)) return 0;
    const std::vector<int32_t> list = ListedPolys(*this, selection);
    if (secondary) {
        for (int32_t slot : list) polys[slot].secondaryTexture = texture;
        return 1;
    }
    switch (mapping) {
        case TextureMapping::Spherical:
            return 1;  // offered by the dialog, but it leaves the polys as they are
        case TextureMapping::Cylindrical:
            return MapCylindrical(selection, texture, axis, uScale, vScale, flip, mirror, rotate);
        default:
            break;
    }
    for (int32_t slot : list) polys[slot].texture = texture;
    if (mapping == TextureMapping::Planar)
        MapByExtent(*this, list, uScale, vScale, flip, mirror, rotate,
                    [axis](const Point& q, float& s, float& t) { Project(q, axis, s, t); });
    else if (mapping == TextureMapping::Stretch)
        for (int32_t slot : list) Stretch(polys[slot], flip, mirror, rotate);
    return 1;
}

int Model::MapCylindrical(Selection& selection, int32_t texture, Axis axis, float uScale, float vScale, bool flip,
                          bool mirror, bool rotate) {
    if (!ValidTexture(*this, texture)) return 0;
    const std::vector<int32_t> list = ListedPolys(*this, selection);
    for (int32_t slot : list) polys[slot].texture = texture;
    MapByExtent(*this, list, uScale, vScale, flip, mirror, rotate,
                [axis](const Point& q, float& a, float& h) { Cylinder(q, axis, a, h); });
    return 1;
}
