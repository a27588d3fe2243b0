/*
 * Checks PackIslands, which moves, turns and scales UV islands in place into the unit square and
 * returns the one scale it used. Rectangle builds islands of known size at a chosen turn and
 * place, the packer rewrites them, and Of measures the boxes that result. Because the sides are
 * known beforehand, the returned scale can be checked against areas and edge lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "uv/UvPack.h"

namespace {

struct Bounds {
    double lu = INFINITY, hu = -INFINITY, lv = INFINITY, hv = -INFINITY;
};

// Starts from an inverted box, so the first point sets all four limits. An empty list leaves the
// infinities as they are.
Bounds Of(const std::vector<UvPoint>& pts) {
    Bounds b;
    for (const UvPoint& p : pts) b.lu = std::min(b.lu, p.u), b.hu = std::max(b.hu, p.u), b.lv = std::min(b.lv, p.v), b.hv = std::max(b.hv, p.v);
    return b;
}

std::vector<UvPoint> Rectangle(double w, double h, double turn, double du, double dv) {
    std::vector<UvPoint> out;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}})
        out.push_back({.u = du + x * std::cos(turn) - y * std::sin(turn), .v = dv + x * std::sin(turn) + y * std::cos(turn)});
    return out;
}

}  // namespace

TEST(PackIslands, ManyIslandsFitTheSquareAMarginApartAndFillMostOfIt) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> side(0.5, 6.0), turn(0.0, 3.0);
    std::vector<std::vector<UvPoint>> islands;
    double area = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double w = side(rng), h = side(rng);
        islands.push_back(Rectangle(w, h, turn(rng), 10.0 * i, -3.0 * i));
        area += w * h;
    }
    const double margin = 1.0 / 128;
    const double scale = PackIslands(islands, margin);
    ASSERT_GT(scale, 0.0);
    std::vector<Bounds> boxes;
    for (const auto& island : islands) boxes.push_back(Of(island));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Bounds& a = boxes[i];
        EXPECT_GE(a.lu, margin / 2 - 1e-9);
        EXPECT_GE(a.lv, margin / 2 - 1e-9);
        EXPECT_LE(a.hu, 1 - margin / 2 + 1e-9);
        EXPECT_LE(a.hv, 1 - margin / 2 + 1e-9);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Bounds& b = boxes[j];
            // At most one of the two differences on each axis is positive, and the largest of the
            // four decides. Boxes 0.02 apart in u that overlap by 0.3 in v give 0.02; boxes
            // overlapping on both axes give a negative gap and fail.
            const double gap = std::max({b.lu - a.hu, a.lu - b.hu, b.lv - a.hv, a.lv - b.hv});
            EXPECT_GE(gap, margin - 1e-9) << i << " and " << j;
        }
    }
    // Turned square to the axes, the islands cover well over half the square.
    EXPECT_GT(area * scale * scale, 0.6);
}

TEST(PackIslands, IslandsKeepTheirShapeAndAreTurnedSquare) {
    std::vector<std::vector<UvPoint>> islands = {Rectangle(8.0, 1.0, 0.6, 5.0, 5.0)};
    const double scale = PackIslands(islands, 0.0);
    const Bounds b = Of(islands[0]);
    // Square to the axes, the box is the rectangle itself, as large as fits.
    EXPECT_NEAR((b.hu - b.lu) * (b.hv - b.lv), 8.0 * scale * scale, 1e-6);
    // For the 8 by 1 rectangle the long side fills the square, so the scale is about 1/8 and the
    // short side about 0.125.
    EXPECT_NEAR(std::max(b.hu - b.lu, b.hv - b.lv), 1.0, 1e-3);
    const auto len = [](const UvPoint& p, const UvPoint& q) { return std::hypot(p.u - q.u, p.v - q.v); };
    EXPECT_NEAR(len(islands[0][0], islands[0][1]), 8.0 * scale, 1e-9);
    EXPECT_NEAR(len(islands[0][1], islands[0][2]), 1.0 * scale, 1e-9);
}

TEST(PackIslands, NothingOrOnlyPointsPackWithoutFault) {
    std::vector<std::vector<UvPoint>> none;
    EXPECT_EQ(PackIslands(none, 0.01), 0.0);
    // None of these has any extent to derive a scale from: a single point, two coincident points
    // and an empty island.
    std::vector<std::vector<UvPoint>> points = {{{.u = 3, .v = 4}}, {{.u = 3, .v = 4}, {.u = 3, .v = 4}}, {}};
    PackIslands(points, 0.01);
    for (const auto& island : points)
        for (const UvPoint& p : island) {
            EXPECT_GE(p.u, 0.0);
            EXPECT_LE(p.u, 1.0);
        }
}
