/*
 * Checks the layout measures on flat quads whose results can be worked out by hand. Each test
 * writes u, v straight into the polys, without an unwrap, so a wrong number points at the measure
 * itself. Both distortions are zero for a perfect fit and grow with the mismatch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UvFixtures.h"
#include "uv/UvMeasures.h"

using namespace uv_test;

namespace {

// One 10 x 10 quad facing +z with the given corner u, v.
std::unique_ptr<Model> Quad(std::initializer_list<std::pair<float, float>> uv) {
    // The vertices run counter-clockwise seen from +z; an unmirrored layout has v falling as y
    // rises, as in the first case below.
    auto m = std::make_unique<Model>();
    for (const Point& p : {Point(0, 0, 0), Point(10, 0, 0), Point(10, 10, 0), Point(0, 10, 0)}) m->verts.Add(p);
    AddCorners(*m, {0, 1, 2, 3});
    int k = 0;
    for (const auto& [u, v] : uv) m->polys[0].u[k] = u, m->polys[0].v[k] = v, ++k;
    return m;
}

}  // namespace

TEST(MeasureDistortion, StretchAndTurnOverAreSeen) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<float, float>> uv;
        double angle, area;
    } cases[] = {
        {"unstretched", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 0.0, 0.0},
        {"twice as wide", {{0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}}, 1.0, 0.0},
        {"turned over", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kFlippedDistortion, kFlippedDistortion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Quad(c.uv);
        const DistortionReport d = MeasureDistortion(*m, {0});
        // Twice as wide gives a stretch ratio of 2, so angle 2 - 1 = 1. Its area stays 0 because a
        // lone poly is its own mean.
        EXPECT_NEAR(d.mean.angle, c.angle, 1e-9);
        EXPECT_NEAR(d.mean.area, c.area, 1e-9);
        EXPECT_NEAR(d.perPoly[0].angle, c.angle, 1e-9);
    }
}

TEST(MeasureDistortion, AreaDistortionComparesPolysAtTheMeanDensity) {
    auto m = Quad({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}});
    for (const Point& p : {Point(20, 0, 0), Point(30, 0, 0), Point(30, 10, 0), Point(20, 10, 0)}) m->verts.Add(p);
    AddCorners(*m, {4, 5, 6, 7});
    // The second quad is as large in the model but a quarter of the first
    // in the layout: against the mean density the first has 1.6 times its
    // area, the second 0.4 times.
    const float uv[4][2] = {{0.6f, 0.25f}, {0.85f, 0.25f}, {0.85f, 0}, {0.6f, 0}};
    for (int k = 0; k < 4; ++k) m->polys[1].u[k] = uv[k][0], m->polys[1].v[k] = uv[k][1];
    const DistortionReport d = MeasureDistortion(*m, {0, 1});
    // Growth and shrinkage count alike, as ratio minus one: 1.6 - 1 = 0.6, and 1 / 0.4 - 1 = 1.5.
    EXPECT_NEAR(d.perPoly[0].area, 0.6, 1e-6);
    EXPECT_NEAR(d.perPoly[1].area, 1.5, 1e-6);
    EXPECT_NEAR(d.mean.angle, 0.0, 1e-6);
}

TEST(TexelDensity, TexelsPerModelUnit) {
    auto m = Quad({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_NEAR(TexelDensity(*m, {0}, 256, 256), 25.6, 1e-9);
    // The density is a length ratio, the root of texel area over model area: sqrt(256 * 64 / 100)
    // = 12.8.
    EXPECT_NEAR(TexelDensity(*m, {0}, 256, 64), 12.8, 1e-9);
    // An empty texture or an empty list answers 0.
    EXPECT_EQ(TexelDensity(*m, {0}, 0, 64), 0.0);
    EXPECT_EQ(TexelDensity(*m, {}, 256, 256), 0.0);
}

TEST(OverlappingPolys, OverlapIsAreaSharedNotAnEdgeTouched) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 2);  // polys 0 .. 3
    const auto lay = [&](int poly, float u0, float v0, float size) {
        Poly& p = m->polys[static_cast<size_t>(poly)];
        const float du[4] = {0, 1, 1, 0}, dv[4] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k) p.u[k] = u0 + du[k] * size, p.v[k] = v0 + dv[k] * size;
    };
    lay(0, 0.0f, 0.0f, 0.25f);
    lay(1, 0.25f, 0.0f, 0.25f);   // shares an edge with 0
    lay(2, 0.5f, 0.25f, 0.25f);   // touches 1 at a corner
    // No edges cross here, so the overlap shows only through containment.
    lay(3, 0.1f, 0.1f, 0.1f);     // inside 0
    EXPECT_EQ(OverlappingPolys(*m, {0, 1, 2, 3}), (std::vector<uint8_t>{1, 0, 0, 1}));
    // Flags follow the list's order, and only listed polys are compared: without poly 3, poly 0 is
    // clear again.
    EXPECT_EQ(OverlappingPolys(*m, {0, 1, 2}), (std::vector<uint8_t>{0, 0, 0}));
}
