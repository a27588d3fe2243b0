#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Limits.h"

class Model;

// An edge given by its two vertex indices, in either order.
struct SeamEdge {
    int32_t a = 0, b = 0;
};

// One connected piece of the polys to lay flat.  Polys join across an edge
// that exactly two of them share in opposite directions and that is no seam;
// the corners that meet across such edges become one island vertex, so a
// vertex on a seam is split into one island vertex per side.
struct UvIsland {
    std::vector<int32_t> polys;         // model poly indices
    std::vector<int32_t> cornerVertex;  // kMaxPolyVerts per poly: its corners' island vertices
    std::vector<int32_t> modelVertex;   // per island vertex: the model vertex it stands for
    bool hasBorder = false;             // some poly edge joins nothing: the island can lie flat

    int32_t VertexOf(size_t polyIndex, int corner) const {
        return cornerVertex[polyIndex * kMaxPolyVerts + static_cast<size_t>(corner)];
    }
};

// True for a poly that Unwrap can lay flat: a used slot of 3 to 8 corners,
// each naming a used vertex.
bool IsUnwrappable(const Model& model, int32_t poly);

// Splits the listed polys (each IsUnwrappable) into islands, cutting along
// the polys' own seam marks, the extra seams, and every edge that is not
// shared by exactly two listed polys facing the same way.  Linear in the
// number of corners, apart from one sort.
std::vector<UvIsland> FindIslands(const Model& model, const std::vector<int32_t>& polys,
                                  const std::vector<SeamEdge>& extraSeams);
