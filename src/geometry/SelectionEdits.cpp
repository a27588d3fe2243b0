// The small edits of the current selection: flip, mirror, flatten, remove,
// delete and seal.

#include <algorithm>
#include <vector>

#include "geometry/Append.h"
#include "math/Plane.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

// A single-precision reference that no real coordinate reaches: while the
// reference is above kUnset, the next listed vertex sets it.
constexpr float kFlattenStart = 1e9f;
constexpr float kUnset = 1e8f;

float& Coordinate(Point& p, Axis axis) {
    return axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z;
}

double Curvature(const Model& model, const int32_t (&corners)[4]) {
    Point4 p[4];
    for (int k = 0; k < 4; ++k) p[k] = Point4(model.verts.location[corners[k]]);
    return PolygonCurvature(p, 4);
}

}  // namespace

void Model::FlipNormals(Selection& selection) {
    selection.PolyList().ForEach([&](int32_t slot) {
        if (slot >= polyCount) return;
        Poly& p = polys[slot];
        // Texture u and v stay by position: only the corners turn round.
        if (p.count >= 1) std::reverse(p.verts, p.verts + p.Corners());
    });
}

void Model::MirrorSelection(Selection& selection) {
    selection.VertexList().ForEach([&](int32_t v) {
        if (v < verts.count) verts.location[v].x = -verts.location[v].x;
    });
    // A mirror turns the winding inside out; flipping restores outward faces.
    FlipNormals(selection);
}

void Model::Flatten(Selection& selection, Axis axis) {
    float reference = kFlattenStart;
    selection.VertexList().ForEach([&](int32_t v) {
        if (v >= verts.count) return;
        float& c = Coordinate(verts.location[v], axis);
        if (reference > kUnset)
            reference = c;
        else
            c = reference;
    });
}

void Model::RemovePolys(Selection& selection) {
    int32_t kept = 0;
    for (int32_t i = 0; i < polyCount; ++i) {
        if (polys[i].selected) continue;
        if (kept != i) polys[kept].CopyFrom(polys[i]);
        ++kept;
    }
    polyCount = kept;
    ClearMarks();
    selection.Clear();
}

void Model::DeleteSelection(Selection& selection) {
    for (int32_t i = 0; i < polyCount; ++i)
        if (polys[i].selected) polys[i].state |= PolyState::Deleted;
    for (int32_t v = 0; v < verts.count; ++v)
        if (verts.selected[v]) verts.flags[v] |= VertexFlag::Unused;
    Purge();
    ClearMarks();
    selection.Clear();
}

Outcome Model::Seal(Selection& selection) {
    const int n = selection.VertexCount();
    if (n != 3 && n != 4) return Outcome::NotDone();
    int32_t s[4] = {};
    int k = 0;
    bool valid = true;
    selection.VertexList().ForEach([&](int32_t v) {
        s[k++] = v;
        valid = valid && v < verts.count;
    });
    if (!valid) return Outcome::NotDone();
    if (Outcome room = ClaimRoom(*this, 0, 1, "Seal"); !room.Ok()) return room;

    const int32_t slot = AppendResetPoly(*this);
    Poly& p = polys[slot];
    p.count = n;
    if (n == 3) {
        std::copy(s, s + 3, p.verts);
    } else {
        // Of the three ways round the four vertices, the flattest wins; among
        // equals the last order tried, so the first only when strictly best.
        const int32_t a[4] = {s[0], s[1], s[2], s[3]};
        const int32_t b[4] = {s[0], s[2], s[1], s[3]};
        const int32_t c[4] = {s[0], s[2], s[3], s[1]};
        const double ca = Curvature(*this, a), cb = Curvature(*this, b), cc = Curvature(*this, c);
        const int32_t* chosen = (ca < cb && ca < cc) ? a : (cb < ca && cb < cc) ? b : c;
        std::copy(chosen, chosen + 4, p.verts);
    }
    selection.SelectPoly(*this, slot, true);
    return Outcome::Done();
}
