// Connect and Loop Cut: the listed edges (or the rings through them) are
// split at a fraction of their length, and every quad split on two
// opposite edges is cut in two across them.

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "geometry/Append.h"
#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

// A split edge: where the fraction is measured from, and its new vertex.
struct Split {
    int32_t start = -1;
    int32_t made = -1;
};

using SplitMap = std::unordered_map<uint64_t, Split>;

bool IsQuad(const Model& model, int32_t p) { return model.polys[p].count == 4; }

// The place (0 to 3) of the first of two opposite split edges of a quad, or
// -1 when the quad is not split on exactly two opposite edges.
int OppositePair(const Model& model, int32_t p, const SplitMap& splits) {
    const Poly& q = model.polys[p];
    if (q.count != 4) return -1;
    bool split[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) count += (split[k] = splits.contains(PairKey(q.verts[k], q.verts[(k + 1) % 4])));
    if (count != 2) return -1;
    if (split[0] && split[2]) return 0;
    if (split[1] && split[3]) return 1;
    return -1;
}

// The polys on the edge (v, w), either direction.
std::vector<int32_t> PolysOn(const Model& model, const CornerIndex& index, int32_t v, int32_t w) {
    if (index.At(w).size() < index.At(v).size()) std::swap(v, w);  // the shorter list
    std::vector<int32_t> out;
    for (const CornerRef& c : index.At(v))
        if (NextCorner(model, c) == w || PrevCorner(model, c) == w) out.push_back(c.poly);
    return out;
}

// Gives every split edge the end its fraction is measured from, carried
// across the cut quads so that the new vertices line up: in quad q0 q1 q2 q3
// cut across (q0, q1) and (q2, q3), q0 pairs with q3 and q1 with q2.
void OrientSplits(const Model& model, const CornerIndex& index, const std::vector<EdgePair>& edges, SplitMap& splits) {
    std::deque<EdgePair> queue;
    for (const EdgePair& first : edges) {
        Split& s0 = splits[PairKey(first.a, first.b)];
        if (s0.start >= 0) continue;
        s0.start = first.a;
        queue.push_back(first);
        while (!queue.empty()) {
            const EdgePair e = queue.front();
            queue.pop_front();
            const int32_t start = splits[PairKey(e.a, e.b)].start;
            for (int32_t p : PolysOn(model, index, e.a, e.b)) {
                const int at = OppositePair(model, p, splits);
                if (at < 0) continue;
                const int32_t* q = model.polys[p].verts;
                // Turn the quad so that e is (r0, r1) and the opposite edge (r2, r3).
                int k = at;
                if (PairKey(q[k], q[(k + 1) % 4]) != PairKey(e.a, e.b)) k = (k + 2) % 4;
                const int32_t r0 = q[k], r2 = q[(k + 2) % 4], r3 = q[(k + 3) % 4];
                Split& other = splits[PairKey(r2, r3)];
                if (other.start >= 0) continue;
                other.start = start == r0 ? r3 : r2;
                queue.push_back(MakeEdgePair(r2, r3));
            }
        }
    }
}

// The ring through e: each quad's opposite edge, on and on both ways, until
// a border, a poly that is not a quad, an edge of more than two polys or the
// start again.
void AddRing(const Model& model, const CornerIndex& index, EdgePair e, std::unordered_set<uint64_t>& inRing,
             std::vector<EdgePair>& ring) {
    if (!inRing.insert(PairKey(e.a, e.b)).second) return;
    ring.push_back(e);
    const std::vector<int32_t> sides = PolysOn(model, index, e.a, e.b);
    if (sides.size() > 2) return;
    for (int32_t side : sides) {
        EdgePair at = e;
        int32_t through = side;
        while (IsQuad(model, through)) {
            const int32_t* q = model.polys[through].verts;
            int k = 0;
            while (k < 4 && PairKey(q[k], q[(k + 1) % 4]) != PairKey(at.a, at.b)) ++k;
            if (k == 4) break;
            const EdgePair opposite = MakeEdgePair(q[(k + 2) % 4], q[(k + 3) % 4]);
            if (!inRing.insert(PairKey(opposite.a, opposite.b)).second) break;
            ring.push_back(opposite);
            const std::vector<int32_t> beyond = PolysOn(model, index, opposite.a, opposite.b);
            if (beyond.size() != 2) break;
            through = beyond[0] == through ? beyond[1] : beyond[0];
            at = opposite;
        }
    }
}

// A corner of a poly's new outline.
struct NewCorner {
    int32_t vertex;
    TexCoord tex;
};

// The poly's outline with the new vertex of each split edge inserted.
std::vector<NewCorner> WithSplits(const Poly& poly, const SplitMap& splits, double fraction) {
    std::vector<NewCorner> out;
    for (int k = 0; k < poly.count; ++k) {
        const int next = (k + 1) % poly.count;
        out.push_back({poly.verts[k], CornerTex(poly, k)});
        const auto it = splits.find(PairKey(poly.verts[k], poly.verts[next]));
        if (it == splits.end()) continue;
        const double t = it->second.start == poly.verts[k] ? fraction : 1.0 - fraction;
        out.push_back({it->second.made, Lerp(CornerTex(poly, k), CornerTex(poly, next), t)});
    }
    return out;
}

void WriteCorners(Poly& poly, const NewCorner* corners, int count) {
    poly.count = count;
    for (int k = 0; k < count; ++k) {
        poly.verts[k] = corners[k].vertex;
        poly.u[k] = corners[k].tex.u;
        poly.v[k] = corners[k].tex.v;
    }
}

Outcome Cut(Model& model, const CornerIndex& index, const std::vector<EdgePair>& edges, double fraction,
            const char* what) {
    if (edges.empty()) return Outcome::NotDone();
    SplitMap splits;
    for (const EdgePair& e : edges) splits.emplace(PairKey(e.a, e.b), Split{});
    OrientSplits(model, index, edges, splits);

    // Every poly on a split edge, and which of them are cut in two.
    std::vector<int32_t> touched;
    std::unordered_set<int32_t> seen;
    for (const EdgePair& e : edges)
        for (int32_t p : PolysOn(model, index, e.a, e.b))
            if (seen.insert(p).second) touched.push_back(p);
    std::sort(touched.begin(), touched.end());
    int64_t cuts = 0;
    for (int32_t p : touched) {
        if (OppositePair(model, p, splits) >= 0) ++cuts;
        else if (model.polys[p].count + 4 > kMaxPolyVerts) {
            int added = 0;
            const Poly& poly = model.polys[p];
            for (int k = 0; k < poly.count; ++k) added += splits.contains(PairKey(poly.verts[k], poly.verts[(k + 1) % poly.count]));
            if (poly.count + added > kMaxPolyVerts) return TooManyCorners(what);
        }
    }
    if (cuts == 0) return Outcome::Refused(MessageId::NothingToCut, {what});
    if (Outcome room = ClaimRoom(model, static_cast<int64_t>(edges.size()), cuts, what); !room.Ok()) return room;
    std::vector<Vec3> placed;
    for (const EdgePair& e : edges) {
        const Split& s = splits[PairKey(e.a, e.b)];
        const int32_t end = s.start == e.a ? e.b : e.a;
        placed.push_back(Location(model, s.start) + (Location(model, end) - Location(model, s.start)) * fraction);
    }
    if (Outcome finite = CheckFinite(placed, what); !finite.Ok()) return finite;

    BeginResult(model);
    for (size_t i = 0; i < edges.size(); ++i) {
        Split& s = splits[PairKey(edges[i].a, edges[i].b)];
        s.made = AppendVertex(model, ToPoint(placed[i]));
        MarkResultVertex(model, s.made);
    }
    for (int32_t p : touched) {
        const int at = OppositePair(model, p, splits);
        const std::vector<NewCorner> outline = WithSplits(model.polys[p], splits, fraction);
        if (at < 0) {
            WriteCorners(model.polys[p], outline.data(), static_cast<int>(outline.size()));
            continue;
        }
        // Six corners, the new ones at places 1 and 4 once turned to start
        // at the first split edge: two quads either side of the cut.
        NewCorner r[6];
        const int first = at == 0 ? 0 : 1;  // where the first split edge starts in the outline
        for (int k = 0; k < 6; ++k) r[k] = outline[static_cast<size_t>((first + k) % 6)];
        const NewCorner left[4] = {r[0], r[1], r[4], r[5]};
        const NewCorner right[4] = {r[1], r[2], r[3], r[4]};
        const int32_t q = AppendPolyCopy(model, p);
        WriteCorners(model.polys[p], left, 4);
        WriteCorners(model.polys[q], right, 4);
    }
    FinishTopologyEdit(model);
    return Outcome::Done();
}

}  // namespace

Outcome ConnectEdges(Model& model, std::span<const EdgePair> listed, double fraction) {
    const CornerIndex index(model);
    return Cut(model, index, CleanEdges(model, index, listed), fraction, "Connect");
}

Outcome LoopCut(Model& model, std::span<const EdgePair> listed, double fraction) {
    const CornerIndex index(model);
    std::unordered_set<uint64_t> inRing;
    std::vector<EdgePair> ring;
    for (const EdgePair& e : CleanEdges(model, index, listed)) AddRing(model, index, e, inRing, ring);
    return Cut(model, index, ring, fraction, "Loop Cut");
}
