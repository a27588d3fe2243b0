#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

// How a self-crossing outline decides what is inside.
enum class FillMode {
    Alternate = 1,  // inside where a ray to the left crosses the outline an odd number of times
    Winding = 2,    // inside where the outline winds around the point at all
};

// A polygon region with the window system's point test: a pixel on a left
// or top boundary is inside, one on a right or bottom boundary outside.
// These are exactly the pixels Canvas::Polygon fills (see PolygonScan.h).
class Region {
public:
    Region() = default;
    Region(const PixelPoint* points, int count, FillMode mode) { SetPolygon(points, count, mode); }

    // The region bounded by the closed outline through `points` (the last
    // joined back to the first).  Fewer than three points make an empty
    // region.  Answers 1.
    int SetPolygon(const PixelPoint* points, int count, FillMode mode);

    // Whether pixel (x, y) lies in the region.
    bool Contains(int x, int y) const;

    FillMode Mode() const { return mode_; }

private:
    std::vector<PixelPoint> points_;
    FillMode mode_ = FillMode::Alternate;
    bool wide_ = false;
    int64_t minY_ = 0, maxY_ = 0;
    // Crossings of each row asked about so far: a lasso of thousands of
    // points is tested against every vertex of a model, mostly on few rows.
    mutable std::unordered_map<int64_t, std::vector<int64_t>> alternate_;
    mutable std::unordered_map<int64_t, std::vector<std::pair<int64_t, int32_t>>> winding_;
};
