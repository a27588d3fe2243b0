/*
 * Guards and performs the growth of a model during an edit. An operation claims room for its whole
 * total first, because the poly appends raise polyCount without any check of their own. A refused
 * claim leaves the model as it was.
 */
#include "geometry/Append.h"

#include <algorithm>
#include <string>

#include "model/Model.h"
#include "model/Selection.h"

Outcome HasRoom(const Model& model, int64_t verts, int64_t polys, const char* what) {
    const char* lacking = nullptr;
    // Exactly filling the room passes: with room for 5, 5 fit and 6 are refused. When both run
    // short, only the verts are reported.
    if (verts > model.RoomForVerts())
        lacking = "verts";
    else if (polys > model.RoomForPolys())
        lacking = "polys";
    if (!lacking) return Outcome::Done();
    return Outcome::Refused(MessageId::TooManyParts, {what, lacking});
}

Outcome ClaimRoom(Model& model, int64_t verts, int64_t polys, const char* what) {
    Outcome room = HasRoom(model, verts, polys, what);
    // The narrowing casts come after HasRoom has bounded both counts by the room left.
    if (room.Ok()) model.MakeRoom(static_cast<int32_t>(verts), static_cast<int32_t>(polys));
    return room;
}

int32_t AppendVertex(Model& model, const Point& p) { return model.verts.Add(p); }

int32_t AppendResetPoly(Model& model) {
    // With 10 polys the new slot is 10 and the count becomes 11.
    const int32_t slot = model.polyCount++;
    model.polys[slot].Reset();
    return slot;
}

int32_t AppendPolyCopy(Model& model, int32_t source) {
    const int32_t slot = model.polyCount++;
    Poly& dst = model.polys[slot];
    const Poly& src = model.polys[source];
    dst.CopyFrom(src);
    std::copy(src.u, src.u + kMaxPolyVerts, dst.u);
    std::copy(src.v, src.v + kMaxPolyVerts, dst.v);
    return slot;
}

bool IsWorkablePoly(const Model& model, int32_t p) {
    if (p < 0 || p >= model.polyCount) return false;
    const Poly& poly = model.polys[p];
    // Checked before the loop, so that it never indexes past the corner array.
    if (poly.count < 3 || poly.count > kMaxPolyVerts) return false;
    for (int k = 0; k < poly.count; ++k)
        if (poly.verts[k] < 0 || poly.verts[k] >= model.verts.count) return false;
    return true;
}

std::vector<int32_t> WorkablePolys(const Model& model, const Selection& selection) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(selection.PolyCount()));
    selection.PolyList().ForEach([&](int32_t p) {
        if (IsWorkablePoly(model, p)) out.push_back(p);
    });
    return out;
}
