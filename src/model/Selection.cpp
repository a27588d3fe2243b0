/*
 * Keeps the editor's picks as ordered lists of vertices, polys and edges, and converts between
 * them when the mode or the marks change. The two list classes pair an insertion-order array with
 * a position lookup, so removal punches a hole instead of shifting entries. Selection writes the
 * model's selected marks together with its own lists, and after edits or undo it treats the marks
 * as the authority when the two disagree. Conversions run in a chain: one kind of element is
 * settled first, then the Follow methods derive the others from it. Those that take an edge index
 * need it built for the model as it now stands.
 */
#include "model/Selection.h"

#include <algorithm>

#include "base/Assert.h"
#include "model/Model.h"

// ---- OrderedIndexSet --------------------------------------------------------

OrderedIndexSet::OrderedIndexSet(int capacity) : where_(static_cast<size_t>(capacity), 0) {
    order_.reserve(static_cast<size_t>(capacity));
}

// Positions are stored plus one, so zero can mean absent. The range test comes first, which lets
// callers pass -1 or an index past the capacity and get false.
bool OrderedIndexSet::Contains(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < where_.size() && where_[static_cast<size_t>(i)] != 0;
}

void OrderedIndexSet::Add(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= where_.size() || Contains(i)) return;
    order_.push_back(i);
    // Taken after the push, so the size is already the position plus one: the first entry stores
    // 1.
    where_[static_cast<size_t>(i)] = static_cast<int32_t>(order_.size());
    ++live_;
}

void OrderedIndexSet::Remove(int32_t i) {
    if (!Contains(i)) return;
    order_[static_cast<size_t>(where_[static_cast<size_t>(i)] - 1)] = -1;
    where_[static_cast<size_t>(i)] = 0;
    --live_;
    // Squeezing waits until the array is longer than 64 and more than half holes, which keeps
    // removal cheap on average. With 65 entries, the 33rd removal leaves 32 live, and 64 < 65
    // triggers it.
    if (order_.size() > 64 && static_cast<size_t>(live_) * 2 < order_.size()) Compact();
}

void OrderedIndexSet::Clear() {
    // Walks the listed entries rather than the whole lookup, so the cost follows the list's length
    // and not the capacity. It has to run before the array is emptied.
    for (int32_t i : order_)
        if (i >= 0) where_[static_cast<size_t>(i)] = 0;
    order_.clear();
    live_ = 0;
}

std::vector<int32_t> OrderedIndexSet::Items() const {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(live_));
    ForEach([&](int32_t i) { out.push_back(i); });
    return out;
}

int32_t OrderedIndexSet::First() const {
    for (int32_t i : order_)
        if (i >= 0) return i;
    return -1;
}

// Squeezes in place: the write position never passes the read position, so no unread entry is
// overwritten. For 5, -1, 9 the result is 5, 9, and the stored position of 9 drops from 3 to 2.
void OrderedIndexSet::Compact() {
    size_t out = 0;
    for (int32_t i : order_) {
        if (i < 0) continue;
        order_[out++] = i;
        where_[static_cast<size_t>(i)] = static_cast<int32_t>(out);
    }
    order_.resize(out);
}

// ---- OrderedEdgeSet -----------------------------------------------------------

void OrderedEdgeSet::Add(MeshEdge e) {
    // Only pairs with the lower vertex first are accepted, so one edge cannot be listed under two
    // orders. Other methods rely on this when they bound-check just the higher end.
    if (e.a < 0 || e.b <= e.a || e.b >= kMaxVertices) return;
    // The size before the push is the new entry's position. When the key is already there emplace
    // changes nothing, and the edge keeps its earlier place.
    const auto [at, added] = where_.emplace(e.Key(), order_.size());
    if (added) order_.push_back(e.Key());
}

void OrderedEdgeSet::Remove(MeshEdge e) {
    const auto at = where_.find(e.Key());
    if (at == where_.end()) return;
    order_[at->second] = kHole;
    where_.erase(at);
    if (order_.size() > 64 && where_.size() * 2 < order_.size()) Compact();
}

void OrderedEdgeSet::Clear() {
    order_.clear();
    where_.clear();
}

std::vector<MeshEdge> OrderedEdgeSet::Items() const {
    std::vector<MeshEdge> out;
    out.reserve(where_.size());
    ForEach([&](MeshEdge e) { out.push_back(e); });
    return out;
}

void OrderedEdgeSet::Compact() {
    size_t out = 0;
    for (uint32_t key : order_) {
        if (key == kHole) continue;
        // Every key that is not a hole is already in the map, so this only updates a position and
        // never inserts.
        where_[key] = out;
        order_[out++] = key;
    }
    order_.resize(out);
}

const char* SelectionModeWord(SelectionMode mode) {
    switch (mode) {
        case SelectionMode::Vertex: return "vertex";
        case SelectionMode::Edge: return "edge";
        case SelectionMode::Face: return "face";
    }
    return "vertex";
}

// ---- Selection ---------------------------------------------------------------

namespace {

bool Pickable(const Poly& p) { return (p.state & (PolyState::Hidden | PolyState::Locked)) == 0; }

// Keeps the listed edges whose two ends are used, marked vertices.
void KeepEdgesOnMarks(OrderedEdgeSet& edges, const Model& model) {
    if (edges.Count() == 0) return;
    const int32_t n = model.CheckedVertexCount();
    // Walks a copy, because Remove may compact the list under a live walk. Checking the higher end
    // against the count covers the lower one too.
    for (const MeshEdge& e : edges.Items())
        if (e.b >= n || !model.verts.selected[e.a] || !model.verts.selected[e.b]) edges.Remove(e);
}

}  // namespace

Selection::Selection() : verts_(kMaxVertices), polys_(kMaxPolys) {}

void Selection::Clear() {
    verts_.Clear();
    polys_.Clear();
    edges_.Clear();
}

void Selection::SelectAll(Model& model, bool on) {
    if (!on) {
        model.ClearMarks();
        Clear();
        return;
    }
    // Hidden and locked polys are taken as well. Entries already listed keep their place, since
    // Add ignores duplicates, so the rest follow them in index order.
    for (int32_t i = 0; i < model.polyCount; ++i) {
        model.polys[i].selected = 1;
        polys_.Add(i);
    }
    for (int32_t v = 0; v < model.verts.count; ++v) {
        model.verts.selected[v] = 1;
        verts_.Add(v);
    }
}

void Selection::SelectSurface(Model& model, uint32_t surfaceId, bool on) {
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (p.surface != surfaceId) continue;
        SelectPoly(model, i, on);
        // Corners are switched along with the poly, including those shared with polys of other
        // surfaces, whose own marks are left as they were.
        for (int k = 0; k < p.Corners(); ++k) SelectVertex(model, p.verts[k], on);
    }
}

void Selection::SelectVertex(Model& model, int32_t vertex, bool on) {
    if (vertex < 0 || vertex >= kMaxVertices) return;
    model.verts.selected[vertex] = on ? 1 : 0;
    if (on)
        verts_.Add(vertex);
    else
        verts_.Remove(vertex);
}

void Selection::SelectPoly(Model& model, int32_t poly, bool on) {
    if (poly < 0 || poly >= kMaxPolys) return;
    model.polys[poly].selected = on ? 1 : 0;
    if (on)
        polys_.Add(poly);
    else
        polys_.Remove(poly);
}

void Selection::Rebuild(const Model& model) {
    verts_.Clear();
    polys_.Clear();
    // Edges cannot be recovered from the marks, so they are filtered rather than rebuilt.
    KeepEdgesOnMarks(edges_, model);
    for (int32_t i = 0; i < model.polyCount; ++i)
        if (model.polys[i].selected) polys_.Add(i);
    for (int32_t v = 0; v < model.verts.count; ++v)
        if (model.verts.selected[v]) verts_.Add(v);
}

void Selection::FollowVertexMarks(Model& model) {
    polys_.Clear();
    const int polyCount = model.CheckedPolyCount();
    const int vertexCount = model.CheckedVertexCount();
    for (int i = 0; i < polyCount; ++i) {
        Poly& p = model.polys[i];
        if (p.state & (PolyState::Hidden | PolyState::Locked)) continue;
        const int count = p.Corners();
        bool all = true;
        for (int k = 0; k < count && all; ++k) {
            const int32_t v = p.verts[k];
            // The range tests must precede the mark lookup, as a corner index may lie outside the
            // vertices in use.
            all = v >= 0 && v < vertexCount && model.verts.selected[v];
        }
        p.selected = all ? 1 : 0;
        if (all) polys_.Add(i);
    }
}

namespace {

// True when the list names exactly the `count` slots whose mark is set.
template <typename Marked>
bool NamesTheMarked(const OrderedIndexSet& list, int32_t count, Marked marked) {
    int32_t inList = 0;
    bool ok = true;
    list.ForEach([&](int32_t i) {
        ok = ok && i >= 0 && i < count && marked(i);
        ++inList;
    });
    if (!ok) return false;
    int32_t marks = 0;
    for (int32_t i = 0; i < count; ++i) marks += marked(i) ? 1 : 0;
    return marks == inList;
}

}  // namespace

void Selection::FollowRenumbering(const Model& model) {
    // The model's counter makes this cheap to call often: nothing is compared until it differs
    // from the last value seen.
    if (model.renumberings == seenRenumberings_) return;
    seenRenumberings_ = model.renumberings;
    // A vertex the purge moved lost its mark, so the pairs whose ends both
    // kept theirs are the ones still naming the same vertices.
    KeepEdgesOnMarks(edges_, model);
    const bool polysOk =
        NamesTheMarked(polys_, model.polyCount, [&](int32_t i) { return model.polys[i].selected != 0; });
    const bool vertsOk =
        NamesTheMarked(verts_, model.verts.count, [&](int32_t v) { return model.verts.selected[v] != 0; });
    if (!polysOk || !vertsOk) Rebuild(model);
}

void Selection::PutBack(Model& model, const std::vector<int32_t>& verts, const std::vector<int32_t>& polys,
                        const std::vector<MeshEdge>& edges, SelectionMode heldMode) {
    Clear();
    for (int32_t v : verts) verts_.Add(v);
    for (int32_t i : polys) polys_.Add(i);
    if (heldMode == SelectionMode::Edge)
        for (const MeshEdge& e : edges) edges_.Add(e);
    KeepEdgesOnMarks(edges_, model);
    GiveWayToMarks(model);
    if (heldMode == mode_) return;
    const SelectionMode now = mode_;
    // SetMode converts from the current mode and returns at once if it is unchanged, so the held
    // mode is put in place first. Lists held in Face mode while the session is in Edge mode thus
    // go through the Face to Edge conversion.
    mode_ = heldMode;
    EdgeIndex index;
    index.Build(model);
    SetMode(model, index, now);
}

void Selection::GiveWayToMarks(const Model& model) {
    // Every listed poly is marked, and every marked one is listed except
    // hidden and locked polys, which a lasso leaves marked off the list.
    bool polysOk = true;
    // The upper bound is tested before the mark, since restored lists may name slots beyond the
    // present poly count.
    polys_.ForEach([&](int32_t i) { polysOk = polysOk && i < model.polyCount && model.polys[i].selected; });
    for (int32_t i = 0; polysOk && i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        polysOk = !p.selected || polys_.Contains(i) || (p.state & (PolyState::Hidden | PolyState::Locked));
    }
    const bool vertsOk =
        NamesTheMarked(verts_, model.verts.count, [&](int32_t v) { return model.verts.selected[v] != 0; });
    if (!vertsOk || !polysOk) Rebuild(model);
}

// ---- modes and edges ------------------------------------------------------------

void Selection::SelectEdge(Model& model, MeshEdge edge, bool on) {
    if (edge.a < 0 || edge.b <= edge.a || edge.b >= model.CheckedVertexCount()) return;
    if (!on) {
        edges_.Remove(edge);
        return;
    }
    // The poly list is not touched here; FollowEdges brings it up to date.
    edges_.Add(edge);
    SelectVertex(model, edge.a, true);
    SelectVertex(model, edge.b, true);
}

void Selection::FollowEdges(Model& model, const EdgeIndex& index) {
    QUARN_ASSERT(index.IsCurrent(model), "the edge index is refreshed before the selection follows its edges");
    const int32_t vertexCount = model.CheckedVertexCount();
    verts_.Clear();
    for (int32_t v = 0; v < vertexCount; ++v) model.verts.selected[v] = 0;
    // One flag per edge id, so the poly loop below tests each side without a lookup by vertex
    // pair.
    std::vector<uint8_t> listed(static_cast<size_t>(index.Count()), 0);
    edges_.ForEach([&](MeshEdge e) {
        const int32_t id = index.Find(e.a, e.b);
        if (id >= 0) listed[static_cast<size_t>(id)] = 1;
        SelectVertex(model, e.a, true);
        SelectVertex(model, e.b, true);
    });
    polys_.Clear();
    for (int32_t i = 0; i < index.PolyCount(); ++i) {
        Poly& p = model.polys[i];
        if (!Pickable(p)) continue;
        bool all = p.count >= 3 && p.count <= kMaxPolyVerts;
        for (int k = 0; k < p.count && all; ++k) {
            const int32_t id = index.PolyEdge(i, k);
            // A side without an edge id passes only if it joins a vertex to itself, so a repeated
            // corner does not block the poly. The remainder closes the ring: with 4 corners, side
            // 3 runs from corner 3 to corner 0.
            all = id < 0 ? p.verts[k] == p.verts[(k + 1) % p.count] : listed[static_cast<size_t>(id)] != 0;
        }
        p.selected = all ? 1 : 0;
        if (all) polys_.Add(i);
    }
}

void Selection::EdgesFromVertexMarks(const Model& model, const EdgeIndex& index) {
    QUARN_ASSERT(index.IsCurrent(model), "the edge index is refreshed before edges are taken from the marks");
    edges_.Clear();
    for (int32_t id = 0; id < index.Count(); ++id) {
        const MeshEdge e = index.Edge(id);
        if (!model.verts.selected[e.a] || !model.verts.selected[e.b]) continue;
        bool reachable = false;
        // One visible, unlocked poly on the edge is enough; an edge used only by hidden or locked
        // polys stays out.
        for (const EdgeUse& use : index.Uses(id)) reachable = reachable || Pickable(model.polys[use.poly]);
        if (reachable) edges_.Add(e);
    }
}

void Selection::FollowVertexMarksInMode(Model& model, const EdgeIndex& index) {
    switch (mode_) {
        case SelectionMode::Vertex: FollowVertexMarks(model); return;
        case SelectionMode::Edge:
            EdgesFromVertexMarks(model, index);
            FollowEdges(model, index);
            return;
        case SelectionMode::Face:
            FollowVertexMarks(model);
            // Marks that close no poly are dropped here. With 1, 2, 3 and 9 marked and a single
            // triangle 1-2-3, vertex 9 ends up unmarked.
            FollowPolys(model);
            return;
    }
}

void Selection::DropMissingEdges(const EdgeIndex& index) {
    if (edges_.Count() == 0) return;
    for (const MeshEdge& e : edges_.Items())
        if (index.Find(e.a, e.b) < 0) edges_.Remove(e);
}

void Selection::FollowPolys(Model& model) {
    const int32_t vertexCount = model.CheckedVertexCount();
    for (int32_t v = 0; v < vertexCount; ++v) model.verts.selected[v] = 0;
    verts_.Clear();
    // Vertices come out in the order of the polys and their corners, and a corner shared by two
    // listed polys is listed once.
    polys_.ForEach([&](int32_t i) {
        const Poly& p = model.polys[i];
        for (int k = 0; k < p.Corners(); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < vertexCount) SelectVertex(model, p.verts[k], true);
    });
}

void Selection::SetMode(Model& model, const EdgeIndex& index, SelectionMode mode) {
    if (mode == mode_) return;
    const SelectionMode from = mode_;
    mode_ = mode;
    switch (mode) {
        case SelectionMode::Vertex:
            edges_.Clear();
            // Marked corners can close more polys than listed edges do: two opposite edges of a
            // quad mark all four corners, so the quad joins the list only now. Coming from Face
            // mode, the marks are already the corners of the listed polys.
            if (from == SelectionMode::Edge) FollowVertexMarks(model);
            return;
        case SelectionMode::Edge:
            if (from == SelectionMode::Face) {
                edges_.Clear();
                polys_.ForEach([&](int32_t i) {
                    // Runs over every possible corner slot and skips negative ids; an edge shared
                    // by two listed polys is added once.
                    for (int k = 0; k < kMaxPolyVerts; ++k) {
                        const int32_t id = index.PolyEdge(i, k);
                        if (id >= 0) edges_.Add(index.Edge(id));
                    }
                });
            } else {
                EdgesFromVertexMarks(model, index);
            }
            FollowEdges(model, index);
            return;
        case SelectionMode::Face:
            // From Edge mode the listed polys are already those every edge
            // of which was selected.
            if (from == SelectionMode::Vertex) FollowVertexMarks(model);
            edges_.Clear();
            // Runs last because it reads the finished poly list and unmarks every vertex outside
            // it.
            FollowPolys(model);
            return;
    }
}
