#pragma once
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

    VertexSet();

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
