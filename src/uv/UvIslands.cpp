// Island finding: the corners of the listed polys are joined by a union-find
// across every edge that stays whole, so that islands and their vertices come
// out of one pass over the sorted edge list.

#include "uv/UvIslands.h"

#include <algorithm>
#include <numeric>

#include "model/Model.h"

namespace {

// Puts the smaller index in the high half, so both directions of an edge get one key: (5, 2) and
// (2, 5) both give 2 << 32 | 5.
uint64_t EdgeKey(int32_t a, int32_t b) {
    const auto lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

struct EdgeRecord {
    uint64_t key = 0;
    int32_t poly = 0;    // index into the list
    int32_t corner = 0;  // the edge runs from this corner to the next
    // Two polys that face the same way run along their shared edge in opposite directions, so
    // their records differ here.
    bool forward = false;
    bool seam = false;
};

// Disjoint sets over the indices 0 to n - 1. A parent is never larger than its child, so the root
// is the smallest index of its set and Find always ends.
struct UnionFind {
    std::vector<int32_t> parent;
    explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int32_t Find(int32_t x) {
        while (parent[static_cast<size_t>(x)] != x) {
            // Points x at its grandparent on the way up, which shortens the path for later calls
            // without a second pass.
            parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
            x = parent[static_cast<size_t>(x)];
        }
        return x;
    }
    void Join(int32_t a, int32_t b) {
        a = Find(a), b = Find(b);
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
};

// Here poly is an index into the list, not into the model. Each poly owns a block of kMaxPolyVerts
// ids, so ids of different polys can't collide.
int32_t CornerId(int32_t poly, int corner) { return poly * kMaxPolyVerts + corner; }

// Expects polys that passed IsUnwrappable, since indices and counts are used unchecked, and extra
// in ascending order for the binary search. Sorting by key puts all records of one edge side by
// side.
std::vector<EdgeRecord> EdgeRecords(const Model& model, const std::vector<int32_t>& polys,
                                    const std::vector<uint64_t>& extra) {
    std::vector<EdgeRecord> out;
    out.reserve(polys.size() * 4);
    for (size_t i = 0; i < polys.size(); ++i) {
        const Poly& p = model.polys[static_cast<size_t>(polys[i])];
        for (int k = 0; k < p.count; ++k) {
            const int32_t a = p.verts[k], b = p.verts[(k + 1) % p.count];
            if (a == b) continue;  // a collapsed edge joins nothing and bounds nothing
            const uint64_t key = EdgeKey(a, b);
            // Bit k marks the edge from corner k to the next one, the last edge running back to
            // corner 0.
            const bool marked = (p.seamEdges >> k) & 1u;
            out.push_back({.key = key,
                           .poly = static_cast<int32_t>(i),
                           .corner = k,
                           .forward = a < b,
                           .seam = marked || std::binary_search(extra.begin(), extra.end(), key)});
        }
    }
    std::sort(out.begin(), out.end(), [](const EdgeRecord& x, const EdgeRecord& y) { return x.key < y.key; });
    return out;
}

}  // namespace

bool IsUnwrappable(const Model& model, int32_t poly) {
    // The range test must come before the slot is read, and the corner count is tested before it
    // bounds the loop over verts.
    if (poly < 0 || poly >= model.CheckedPolyCount()) return false;
    const Poly& p = model.polys[static_cast<size_t>(poly)];
    if (p.count < 3 || p.count > kMaxPolyVerts) return false;
    for (int k = 0; k < p.count; ++k)
        if (p.verts[k] < 0 || p.verts[k] >= model.verts.count) return false;
    return true;
}

// Runs of equal edge keys first drive two union-finds, one over polys and one over corners; the
// sets are then numbered into islands and island vertices. Islands come out in the order of their
// first listed poly.
std::vector<UvIsland> FindIslands(const Model& model, const std::vector<int32_t>& polys,
                                  const std::vector<SeamEdge>& extraSeams) {
    std::vector<uint64_t> extra;
    extra.reserve(extraSeams.size());
    for (const SeamEdge& e : extraSeams) extra.push_back(EdgeKey(e.a, e.b));
    std::sort(extra.begin(), extra.end());

    const std::vector<EdgeRecord> edges = EdgeRecords(model, polys, extra);
    UnionFind polyJoin(polys.size()), cornerJoin(polys.size() * kMaxPolyVerts);
    std::vector<uint8_t> bordered(polys.size(), 0);
    for (size_t i = 0; i < edges.size();) {
        size_t j = i + 1;
        while (j < edges.size() && edges[j].key == edges[i].key) ++j;
        const EdgeRecord& x = edges[i];
        const EdgeRecord& y = edges[j - 1];
        // A seam marked on either side cuts the edge for both. The last test keeps a poly that
        // uses an edge twice from being joined to itself.
        if (j - i == 2 && x.forward != y.forward && !x.seam && !y.seam && x.poly != y.poly) {
            const int xn = model.polys[static_cast<size_t>(polys[static_cast<size_t>(x.poly)])].count;
            const int yn = model.polys[static_cast<size_t>(polys[static_cast<size_t>(y.poly)])].count;
            polyJoin.Join(x.poly, y.poly);
            // x runs a -> b from its corner, y runs b -> a from its own.
            cornerJoin.Join(CornerId(x.poly, x.corner), CornerId(y.poly, (y.corner + 1) % yn));
            cornerJoin.Join(CornerId(x.poly, (x.corner + 1) % xn), CornerId(y.poly, y.corner));
        } else {
            // A lone edge, a seam or three polys on one edge all end here. A closed cube without
            // seams never does, so its island has no border.
            for (size_t k = i; k < j; ++k) bordered[static_cast<size_t>(edges[k].poly)] = 1;
        }
        i = j;
    }

    // Filled only at the root of each poly set, with that set's place in islands.
    std::vector<int32_t> islandOf(polys.size(), -1);
    std::vector<UvIsland> islands;
    for (size_t i = 0; i < polys.size(); ++i) {
        const auto root = static_cast<size_t>(polyJoin.Find(static_cast<int32_t>(i)));
        if (islandOf[root] < 0) {
            islandOf[root] = static_cast<int32_t>(islands.size());
            islands.emplace_back();
        }
        UvIsland& island = islands[static_cast<size_t>(islandOf[root])];
        island.polys.push_back(static_cast<int32_t>(i));  // list index for now
        if (bordered[i]) island.hasBorder = true;
    }
    // One table serves all islands without a reset, because corners are joined only where their
    // polys are, so a corner root belongs to a single island.
    std::vector<int32_t> vertexOfCorner(polys.size() * kMaxPolyVerts, -1);
    for (UvIsland& island : islands) {
        // Slots past a poly's corner count keep -1.
        island.cornerVertex.assign(island.polys.size() * kMaxPolyVerts, -1);
        for (size_t n = 0; n < island.polys.size(); ++n) {
            const int32_t i = island.polys[n];
            const Poly& p = model.polys[static_cast<size_t>(polys[static_cast<size_t>(i)])];
            for (int k = 0; k < p.count; ++k) {
                const auto root = static_cast<size_t>(cornerJoin.Find(CornerId(i, k)));
                // The first corner reached in a set creates the vertex. Joined corners all name
                // the same model vertex, so any of them can supply it.
                if (vertexOfCorner[root] < 0) {
                    vertexOfCorner[root] = static_cast<int32_t>(island.modelVertex.size());
                    island.modelVertex.push_back(p.verts[k]);
                }
                island.cornerVertex[n * kMaxPolyVerts + static_cast<size_t>(k)] = vertexOfCorner[root];
            }
            // Swapped for the model index only now, since the corner ids above are built from the
            // list index.
            island.polys[n] = polys[static_cast<size_t>(i)];
        }
    }
    return islands;
}
