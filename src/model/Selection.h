#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/EdgeIndex.h"
#include "model/Limits.h"
#include "model/SelectionMode.h"

class Model;
struct Poly;

// A list of distinct indices in insertion order with constant-time
// membership: removal leaves a hole that iteration skips, and the holes are
// squeezed out once they outnumber the entries.
class OrderedIndexSet {
public:
    explicit OrderedIndexSet(int capacity);

    bool Contains(int32_t i) const;
    void Add(int32_t i);     // no effect when present
    void Remove(int32_t i);  // no effect when absent
    void Clear();
    int Count() const { return live_; }
    // The entries in list order.
    std::vector<int32_t> Items() const;
    int32_t First() const;  // -1 when empty

    // Calls f for each entry in list order.  f must not add or remove
    // entries (a removal may squeeze the holes out under the walk); take
    // Items() first when the walk changes the list.
    template <typename F>
    void ForEach(F&& f) const {
        for (int32_t i : order_)
            if (i >= 0) f(i);
    }

private:
    void Compact();

    std::vector<int32_t> order_;  // entries, -1 for a removed one
    std::vector<int32_t> where_;  // position in order_ + 1, or 0 when absent
    int live_ = 0;
};

// A list of distinct edges in insertion order with constant-time membership,
// each held as its vertex pair so that it outlives a rebuild of the edge
// index; holes left by removals are squeezed out as in OrderedIndexSet.
class OrderedEdgeSet {
public:
    bool Contains(MeshEdge e) const { return where_.count(e.Key()) != 0; }
    void Add(MeshEdge e);     // no effect when present
    void Remove(MeshEdge e);  // no effect when absent
    void Clear();
    int Count() const { return static_cast<int>(where_.size()); }
    // The entries in list order.
    std::vector<MeshEdge> Items() const;

    // Calls f for each entry in list order; f must not change the list.
    template <typename F>
    void ForEach(F&& f) const {
        for (uint32_t key : order_)
            if (key != kHole) f(MeshEdge::FromKey(key));
    }

private:
    // No pair has this key: it would need a == b.
    static constexpr uint32_t kHole = 0xFFFFFFFFu;
    void Compact();

    std::vector<uint32_t> order_;                   // keys, kHole for a removed one
    std::unordered_map<uint32_t, size_t> where_;  // key -> position in order_
};

// The selection of an editor session: the selected vertex indices and poly
// slots as two ordered lists, kept in step with the model's selected marks,
// and in Edge mode the selected edges, whose ends are the marked vertices.
// Outside Edge mode the edge list is empty.
class Selection {
public:
    Selection();

    // ---- lists and marks -------------------------------------------------
    void Clear();  // empties both lists; marks untouched
    void SelectAll(Model& model, bool on);
    void SelectSurface(Model& model, uint32_t surfaceId, bool on);
    void SelectVertex(Model& model, int32_t vertex, bool on);
    void SelectPoly(Model& model, int32_t poly, bool on);
    // Lists every marked poly and vertex, in index order.
    void Rebuild(const Model& model);
    // Marks and lists every visible, unlocked poly whose corners are all
    // marked, and unmarks the others; hidden and locked polys keep their
    // marks and stay off the list.
    void FollowVertexMarks(Model& model);
    // After a purge renumbered the model (wherever it ran: the unused-vertex
    // prompt of any Recompute included), rebuilds the lists from the marks
    // unless they still name exactly the marked vertices and polys.
    void FollowRenumbering(const Model& model);
    // Puts back lists an undo step held, in their order.  Lists that no
    // longer name the marked vertices and polys (a step taken while the
    // lists belonged to the document a read replaced) give way to the marks.
    // The edges come back in Edge mode; lists held in another mode than
    // today's (`heldMode`) are converted to it as a switch of mode would.
    void PutBack(Model& model, const std::vector<int32_t>& verts, const std::vector<int32_t>& polys,
                 const std::vector<MeshEdge>& edges = {}, SelectionMode heldMode = SelectionMode::Vertex);

    int VertexCount() const { return verts_.Count(); }
    int PolyCount() const { return polys_.Count(); }
    std::vector<int32_t> Vertices() const { return verts_.Items(); }
    std::vector<int32_t> Polys() const { return polys_.Items(); }
    const OrderedIndexSet& VertexList() const { return verts_; }
    const OrderedIndexSet& PolyList() const { return polys_; }
    bool HasVertex(int32_t v) const { return verts_.Contains(v); }
    bool HasPoly(int32_t p) const { return polys_.Contains(p); }
    // "The selected poly": the first of the list, or -1.
    int32_t FirstPoly() const { return polys_.First(); }

    // ---- modes and edges ---------------------------------------------------
    SelectionMode Mode() const { return mode_; }
    // Switches to `mode` and converts what is selected: edges give their
    // ends, vertices the edges and polys they close, polys their corners and
    // edges.  `index` must be current for the model.
    void SetMode(Model& model, const EdgeIndex& index, SelectionMode mode);
    // Adds the edge to the list and marks its ends, or takes it off the list
    // (its ends stay marked until FollowEdges).
    void SelectEdge(Model& model, MeshEdge edge, bool on);
    // Marks and lists exactly the ends of the listed edges (in list order)
    // and the visible, unlocked polys whose every edge is listed; hidden and
    // locked polys keep their marks, as in FollowVertexMarks.
    void FollowEdges(Model& model, const EdgeIndex& index);
    // Marks and lists exactly the corners of the listed polys (Face mode's
    // vertices).
    void FollowPolys(Model& model);
    // Lists (in edge order) every edge of a visible, unlocked poly whose two
    // ends are marked, in place of the edges listed before.
    void EdgesFromVertexMarks(const Model& model, const EdgeIndex& index);
    // After the vertex marks changed: the lists follow them as the mode has
    // it (Vertex: the polys they close; Edge: the edges they close, then
    // FollowEdges; Face: the polys they close, then their corners).
    void FollowVertexMarksInMode(Model& model, const EdgeIndex& index);
    // Takes off the list the pairs that are no edge of the model (an edit
    // removed or renumbered them).
    void DropMissingEdges(const EdgeIndex& index);

    int EdgeCount() const { return edges_.Count(); }
    std::vector<MeshEdge> Edges() const { return edges_.Items(); }
    const OrderedEdgeSet& EdgeList() const { return edges_; }
    bool HasEdge(MeshEdge e) const { return edges_.Contains(e); }

private:
    // Rebuilds the lists from the marks when the lists put back no longer
    // name the marked vertices and polys.
    void GiveWayToMarks(const Model& model);

    OrderedIndexSet verts_;
    OrderedIndexSet polys_;
    OrderedEdgeSet edges_;
    SelectionMode mode_ = SelectionMode::Vertex;
    uint32_t seenRenumberings_ = 0;
};
