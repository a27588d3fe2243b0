// Collapse Edges: each group of listed edges joined at their vertices
// shrinks to one vertex at the mean of the group's vertices.

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

int32_t Root(std::vector<int32_t>& parent, int32_t v) {
    while (parent[static_cast<size_t>(v)] != v) {
        parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        v = parent[static_cast<size_t>(v)];
    }
    return v;
}

// The poly's corners after the merge, with the repeats that a collapsed
// edge leaves (consecutive, and last against first) taken out.
int Collapsed(const Poly& poly, std::vector<int32_t>& parent, int32_t* verts, float* u, float* v) {
    int n = 0;
    for (int k = 0; k < poly.count; ++k) {
        const int32_t r = Root(parent, poly.verts[k]);
        if (n > 0 && verts[n - 1] == r) continue;
        verts[n] = r;
        u[n] = poly.u[k];
        v[n] = poly.v[k];
        ++n;
    }
    while (n > 1 && verts[n - 1] == verts[0]) --n;
    return n;
}

}  // namespace

Outcome CollapseEdges(Model& model, std::span<const EdgePair> listed) {
    const CornerIndex index(model);
    const std::vector<EdgePair> edges = CleanEdges(model, index, listed);
    if (edges.empty()) return Outcome::NotDone();

    std::vector<int32_t> parent(static_cast<size_t>(model.CheckedVertexCount()));
    std::iota(parent.begin(), parent.end(), 0);
    for (const EdgePair& e : edges) {
        const int32_t ra = Root(parent, e.a), rb = Root(parent, e.b);
        if (ra != rb) parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    // Sum of the locations and count of every group, at its root.
    // Sorted, so that every group sums its locations in one order.
    std::vector<int32_t> members;
    for (const EdgePair& e : edges) {
        members.push_back(e.a);
        members.push_back(e.b);
    }
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    std::unordered_map<int32_t, std::pair<Vec3, int>> sums;
    std::vector<int32_t> roots;
    for (int32_t v : members) {
        const int32_t root = Root(parent, v);
        auto [it, fresh] = sums.try_emplace(root);
        if (fresh) roots.push_back(root);
        it->second.first = it->second.first + Location(model, v);
        ++it->second.second;
    }
    std::vector<Vec3> centres;
    for (int32_t root : roots) centres.push_back(sums[root].first * (1.0 / sums[root].second));
    if (Outcome finite = CheckFinite(centres, "Collapse Edges"); !finite.Ok()) return finite;

    BeginResult(model);
    for (size_t i = 0; i < roots.size(); ++i) {
        model.verts.location[static_cast<size_t>(roots[i])] = ToPoint(centres[i]);
        MarkResultVertex(model, roots[i]);
    }
    // Every member is marked unused: the purge keeps the group vertices that
    // a poly still names, and drops one whose polys all went.
    for (int32_t v : members) model.verts.flags[static_cast<size_t>(v)] |= VertexFlag::Unused;
    // Only the polys on a collapsed vertex change.
    std::unordered_set<int32_t> polys;
    for (int32_t v : members)
        for (const CornerRef& c : index.At(v)) polys.insert(c.poly);
    for (int32_t slot : polys) {
        Poly& poly = model.polys[slot];
        int32_t verts[kMaxPolyVerts];
        float u[kMaxPolyVerts], v[kMaxPolyVerts];
        const int n = Collapsed(poly, parent, verts, u, v);
        if (n < 3) {
            poly.state |= PolyState::Deleted;
            continue;
        }
        poly.count = n;
        std::copy(verts, verts + n, poly.verts);
        std::copy(u, u + n, poly.u);
        std::copy(v, v + n, poly.v);
    }
    FinishTopologyEdit(model);
    return Outcome::Done();
}
