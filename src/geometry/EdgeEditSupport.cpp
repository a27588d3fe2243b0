/*
 * Helpers that topology edits share: they compute in double and store in float, reduce edge lists
 * to distinct edges in use, and frame an edit. BeginResult clears old marks, the edit then flags
 * its result vertices, and FinishTopologyEdit turns those flags into the selection.
 */
#include "geometry/EdgeEditSupport.h"

#include <unordered_set>

#include "geometry/FiniteCoordinates.h"
#include "model/Model.h"

Vec3 Location(const Model& model, int32_t v) {
    const Point& p = model.verts.location[static_cast<size_t>(v)];
    return {p.x, p.y, p.z};
}

Point ToPoint(Vec3 p) { return Point(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)); }

Vec3 PolyNormal(const Model& model, const Poly& poly) {
    Vec3 n;
    for (int k = 0; k < poly.count; ++k) {
        const Vec3 a = Location(model, poly.verts[k]);
        const Vec3 b = Location(model, poly.verts[(k + 1) % poly.count]);
        // Summed round the outline, these terms give twice the area along each axis: a
        // counter-clockwise unit square in the xy plane gives (0, 0, 2), which Unit makes (0, 0,
        // 1).
        n = n + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    return Unit(n);
}

uint64_t PairKey(int32_t a, int32_t b) {
    // Ordering the two first gives (3, 7) and (7, 3) one key, with 7 in the high half and 3 in the
    // low.
    const auto lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

std::vector<EdgePair> CleanEdges(const Model& model, const CornerIndex& index, std::span<const EdgePair> edges) {
    std::vector<EdgePair> out;
    std::unordered_set<uint64_t> seen;
    seen.reserve(edges.size());
    const int32_t n = model.CheckedVertexCount();
    for (const EdgePair& e : edges) {
        if (e.a < 0 || e.b < 0 || e.a >= n || e.b >= n || e.a == e.b) continue;
        if (index.EdgeUseCount(e.a, e.b) == 0) continue;
        if (seen.insert(PairKey(e.a, e.b)).second) out.push_back(MakeEdgePair(e.a, e.b));
    }
    return out;
}

TexCoord CornerTex(const Poly& poly, int corner) { return {poly.u[corner], poly.v[corner]}; }

TexCoord Lerp(TexCoord a, TexCoord b, double t) {
    return {static_cast<float>(a.u + t * (static_cast<double>(b.u) - a.u)),
            static_cast<float>(a.v + t * (static_cast<double>(b.v) - a.v))};
}

Outcome CheckFinite(const std::vector<Vec3>& points, const char* what) {
    std::vector<Point> stored;
    stored.reserve(points.size());
    // Tested as stored, since 1e39 is finite as a double but too large for a float.
    for (const Vec3& p : points) stored.push_back(ToPoint(p));
    return AllFinite(stored) ? Outcome::Done() : CoordinatesTooLarge(what);
}

Outcome TooManyCorners(const char* what) { return Outcome::Refused(MessageId::TooManyCorners, {what}); }

void BeginResult(Model& model) { model.ClearMarks(); }

void MarkResultVertex(Model& model, int32_t v) { model.verts.flags[static_cast<size_t>(v)] |= VertexFlag::Mark; }

void FinishTopologyEdit(Model& model) {
    // The purge can renumber vertices, so the count and flags are read after it. The loop
    // overwrites every vertex's selection, and clears Mark so that it does not outlast the edit.
    model.Purge();
    const int32_t n = model.CheckedVertexCount();
    for (int32_t v = 0; v < n; ++v) {
        uint32_t& flags = model.verts.flags[static_cast<size_t>(v)];
        model.verts.selected[static_cast<size_t>(v)] = (flags & VertexFlag::Mark) ? 1 : 0;
        flags &= ~VertexFlag::Mark;
    }
}
