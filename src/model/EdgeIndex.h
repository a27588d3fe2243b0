#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "model/Limits.h"

class Model;

// An edge of the model: the unordered pair of vertices that two consecutive
// corners of some poly name, kept with a < b.  No file stores edges; they are
// always derived from the polys.
struct MeshEdge {
    int32_t a = -1;
    int32_t b = -1;

    // The pair of two distinct vertex indices in the order a < b.
    static MeshEdge Of(int32_t v, int32_t w) { return v < w ? MeshEdge{.a = v, .b = w} : MeshEdge{.a = w, .b = v}; }
    // One number per pair: vertex indices fit in 16 bits, so a key names
    // exactly one pair and orders the pairs as (a, b) does.
    uint32_t Key() const { return (static_cast<uint32_t>(a) << 16) | static_cast<uint32_t>(b); }
    static MeshEdge FromKey(uint32_t key) {
        return {.a = static_cast<int32_t>(key >> 16), .b = static_cast<int32_t>(key & 0xFFFFu)};
    }
    bool operator==(const MeshEdge&) const = default;
};
static_assert(kMaxVertices <= 65536, "an edge key holds each vertex index in 16 bits");

// One poly's use of an edge: the poly runs from `corner` to the next corner
// (the last corner to the first) along it.
struct EdgeUse {
    int32_t poly = -1;
    int32_t corner = -1;
};

// The edges of a model's polys with what uses them: for each edge the polys
// along it and the corner in each, for each poly its edges corner by corner,
// for each vertex the edges that end at it.  Edge numbers follow the order of
// the pairs (a, b), so they are the same for the same polys however the
// index was reached.
//
// Built in one linear pass (a two-digit radix sort of the pair keys), it
// keeps the corner lists it was built from, so Refresh can tell cheaply
// whether the topology moved on: moving vertices never rebuilds it, any edit
// that adds, removes or reorders corners does, whoever made it (an edit, an
// undo, a read).  Polys with fewer than 3 or more than 8 corners, corners
// naming no used vertex and two equal consecutive corners give no edge.
class EdgeIndex {
public:
    // Builds the index of the model's polys whatever it held.
    void Build(const Model& model);
    // Builds the index again when the model's corner lists differ from the
    // ones it was built from; answers whether it did.
    bool Refresh(const Model& model);
    // True when the index was built from the model's present corner lists.
    bool IsCurrent(const Model& model) const;
    // Counts the builds, for whoever keeps results derived from the index.
    uint64_t Builds() const { return builds_; }

    int32_t Count() const { return static_cast<int32_t>(edges_.size()); }
    MeshEdge Edge(int32_t e) const { return edges_[static_cast<size_t>(e)]; }
    const std::vector<MeshEdge>& Edges() const { return edges_; }
    // The edge joining v and w (in either order), or -1 when no poly has it.
    int32_t Find(int32_t v, int32_t w) const;
    // The polys along edge e, in poly order.
    std::span<const EdgeUse> Uses(int32_t e) const;
    // The edges ending at vertex v, in edge order; none for a vertex the
    // index was not built with.
    std::span<const int32_t> EdgesAt(int32_t v) const;
    // The edge poly p runs along from corner k to the next, or -1 (a poly
    // the index passed over, a corner beyond its count, equal corners).
    int32_t PolyEdge(int32_t p, int k) const;
    // The number of polys the index was built with (the model's poly count).
    int32_t PolyCount() const { return polyCount_; }
    int32_t VertexCount() const { return vertexCount_; }

private:
    void GatherHalfEdges(const Model& model);
    void SortHalfEdges();
    void MakeEdges();
    void MakeVertexLists();

    // What the index was built from: the poly count, and each poly's corner
    // count followed by its corners.
    int32_t polyCount_ = 0;
    int32_t vertexCount_ = 0;
    std::vector<int32_t> corners_;

    std::vector<MeshEdge> edges_;
    std::vector<int32_t> useStart_;  // edge e's uses are uses_[useStart_[e] .. useStart_[e + 1])
    std::vector<EdgeUse> uses_;
    std::vector<int32_t> polyEdges_;  // kMaxPolyVerts per poly, -1 where none
    std::vector<int32_t> vertexStart_;  // vertex v's edges are vertexEdges_[vertexStart_[v] .. [v + 1])
    std::vector<int32_t> vertexEdges_;
    uint64_t builds_ = 0;

    // Build scratch, kept so that a rebuild allocates nothing new.
    std::vector<uint32_t> keys_;
    std::vector<EdgeUse> halfEdges_;
    std::vector<int32_t> order_;
    std::vector<int32_t> sorted_;
    std::vector<int32_t> buckets_;
};
