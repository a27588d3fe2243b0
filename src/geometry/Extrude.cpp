// Extrude, Bevel and Stud: new geometry grown out of every selected poly, each
// poly on its own, so that neighbouring selected polys never share the new
// vertices.

#include <vector>

#include "geometry/Append.h"
#include "geometry/FiniteCoordinates.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

Point Add(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y, a.z + b.z); }

// How far every new vertex of the poly moves: along its normal.
Point OffsetOf(const Poly& p, double distance) {
    const Point4& nrm = p.plane.n;
    return Point(static_cast<float>(distance * nrm.x), static_cast<float>(distance * nrm.y),
                 static_cast<float>(distance * nrm.z));
}

// Where the extruded (or bevelled) copy of corner `i` goes.
Point ExtrudedCorner(const Model& model, const Poly& p, int i, bool bevel, double distance, const Point& offset) {
    const Point& q = model.verts.location[p.verts[i]];
    Point at = Add(q, offset);
    if (bevel) {
        const Point& c = p.centroid;
        Point in(c.x - q.x, c.y - q.y, c.z - q.z);
        in.Normalize();
        at = Add(at, Point(static_cast<float>(distance * in.x), static_cast<float>(distance * in.y),
                           static_cast<float>(distance * in.z)));
    }
    return at;
}

// Every vertex the operation would make, in the order it makes them, so that
// they can be checked before the model changes.
std::vector<Point> NewVertices(const Model& model, const std::vector<int32_t>& visit, ExtrudeKind kind,
                               double distance) {
    std::vector<Point> out;
    for (int32_t slot : visit) {
        const Poly& p = model.polys[slot];
        const Point offset = OffsetOf(p, distance);
        if (kind == ExtrudeKind::Stud) {
            out.push_back(Add(p.centroid, offset));
            continue;
        }
        for (int i = 0; i < p.count; ++i)
            out.push_back(ExtrudedCorner(model, p, i, kind == ExtrudeKind::Bevel, distance, offset));
    }
    return out;
}

// A pyramid over the poly: the apex above the centroid, the poly itself the
// first of its triangles.
void Stud(Model& model, Selection& selection, int32_t slot, const Point& offset, std::vector<int32_t>& made) {
    Poly& p = model.polys[slot];
    const int n = p.count;
    int32_t v[kMaxPolyVerts];
    std::copy(p.verts, p.verts + n, v);

    const int32_t apex = AppendVertex(model, Add(p.centroid, offset));
    selection.SelectVertex(model, apex, true);
    p.count = 3;
    p.verts[0] = apex;
    p.verts[1] = v[0];
    p.verts[2] = v[1];
    for (int m = 0; m + 1 < n; ++m) {
        const int32_t q = AppendPolyCopy(model, slot);
        Poly& side = model.polys[q];
        side.count = 3;
        side.verts[0] = v[m + 1];
        side.verts[1] = v[(m + 2) % n];
        side.verts[2] = apex;
        made.push_back(q);
    }
}

// The poly moves out along its normal (and for a bevel in towards its
// centroid) onto new vertices, and side quads join it to its old outline.
void ExtrudeOrBevel(Model& model, Selection& selection, int32_t slot, bool bevel, double distance,
                    const Point& offset, std::vector<int32_t>& made) {
    Poly& p = model.polys[slot];
    const int n = p.count;
    int32_t v[kMaxPolyVerts], t[kMaxPolyVerts];
    std::copy(p.verts, p.verts + n, v);

    for (int i = 0; i < n; ++i) {
        t[i] = AppendVertex(model, ExtrudedCorner(model, p, i, bevel, distance, offset));
        selection.SelectVertex(model, t[i], true);
    }
    std::copy(t, t + n, p.verts);

    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int32_t q = AppendPolyCopy(model, slot);
        Poly& side = model.polys[q];
        side.count = 4;
        side.verts[0] = v[i];
        side.verts[1] = v[j];
        side.verts[2] = t[j];
        side.verts[3] = t[i];
        made.push_back(q);
    }
}

}  // namespace

Outcome Model::Extrude(Selection& selection, ExtrudeKind kind, double distance) {
    const std::vector<int32_t> visit = WorkablePolys(*this, selection);

    int64_t needVerts = 0, needPolys = 0;
    for (int32_t slot : visit) {
        const int n = polys[slot].count;
        needVerts += kind == ExtrudeKind::Stud ? 1 : n;
        needPolys += kind == ExtrudeKind::Stud ? n - 1 : n;
    }
    const char* what = kind == ExtrudeKind::Stud ? "Stud" : kind == ExtrudeKind::Bevel ? "Bevel" : "Extrusion";
    if (Outcome room = ClaimRoom(*this, needVerts, needPolys, what); !room.Ok()) return room;
    if (!AllFinite(NewVertices(*this, visit, kind, distance))) return CoordinatesTooLarge(what);

    std::vector<int32_t> made;
    made.reserve(static_cast<size_t>(needPolys));
    for (int32_t slot : visit) {
        const Point offset = OffsetOf(polys[slot], distance);
        if (kind == ExtrudeKind::Stud)
            Stud(*this, selection, slot, offset, made);
        else
            ExtrudeOrBevel(*this, selection, slot, kind == ExtrudeKind::Bevel, distance, offset, made);
    }
    for (int32_t q : made) selection.SelectPoly(*this, q, true);
    return Outcome::Done();
}
