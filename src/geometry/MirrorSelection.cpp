#include "geometry/MirrorSelection.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "geometry/Symmetry.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

// A poly's corners as a set: sorted, the unused places -1.
using CornerSet = std::array<int32_t, kMaxPolyVerts>;

CornerSet SortedCorners(const Poly& p, const std::vector<int32_t>& image) {
    CornerSet set;
    set.fill(-1);
    // Bounded here as well, so that the compiler sees the set's places suffice.
    const int n = std::clamp(p.Corners(), 0, kMaxPolyVerts);
    for (int k = 0; k < n; ++k) {
        const int32_t v = p.verts[k];
        set[k] = image.empty() ? v : (v >= 0 && static_cast<size_t>(v) < image.size() ? image[v] : -1);
        if (set[k] < 0) return {};  // a corner without an image: the poly has none
    }
    std::sort(set.begin(), set.begin() + n);
    return set;
}

}  // namespace

int SelectMirrorImages(Model& model, Selection& selection, const EdgeIndex& edges) {
    MirrorPairs pairs;
    pairs.Find(model.verts);
    const int n = model.CheckedVertexCount();
    // Each vertex's image where it has one: a leader's follower, a vertex on
    // the plane itself; -1 otherwise.
    std::vector<int32_t> image(static_cast<size_t>(n), -1);
    for (size_t k = 0; k < pairs.Leaders().size(); ++k) image[pairs.Leaders()[k]] = pairs.Followers()[k];
    for (const int32_t s : pairs.Seam()) image[s] = s;

    // The unmarked polys by their corner sets, and the images of the marked.
    const CornerSet none{};
    std::map<CornerSet, int32_t> unmarked;
    std::vector<CornerSet> wanted;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (p.count < 1) continue;
        if (!p.selected) {
            unmarked.emplace(SortedCorners(p, {}), i);
        } else if (const CornerSet set = SortedCorners(p, image); set != none) {
            wanted.push_back(set);
        }
    }
    // The listed edges' images, read before the list grows.
    std::vector<MeshEdge> edgeImages;
    for (const MeshEdge& e : selection.Edges()) {
        const auto imageOf = [&](int32_t v) { return v >= 0 && v < n ? image[v] : -1; };
        const int32_t a = imageOf(e.a), b = imageOf(e.b);
        if (a < 0 || b < 0 || a == b || edges.Find(a, b) < 0) continue;
        const MeshEdge mirrored = MeshEdge::Of(a, b);
        if (!selection.EdgeList().Contains(mirrored)) edgeImages.push_back(mirrored);
    }
    int added = 0;
    for (const MeshEdge& e : edgeImages) {
        if (selection.EdgeList().Contains(e)) continue;
        selection.SelectEdge(model, e, true);
        ++added;
    }
    for (const int32_t w : pairs.Followers()) {
        selection.SelectVertex(model, w, true);
        ++added;
    }
    for (const CornerSet& set : wanted) {
        const auto found = unmarked.find(set);
        if (found == unmarked.end() || model.polys[found->second].selected) continue;
        selection.SelectPoly(model, found->second, true);
        ++added;
    }
    return added;
}
