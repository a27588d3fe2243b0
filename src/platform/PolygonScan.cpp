#include "platform/PolygonScan.h"

#include <algorithm>

namespace {

// Below this magnitude every product of two coordinate differences fits in
// 64 bits, which is the common case; beyond it the crossing is computed in
// 128 bits so that far-away corners still give exact pixels.
constexpr int64_t kNarrowLimit = int64_t(1) << 30;

// Smallest integer at or above a / b, for b > 0.
template <typename T>
T CeilDiv(T a, T b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

template <typename T>
void Crossings(const PixelPoint* points, int count, int64_t y, std::vector<EdgeCrossing>& out) {
    for (int j = 0; j < count; ++j) {
        const PixelPoint& a = points[j];
        const PixelPoint& b = points[j + 1 == count ? 0 : j + 1];
        if (a.y == b.y) continue;
        const bool down = a.y < b.y;
        const PixelPoint& top = down ? a : b;
        const PixelPoint& bottom = down ? b : a;
        if (y < top.y || y >= bottom.y) continue;
        // x = top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y), rounded up.
        const T num = T(y - top.y) * T(int64_t(bottom.x) - top.x);
        const T den = T(int64_t(bottom.y) - top.y);
        out.push_back({top.x + static_cast<int64_t>(CeilDiv(num, den)), down ? 1 : -1});
    }
}

}  // namespace

bool NeedsWideArithmetic(const PixelPoint* points, int count) {
    for (int i = 0; i < count; ++i)
        if (points[i].x <= -kNarrowLimit || points[i].x >= kNarrowLimit || points[i].y <= -kNarrowLimit ||
            points[i].y >= kNarrowLimit)
            return true;
    return false;
}

void RowCrossings(const PixelPoint* points, int count, int64_t y, bool wide, std::vector<EdgeCrossing>& out) {
    out.clear();
    if (!points || count < 2) return;
    if (wide)
        Crossings<__int128>(points, count, y, out);
    else
        Crossings<int64_t>(points, count, y, out);
    std::sort(out.begin(), out.end(), [](const EdgeCrossing& l, const EdgeCrossing& r) { return l.x < r.x; });
}
