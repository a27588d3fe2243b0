/*
 * Merges each group of polys into a single poly by tracing the group's boundary, and takes
 * unwanted vertices out of every poly that uses them. MergeRegions first builds all outlines, then
 * settles which vertices are dropped, then collects the new loops of the merged polys and of the
 * ungrouped polys touched by a drop. Only when every loop has passed its size checks does it write
 * to the model. The helpers above it just read the model, apart from Write, which stores a
 * finished loop in a poly.
 */
#include "geometry/RegionMerge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "model/Model.h"

namespace {

// One corner of a new outline: the vertex and the texture coordinates of
// the old corner it comes from.
struct OutlineCorner {
    int32_t vertex;
    TexCoord tex;
};

// Direction matters: (1,2) and (2,1) give different keys. The inner cast to uint32_t keeps a
// negative b from sign-extending over the half that holds a.
uint64_t DirectedKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The group's outline as one loop in the polys' winding, or empty when the
// edges left after cancelling do not form exactly one simple loop.
std::vector<OutlineCorner> Outline(const Model& model, const std::vector<int32_t>& group) {
    std::unordered_set<uint64_t> directed;
    for (int32_t p : group) {
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) directed.insert(DirectedKey(poly.verts[k], poly.verts[(k + 1) % poly.count]));
    }
    // start vertex -> (end vertex, texture at the start)
    std::unordered_map<int32_t, OutlineCorner> next;
    int32_t first = -1;
    for (int32_t p : group) {
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) {
            const int32_t a = poly.verts[k], b = poly.verts[(k + 1) % poly.count];
            // An edge also walked the other way is interior. Quads 0,1,2,3 and 1,4,5,2 share 1-2,
            // so 1->2 and 2->1 both go and the outline is 0,1,4,5,2,3.
            if (directed.contains(DirectedKey(b, a))) continue;
            // A second outline edge from the same vertex means that the outline touches itself
            // there, or that neighbouring polys are wound opposite ways; no single loop could be
            // followed.
            if (!next.emplace(a, OutlineCorner{.vertex = b, .tex = CornerTex(poly, k)}).second) return {};
            if (first < 0) first = a;
        }
    }
    std::vector<OutlineCorner> loop;
    if (first < 0) return loop;
    int32_t at = first;
    do {
        const auto it = next.find(at);
        // The size test ends a walk that has run into a cycle not containing first, which would
        // otherwise go round forever.
        if (it == next.end() || loop.size() > next.size()) return {};
        loop.push_back({.vertex = at, .tex = it->second.tex});
        at = it->second.vertex;
    } while (at != first);
    // Edges left unvisited belong to another loop, such as the rim of a hole.
    if (loop.size() != next.size()) return {};
    return loop;
}

// The distinct neighbours of v once the groups are merged.
size_t NeighboursAfter(const Model& model, const CornerIndex& index, int32_t v, const std::vector<int32_t>& groupOf,
                       const std::vector<std::vector<OutlineCorner>>& outlines,
                       const std::vector<std::unordered_map<int32_t, size_t>>& where) {
    std::unordered_set<int32_t> seen;
    std::unordered_set<int32_t> groupsSeen;
    for (const CornerRef& c : index.At(v)) {
        const int32_t g = groupOf[static_cast<size_t>(c.poly)];
        if (g < 0) {
            seen.insert(NextCorner(model, c));
            seen.insert(PrevCorner(model, c));
            continue;
        }
        // Several polys of one group may meet at v, but their merged outline passes it at most
        // once.
        if (!groupsSeen.insert(g).second) continue;
        const auto& loop = outlines[static_cast<size_t>(g)];
        const auto it = where[static_cast<size_t>(g)].find(v);
        // Inside the merged outline v has no edges left, so the group adds no neighbours.
        if (it == where[static_cast<size_t>(g)].end()) continue;
        seen.insert(loop[(it->second + 1) % loop.size()].vertex);
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping at position
        // 0.
        seen.insert(loop[(it->second + loop.size() - 1) % loop.size()].vertex);
    }
    return seen.size();
}

// The corners of a poly's loop without the dropped vertices.
std::vector<OutlineCorner> WithoutDropped(const std::vector<OutlineCorner>& loop,
                                          const std::unordered_set<int32_t>& dropped) {
    std::vector<OutlineCorner> out;
    for (const OutlineCorner& c : loop)
        if (!dropped.contains(c.vertex)) out.push_back(c);
    return out;
}

std::vector<OutlineCorner> LoopOf(const Poly& poly) {
    std::vector<OutlineCorner> loop;
    for (int k = 0; k < poly.count; ++k) loop.push_back({.vertex = poly.verts[k], .tex = CornerTex(poly, k)});
    return loop;
}

// The loop must already be known to fit kMaxPolyVerts, as nothing is checked here.
void Write(Poly& poly, const std::vector<OutlineCorner>& loop) {
    poly.count = static_cast<int32_t>(loop.size());
    for (size_t k = 0; k < loop.size(); ++k) {
        poly.verts[k] = loop[k].vertex;
        poly.u[k] = loop[k].tex.u;
        poly.v[k] = loop[k].tex.v;
    }
}

}  // namespace

Outcome MergeRegions(Model& model, const CornerIndex& index, const RegionMergeRequest& request, const char* what) {
    const size_t groupCount = request.groups.size();
    std::vector<int32_t> groupOf(static_cast<size_t>(model.CheckedPolyCount()), -1);
    std::vector<std::vector<OutlineCorner>> outlines(groupCount);
    std::vector<std::unordered_map<int32_t, size_t>> where(groupCount);
    for (size_t g = 0; g < groupCount; ++g) {
        for (int32_t p : request.groups[g]) groupOf[static_cast<size_t>(p)] = static_cast<int32_t>(g);
        outlines[g] = Outline(model, request.groups[g]);
        // Outline's empty answer is caught here too, as is an empty group, so min_element below
        // has an element to return.
        if (outlines[g].size() < 3) return Outcome::Refused(MessageId::NotOneOutline, {what});
        for (size_t k = 0; k < outlines[g].size(); ++k) where[g].emplace(outlines[g][k].vertex, k);
    }

    std::unordered_set<int32_t> dropped(request.drop.begin(), request.drop.end());
    // The count uses the undropped outlines, so the order of the candidates makes no difference.
    // In the two-quad example vertex 1 lies between 0 and 4 and goes; an ungrouped poly joining it
    // to a further vertex would make three neighbours and keep it.
    for (int32_t v : request.dropWhenBetweenTwo)
        if (NeighboursAfter(model, index, v, groupOf, outlines, where) == 2) dropped.insert(v);

    // Every poly that changes, with its new loop, checked before any is written.
    std::vector<std::pair<int32_t, std::vector<OutlineCorner>>> changes;
    for (size_t g = 0; g < groupCount; ++g) {
        const int32_t keep = *std::min_element(request.groups[g].begin(), request.groups[g].end());
        changes.emplace_back(keep, WithoutDropped(outlines[g], dropped));
    }
    std::unordered_set<int32_t> touched;
    for (int32_t v : dropped)
        for (const CornerRef& c : index.At(v))
            if (groupOf[static_cast<size_t>(c.poly)] < 0 && touched.insert(c.poly).second)
                changes.emplace_back(c.poly, WithoutDropped(LoopOf(model.polys[c.poly]), dropped));
    for (const auto& [slot, loop] : changes) {
        if (loop.size() < 3) return Outcome::Refused(MessageId::NotOneOutline, {what});
        // Corners are counted after the drop, so an outline over the limit still passes if enough
        // of its vertices go.
        if (loop.size() > static_cast<size_t>(kMaxPolyVerts)) return TooManyCorners(what);
    }

    BeginResult(model);
    // A vertex left inside a merged outline is used by no poly any more: it
    // is marked unused, and the purge keeps those that a poly still names.
    for (const auto& group : request.groups)
        for (int32_t p : group) {
            Poly& poly = model.polys[p];
            poly.state |= PolyState::Deleted;
            // This must come before Write, which replaces the kept poly's old corners and count.
            for (int k = 0; k < poly.count; ++k) model.verts.flags[static_cast<size_t>(poly.verts[k])] |= VertexFlag::Unused;
        }
    for (size_t i = 0; i < changes.size(); ++i) {
        Poly& poly = model.polys[changes[i].first];
        Write(poly, changes[i].second);
        // The merged polys were put first in changes, in group order; those after them are
        // ungrouped and only get new corners.
        if (i >= groupCount) continue;
        poly.state &= ~PolyState::Deleted;
        poly.selected = 1;
        for (int k = 0; k < poly.count; ++k) MarkResultVertex(model, poly.verts[k]);
    }
    // The pass over the groups misses dropped vertices that only ungrouped polys used.
    for (int32_t v : dropped) model.verts.flags[static_cast<size_t>(v)] |= VertexFlag::Unused;
    return Outcome::Done();
}
