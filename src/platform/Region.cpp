/*
 * Tests whether a pixel is inside a polygon by looking at the outline's crossings on that pixel's
 * row. SetPolygon copies the points and empties both row caches. Contains computes a row's
 * crossings the first time it is asked about and answers from the cache by binary search after
 * that.
 */
#include "platform/Region.h"

#include <algorithm>

#include "platform/PolygonScan.h"

int Region::SetPolygon(const PixelPoint* points, int count, FillMode mode) {
    // Cached rows describe the old outline, so they go even when the new one turns out empty.
    points_.clear();
    alternate_.clear();
    winding_.clear();
    mode_ = mode;
    if (!points || count < 3) return 1;
    points_.assign(points, points + count);
    wide_ = NeedsWideArithmetic(points, count);
    minY_ = maxY_ = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY_ = std::min<int64_t>(minY_, points[i].y);
        maxY_ = std::max<int64_t>(maxY_, points[i].y);
    }
    return 1;
}

bool Region::Contains(int x, int y) const {
    // Row maxY_ itself is out, since an edge's lower end never counts.
    if (points_.empty() || y < minY_ || y >= maxY_) return false;
    const int count = static_cast<int>(points_.size());
    if (mode_ == FillMode::Alternate) {
        auto found = alternate_.find(y);
        if (found == alternate_.end()) {
            std::vector<EdgeCrossing> row;
            RowCrossings(points_.data(), count, y, wide_, row);
            std::vector<int64_t> xs;
            xs.reserve(row.size());
            for (const EdgeCrossing& c : row) xs.push_back(c.x);
            found = alternate_.emplace(y, std::move(xs)).first;
        }
        // Inside when an odd number of runs have started at or left of x.
        const auto& xs = found->second;
        // With crossings at 0 and 10, x = 0 has passed one and is inside; x = 10 has passed two
        // and is outside.
        const auto started = std::upper_bound(xs.begin(), xs.end(), int64_t(x)) - xs.begin();
        return (started & 1) != 0;
    }
    auto found = winding_.find(y);
    if (found == winding_.end()) {
        std::vector<EdgeCrossing> row;
        RowCrossings(points_.data(), count, y, wide_, row);
        std::vector<std::pair<int64_t, int32_t>> sums;  // column, winding from there on
        int32_t sum = 0;
        for (const EdgeCrossing& c : row) {
            sum += c.dir;
            sums.emplace_back(c.x, sum);
        }
        found = winding_.emplace(y, std::move(sums)).first;
    }
    // Entries sharing a column are all passed by upper_bound, so the last one's full sum decides.
    // Directions +1, +1, -1, -1 at 0, 2, 5, 8 sum to 1, 2, 1, 0: x = 3 reads 2, inside.
    const auto& sums = found->second;
    const auto after = std::upper_bound(sums.begin(), sums.end(), int64_t(x),
                                        [](int64_t v, const std::pair<int64_t, int32_t>& e) { return v < e.first; });
    if (after == sums.begin()) return false;
    return std::prev(after)->second != 0;
}
