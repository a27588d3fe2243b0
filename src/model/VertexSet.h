#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "math/Point.h"
#include "model/Limits.h"

// Parallel per-vertex arrays of fixed capacity, so the used prefix of each
// can be copied in bulk.
struct VertexSet {
    int32_t count = 0;
    std::vector<Point> location;
    std::vector<Point> normal;  // derived by Model::Recompute
    std::vector<int32_t> selected;
    std::vector<uint32_t> flags;

    // Render scratch, written by the perspective drawing and read by the
    // renderer; never copied, stored or initialised.
    std::vector<Point> screen;
    std::vector<float> rhw;
    std::vector<int32_t> diffuse;
    std::vector<int32_t> highlight;
    std::vector<uint8_t> renderState;

    // Every slot made, in the state of a new slot.
    VertexSet();
    // No slot made yet (a model waiting for the lists of a read to become its
    // slots, see Model::TakeSlots); only MakeSlots and the counts may be used.
    struct NoSlots {};
    explicit VertexSet(NoSlots) {}

    bool HasSlots() const { return location.size() == static_cast<size_t>(kMaxVertices); }
    // Makes every slot that is not made yet, in the state of a new slot.
    void MakeSlots();
    // Makes the slots that no file lists (the marks and the render scratch)
    // when they are not made yet.
    void MakeUnlistedSlots();

    // Copies location and flags of `source` to `target` and clears the
    // target's mark.  Does nothing when the source is not a used vertex or
    // the set is full.
    void CopyVertex(int32_t source, int32_t target);

    // Appends a vertex (flags and mark 0); answers its index, or -1 when full.
    int32_t Add(const Point& p);

    // How many of the used vertices have a location that is not finite.
    int32_t NonFiniteCount() const;
    // Moves every used vertex from `first` on whose location is not finite
    // to the origin; answers how many moved.
    int32_t ZeroNonFinite(int32_t first);
};
