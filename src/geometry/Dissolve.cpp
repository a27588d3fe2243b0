// Dissolve Edges and Dissolve Vertices: the polys either side of each edge,
// or round each vertex, merge into one poly, through the outline merge.

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "geometry/RegionMerge.h"
#include "model/Model.h"

namespace {

// Union-find over poly slots, so that edges (or vertices) that share polys
// dissolve into one merged poly however they are listed.
class PolyGroups {
public:
    explicit PolyGroups(int32_t polyCount) : parent_(static_cast<size_t>(polyCount)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    void Join(int32_t a, int32_t b) {
        a = Root(a);
        b = Root(b);
        if (a != b) parent_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
        joined_.push_back(a);
        joined_.push_back(b);
    }
    // The groups of two or more polys, each listed once, in slot order.
    std::vector<std::vector<int32_t>> Groups() {
        std::unordered_map<int32_t, size_t> at;
        std::vector<std::vector<int32_t>> out;
        std::unordered_set<int32_t> listed;
        std::vector<int32_t> members(joined_);
        std::sort(members.begin(), members.end());
        for (int32_t p : members) {
            if (!listed.insert(p).second) continue;
            const int32_t r = Root(p);
            auto [it, fresh] = at.emplace(r, out.size());
            if (fresh) out.emplace_back();
            out[it->second].push_back(p);
        }
        std::erase_if(out, [](const std::vector<int32_t>& g) { return g.size() < 2; });
        return out;
    }

private:
    int32_t Root(int32_t p) {
        while (parent_[static_cast<size_t>(p)] != p) {
            parent_[static_cast<size_t>(p)] = parent_[static_cast<size_t>(parent_[static_cast<size_t>(p)])];
            p = parent_[static_cast<size_t>(p)];
        }
        return p;
    }
    std::vector<int32_t> parent_;
    std::vector<int32_t> joined_;
};

// The distinct vertices next to v along the polys' edges.
std::unordered_set<int32_t> Neighbours(const Model& model, const CornerIndex& index, int32_t v) {
    std::unordered_set<int32_t> out;
    for (const CornerRef& c : index.At(v)) {
        out.insert(NextCorner(model, c));
        out.insert(PrevCorner(model, c));
    }
    return out;
}

}  // namespace

Outcome DissolveEdges(Model& model, std::span<const EdgePair> listed) {
    const char* what = "Dissolve Edges";
    const CornerIndex index(model);
    const std::vector<EdgePair> edges = CleanEdges(model, index, listed);
    if (edges.empty()) return Outcome::NotDone();

    PolyGroups groups(model.CheckedPolyCount());
    RegionMergeRequest request;
    for (const EdgePair& e : edges) {
        std::vector<CornerRef> uses = index.DirectedUses(e.a, e.b);
        const std::vector<CornerRef> back = index.DirectedUses(e.b, e.a);
        uses.insert(uses.end(), back.begin(), back.end());
        if (uses.size() != 2 || uses[0].poly == uses[1].poly)
            return Outcome::Refused(MessageId::NeedsInnerEdges, {what});
        groups.Join(uses[0].poly, uses[1].poly);
        request.dropWhenBetweenTwo.push_back(e.a);
        request.dropWhenBetweenTwo.push_back(e.b);
    }
    request.groups = groups.Groups();

    if (Outcome merged = MergeRegions(model, index, request, what); !merged.Ok()) return merged;
    FinishTopologyEdit(model);
    return Outcome::Done();
}

Outcome DissolveVertices(Model& model, std::span<const int32_t> vertices) {
    const char* what = "Dissolve Vertices";
    const CornerIndex index(model);
    const int32_t n = model.CheckedVertexCount();
    PolyGroups groups(model.CheckedPolyCount());
    RegionMergeRequest request;
    std::unordered_set<int32_t> seen;
    for (int32_t v : vertices) {
        if (v < 0 || v >= n || index.At(v).empty() || !seen.insert(v).second) continue;
        request.drop.push_back(v);
        // A vertex between just two edges is a point on a straight run: its
        // polys stay apart and only lose the corner.
        if (Neighbours(model, index, v).size() == 2) continue;
        const std::span<const CornerRef> round = index.At(v);
        for (size_t i = 1; i < round.size(); ++i) groups.Join(round[0].poly, round[i].poly);
    }
    if (request.drop.empty()) return Outcome::NotDone();
    request.groups = groups.Groups();

    if (Outcome merged = MergeRegions(model, index, request, what); !merged.Ok()) return merged;
    FinishTopologyEdit(model);
    return Outcome::Done();
}
