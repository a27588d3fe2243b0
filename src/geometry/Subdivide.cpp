// Subdivide, Split 1 and Split 2: the selected polys are cut at their edge
// midpoints into quads.  Adjacent selected polys share the midpoint of their
// common edge through the edge midpoint table, so the result stays connected.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "geometry/Append.h"
#include "geometry/EdgeMidpointTable.h"
#include "model/Model.h"
#include "model/Selection.h"

// ---- EdgeMidpointTable --------------------------------------------------------

uint64_t EdgeMidpointTable::Key(int32_t a, int32_t b) {
    const uint32_t lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

void EdgeMidpointTable::Clear() {
    entries_.clear();
    index_.clear();
}

int32_t EdgeMidpointTable::Find(int32_t a, int32_t b) const {
    const auto it = index_.find(Key(a, b));
    return it == index_.end() ? -1 : it->second;
}

void EdgeMidpointTable::Insert(int32_t a, int32_t b, int32_t m) {
    entries_.push_back({a, b, m});
    index_.emplace(Key(a, b), m);
}

namespace {

// Limits of the counts that the operations test before anything else: a
// subdivision makes up to four quads of each poly, a split two.
constexpr int kSubdividePieces = 4;
constexpr int kSplitPieces = 2;

// The midpoint of edge (a, b): the one already made for it, or a new
// selected vertex halfway along.
int32_t Midpoint(Model& model, Selection& selection, EdgeMidpointTable& table, int32_t a, int32_t b) {
    const int32_t found = table.Find(a, b);
    if (found >= 0) return found;
    const Point& p = model.verts.location[a];
    const Point& q = model.verts.location[b];
    const Point mid(static_cast<float>((static_cast<double>(p.x) + q.x) * 0.5),
                    static_cast<float>((static_cast<double>(p.y) + q.y) * 0.5),
                    static_cast<float>((static_cast<double>(p.z) + q.z) * 0.5));
    const int32_t m = AppendVertex(model, mid);
    table.Insert(a, b, m);
    selection.SelectVertex(model, m, true);
    return m;
}

// Number of distinct edges among the given corner pairs: the midpoints an
// operation will make, since it starts from an empty table.
int64_t DistinctEdges(const std::vector<std::pair<int32_t, int32_t>>& edges) {
    std::unordered_set<uint64_t> seen;
    seen.reserve(edges.size());
    for (const auto& [a, b] : edges) seen.insert(EdgeMidpointTable::Key(a, b));
    return static_cast<int64_t>(seen.size());
}

void SetQuad(Poly& p, int32_t a, int32_t b, int32_t c, int32_t d) {
    p.count = 4;
    p.verts[0] = a;
    p.verts[1] = b;
    p.verts[2] = c;
    p.verts[3] = d;
}

// Split 1 cuts across edges (0,1) and (2,3), Split 2 across (1,2) and (3,0).
Outcome Split(Model& model, Selection& selection, EdgeMidpointTable& table, bool second) {
    bool allQuads = true;
    selection.PolyList().ForEach([&](int32_t slot) {
        if (slot < model.polyCount && model.polys[slot].count != 4) allQuads = false;
    });
    if (!allQuads) return Outcome::Refused(MessageId::SplitNeedsQuads);
    if (kSplitPieces * static_cast<int64_t>(selection.PolyCount()) > kMaxPolys)
        return Outcome::Refused(MessageId::SplitTooManyPolys);
    const std::vector<int32_t> visit = WorkablePolys(model, selection);
    std::vector<std::pair<int32_t, int32_t>> edges;
    for (int32_t slot : visit) {
        const int32_t* v = model.polys[slot].verts;
        if (second) {
            edges.emplace_back(v[1], v[2]);
            edges.emplace_back(v[3], v[0]);
        } else {
            edges.emplace_back(v[0], v[1]);
            edges.emplace_back(v[2], v[3]);
        }
    }
    if (Outcome room = ClaimRoom(model, DistinctEdges(edges), static_cast<int64_t>(visit.size()), "Split"); !room.Ok())
        return room;

    table.Clear();
    std::vector<int32_t> made;
    made.reserve(visit.size());
    for (int32_t slot : visit) {
        int32_t v[4];
        std::copy(model.polys[slot].verts, model.polys[slot].verts + 4, v);
        if (second) {
            const int32_t a = Midpoint(model, selection, table, v[1], v[2]);
            const int32_t b = Midpoint(model, selection, table, v[3], v[0]);
            SetQuad(model.polys[slot], v[0], v[1], a, b);
            const int32_t q = AppendPolyCopy(model, slot);
            SetQuad(model.polys[q], b, a, v[2], v[3]);
            made.push_back(q);
        } else {
            const int32_t a = Midpoint(model, selection, table, v[0], v[1]);
            const int32_t b = Midpoint(model, selection, table, v[2], v[3]);
            SetQuad(model.polys[slot], v[0], a, b, v[3]);
            const int32_t q = AppendPolyCopy(model, slot);
            SetQuad(model.polys[q], a, v[1], v[2], b);
            made.push_back(q);
        }
    }
    for (int32_t q : made) selection.SelectPoly(model, q, true);
    return Outcome::Done();
}

}  // namespace

Outcome Model::Subdivide(Selection& selection, EdgeMidpointTable& table) {
    if (kSubdividePieces * static_cast<int64_t>(selection.PolyCount()) > kMaxPolys)
        return Outcome::Refused(MessageId::SubdivideTooManyPolys);
    const std::vector<int32_t> visit = WorkablePolys(*this, selection);
    std::vector<std::pair<int32_t, int32_t>> edges;
    int64_t needPolys = 0;
    for (int32_t slot : visit) {
        const Poly& p = polys[slot];
        for (int i = 0; i < p.count; ++i) edges.emplace_back(p.verts[i], p.verts[(i + 1) % p.count]);
        needPolys += p.count - 1;
    }
    // A midpoint per distinct edge and a centre per poly.
    const int64_t needVerts = DistinctEdges(edges) + static_cast<int64_t>(visit.size());
    if (Outcome room = ClaimRoom(*this, needVerts, needPolys, "Subdivision"); !room.Ok()) return room;

    table.Clear();
    std::vector<int32_t> made;
    made.reserve(static_cast<size_t>(needPolys));
    for (int32_t slot : visit) {
        const int n = polys[slot].count;
        int32_t v[kMaxPolyVerts], m[kMaxPolyVerts];
        std::copy(polys[slot].verts, polys[slot].verts + n, v);
        for (int i = 0; i < n; ++i) m[i] = Midpoint(*this, selection, table, v[i], v[(i + 1) % n]);
        // The centre vertex stays out of the selection; the midpoints join it.
        const int32_t c = AppendVertex(*this, polys[slot].centroid);
        SetQuad(polys[slot], c, m[n - 1], v[0], m[0]);
        for (int k = 1; k < n; ++k) {
            const int32_t q = AppendPolyCopy(*this, slot);
            SetQuad(polys[q], c, m[k - 1], v[k], m[k]);
            made.push_back(q);
        }
    }
    for (int32_t q : made) selection.SelectPoly(*this, q, true);
    return Outcome::Done();
}

Outcome Model::Split1(Selection& selection, EdgeMidpointTable& table) { return Split(*this, selection, table, false); }

Outcome Model::Split2(Selection& selection, EdgeMidpointTable& table) { return Split(*this, selection, table, true); }
