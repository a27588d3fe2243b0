#pragma once
#include <cstdint>
#include <vector>

#include "model/Limits.h"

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

// The selection of an editor session: the selected vertex indices and poly
// slots as two ordered lists, kept in step with the model's selected marks.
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
    void PutBack(const Model& model, const std::vector<int32_t>& verts, const std::vector<int32_t>& polys);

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

private:
    OrderedIndexSet verts_;
    OrderedIndexSet polys_;
    uint32_t seenRenumberings_ = 0;
};
