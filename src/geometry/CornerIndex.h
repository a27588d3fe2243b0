#pragma once
// Which poly corners stand on each vertex, for the edge and face operations:
// built once per operation in time linear in the model, so that finding the
// polys of an edge or the fan round a vertex costs only what it touches.

#include <cstdint>
#include <span>
#include <vector>

class Model;

// One corner: the poly slot and the corner's place in it.
struct CornerRef {
    int32_t poly = 0;
    int32_t corner = 0;
};

class CornerIndex {
public:
    // Indexes the corners of every workable poly (3 to 8 corners on used
    // vertices) that is not marked deleted.
    explicit CornerIndex(const Model& model);

    // The corners standing on vertex v (none for an index out of range).
    std::span<const CornerRef> At(int32_t v) const;
    // The corners c whose poly runs from v to w at c (v at c, w next):
    // at most one per poly on a well-formed model.
    std::vector<CornerRef> DirectedUses(int32_t v, int32_t w) const;
    // How many polys use the edge between v and w, in either direction.
    int EdgeUseCount(int32_t v, int32_t w) const;

private:
    const Model& model_;
    std::vector<int32_t> start_;  // per vertex + 1: where its corners begin in refs_
    std::vector<CornerRef> refs_;
};

// The corner after and before c in its poly.
int32_t NextCorner(const Model& model, CornerRef c);
int32_t PrevCorner(const Model& model, CornerRef c);
