// Island packing on an integer grid with stb's skyline rectangle packer: the
// largest scale that packs is found by halving and then bisecting, each try
// one pass of the packer over the islands' bounding rectangles.

#include "uv/UvPack.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>

namespace {

// Cells across the unit square: fine enough that rounding an island up to
// whole cells wastes under a tenth of a percent of the square per island
// side, coarse enough that one pass of the packer stays cheap.
constexpr int kGrid = 4096;
// Bisection steps after the first scale that packs: each halves the gap to
// the largest scale that packs.
constexpr int kBisections = 12;

struct Box {
    double width = 0.0, height = 0.0;
};

// Points of the convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<UvPoint> Hull(std::vector<UvPoint> pts) {
    std::sort(pts.begin(), pts.end(), [](const UvPoint& a, const UvPoint& b) {
        return a.u < b.u || (a.u == b.u && a.v < b.v);
    });
    if (pts.size() < 3) return pts;
    const auto cross = [](const UvPoint& o, const UvPoint& a, const UvPoint& b) {
        return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
    };
    std::vector<UvPoint> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// The turn (radians) that brings the island's least-area bounding rectangle
// square to the axes: the best rectangle has a side on a hull edge.
double BestTurn(const std::vector<UvPoint>& pts) {
    const std::vector<UvPoint> hull = Hull(pts);
    double best = 0.0, bestArea = INFINITY;
    for (size_t i = 0; i < hull.size(); ++i) {
        const UvPoint& a = hull[i];
        const UvPoint& b = hull[(i + 1) % hull.size()];
        const double angle = std::atan2(b.v - a.v, b.u - a.u);
        const double c = std::cos(-angle), s = std::sin(-angle);
        double lu = INFINITY, hu = -INFINITY, lv = INFINITY, hv = -INFINITY;
        for (const UvPoint& p : hull) {
            const double u = p.u * c - p.v * s, v = p.u * s + p.v * c;
            lu = std::min(lu, u), hu = std::max(hu, u), lv = std::min(lv, v), hv = std::max(hv, v);
        }
        const double area = (hu - lu) * (hv - lv);
        if (area < bestArea) bestArea = area, best = -angle;
    }
    return best;
}

void Turn(std::vector<UvPoint>& pts, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (UvPoint& p : pts) p = {.u = p.u * c - p.v * s, .v = p.u * s + p.v * c};
}

// Moves the island's low corner to (0, 0) and answers its extent.
Box ToOrigin(std::vector<UvPoint>& pts) {
    double lu = INFINITY, hu = -INFINITY, lv = INFINITY, hv = -INFINITY;
    for (const UvPoint& p : pts) lu = std::min(lu, p.u), hu = std::max(hu, p.u), lv = std::min(lv, p.v), hv = std::max(hv, p.v);
    if (pts.empty()) return {};
    for (UvPoint& p : pts) p.u -= lu, p.v -= lv;
    return {.width = hu - lu, .height = hv - lv};
}

// One pass of the packer at `scale` cells per model unit; true when every
// island found a place, written into `rects`.
bool PackAt(const std::vector<Box>& boxes, double scale, int marginCells, std::vector<stbrp_rect>& rects,
            std::vector<stbrp_node>& nodes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        rects[i] = {};
        rects[i].id = static_cast<int>(i);
        rects[i].w = static_cast<int>(std::ceil(boxes[i].width * scale)) + marginCells;
        rects[i].h = static_cast<int>(std::ceil(boxes[i].height * scale)) + marginCells;
        if (rects[i].w > kGrid || rects[i].h > kGrid) return false;
    }
    stbrp_context context;
    stbrp_init_target(&context, kGrid, kGrid, nodes.data(), static_cast<int>(nodes.size()));
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// The largest scale (cells per model unit) at which the boxes pack, with
// the rectangles it gave; 0 when none does.
double LargestScale(const std::vector<Box>& boxes, int marginCells, std::vector<stbrp_rect>& rects) {
    std::vector<stbrp_node> nodes(kGrid);
    double area = 0.0, longest = 0.0;
    for (const Box& b : boxes) area += b.width * b.height, longest = std::max({longest, b.width, b.height});
    const double room = kGrid - marginCells;
    if (room <= 0) return 0.0;
    // No packing beats the boxes' total area or their longest side.
    double high = area > 0.0 ? std::sqrt(room * room / area) : INFINITY;
    if (longest > 0.0) high = std::min(high, room / longest);
    if (!std::isfinite(high)) high = 1.0;  // every island is a point: any scale packs
    double low = high;
    int halvings = 0;
    while (!PackAt(boxes, low, marginCells, rects, nodes)) {
        if (++halvings > 40) return 0.0;
        high = low;
        low *= 0.5;
    }
    if (low == high) return low;
    for (int i = 0; i < kBisections; ++i) {
        const double mid = 0.5 * (low + high);
        (PackAt(boxes, mid, marginCells, rects, nodes) ? low : high) = mid;
    }
    PackAt(boxes, low, marginCells, rects, nodes);
    return low;
}

}  // namespace

double PackIslands(std::vector<std::vector<UvPoint>>& islands, double margin) {
    if (islands.empty()) return 0.0;
    std::vector<Box> wide(islands.size()), tall(islands.size());
    for (size_t i = 0; i < islands.size(); ++i) {
        Turn(islands[i], BestTurn(islands[i]));
        wide[i] = ToOrigin(islands[i]);
        if (wide[i].height > wide[i].width) std::swap(wide[i].width, wide[i].height);
        tall[i] = {.width = wide[i].height, .height = wide[i].width};
    }
    const int marginCells = std::clamp(static_cast<int>(std::ceil(std::max(margin, 0.0) * kGrid)), 0, kGrid / 2);
    std::vector<stbrp_rect> wideRects(islands.size()), tallRects(islands.size());
    const double wideScale = LargestScale(wide, marginCells, wideRects);
    const double tallScale = LargestScale(tall, marginCells, tallRects);
    const bool useTall = tallScale > wideScale;
    const double scale = useTall ? tallScale : wideScale;
    if (scale <= 0.0) return 0.0;
    const std::vector<stbrp_rect>& rects = useTall ? tallRects : wideRects;
    for (size_t i = 0; i < islands.size(); ++i) {
        std::vector<UvPoint>& pts = islands[i];
        const bool isWide = ToOrigin(pts).width >= ToOrigin(pts).height;
        // Islands stand the way the chosen packing has them.
        if (isWide == useTall) {
            Turn(pts, M_PI / 2);
            ToOrigin(pts);
        }
        const stbrp_rect& r = rects[i];
        const double left = r.x + 0.5 * marginCells, top = r.y + 0.5 * marginCells;
        for (UvPoint& p : pts) p = {.u = (left + p.u * scale) / kGrid, .v = (top + p.v * scale) / kGrid};
    }
    return scale / kGrid;
}
