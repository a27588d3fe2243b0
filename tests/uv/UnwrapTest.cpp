#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "UvFixtures.h"
#include "uv/ProjectFromView.h"
#include "uv/Unwrap.h"
#include "uv/UvMeasures.h"

using namespace uv_test;

namespace {

struct Shape {
    std::string name;
    std::vector<SeamEdge> (*build)(Model&);
    int islands;
};

void ExpectInUnitSquare(const Model& m, const std::vector<int32_t>& polys) {
    for (const int32_t i : polys) {
        const Poly& p = m.polys[static_cast<size_t>(i)];
        for (int k = 0; k < p.count; ++k) {
            EXPECT_GE(p.u[k], 0.0f) << "poly " << i;
            EXPECT_LE(p.u[k], 1.0f) << "poly " << i;
            EXPECT_GE(p.v[k], 0.0f) << "poly " << i;
            EXPECT_LE(p.v[k], 1.0f) << "poly " << i;
        }
    }
}

int Count(const std::vector<uint8_t>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }

double SignedLayoutArea(const Poly& p) {
    double a = 0.0;
    for (int k = 0; k < p.count; ++k) {
        const int j = (k + 1) % p.count;
        a += double(p.u[k]) * p.v[j] - double(p.u[j]) * p.v[k];
    }
    return a / 2;
}

}  // namespace

// Shapes that can be unfolded onto the plane exactly: once cut to one disk
// the conformal map keeps every angle and, at one density, every area.
TEST(Unwrap, ShapesThatUnfoldLieFlatWithoutDistortion) {
    const Shape shapes[] = {
        {"sheet", [](Model& m) { AddSheet(m, 4); return std::vector<SeamEdge>{}; }, 1},
        {"cube cut to a cross", [](Model& m) { return AddCube(m); }, 1},
        {"tube cut along one edge", [](Model& m) { return AddTube(m, 12, 3.0f); }, 1},
        {"tube cut by its poly marks",
         [](Model& m) {
             AddTube(m, 12, 3.0f);
             m.polys[0].seamEdges = 1u << 3;  // corner 3 back to corner 0: the first vertical edge
             return std::vector<SeamEdge>{};
         },
         1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto m = std::make_unique<Model>();
        const std::vector<SeamEdge> seams = shape.build(*m);
        const std::vector<int32_t> all = AllPolys(*m);
        const UnwrapReport report = Unwrap(*m, all, {.seams = seams});
        EXPECT_EQ(report.polys, m->polyCount);
        EXPECT_EQ(report.islands, shape.islands);
        EXPECT_EQ(report.perPoly, 0);
        const DistortionReport d = MeasureDistortion(*m, all);
        EXPECT_LT(d.mean.angle, 1e-4);
        EXPECT_LT(d.mean.area, 1e-4);
        EXPECT_EQ(Count(OverlappingPolys(*m, all)), 0);
        ExpectInUnitSquare(*m, all);
    }
}

TEST(Unwrap, BallCutInHalvesGivesTwoEqualIslandsApart) {
    auto m = std::make_unique<Model>();
    const std::vector<SeamEdge> equator = AddBall(*m, 32, 24, 5.0f);
    const std::vector<int32_t> all = AllPolys(*m);
    const UnwrapReport report = Unwrap(*m, all, {.seams = equator});
    EXPECT_EQ(report.islands, 2);
    EXPECT_EQ(Count(OverlappingPolys(*m, all)), 0);
    ExpectInUnitSquare(*m, all);
    // A hemisphere cannot lie flat without stretch, but a conformal map
    // keeps its angles well (what remains comes from the long thin
    // triangles round the poles) and the two halves get one density.
    const DistortionReport d = MeasureDistortion(*m, all);
    EXPECT_LT(d.mean.angle, 0.1);
    const std::vector<int32_t> north(all.begin(), all.begin() + m->polyCount / 2);
    const std::vector<int32_t> south(all.begin() + m->polyCount / 2, all.end());
    EXPECT_NEAR(TexelDensity(*m, north, 256, 256) / TexelDensity(*m, south, 256, 256), 1.0, 1e-3);
}

TEST(Unwrap, ClosedShapeWithoutSeamsIsCutAndStillLaidOutWhole) {
    for (const bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "ball" : "cube");
        auto m = std::make_unique<Model>();
        if (ball) AddBall(*m, 12, 8, 1.0f);
        else AddCube(*m);
        const std::vector<int32_t> all = AllPolys(*m);
        const UnwrapReport report = Unwrap(*m, all);
        EXPECT_GE(report.islands, 2);
        EXPECT_EQ(report.perPoly, 0);
        ExpectInUnitSquare(*m, all);
        // Cut in two, a cube leaves an open box that folds when laid flat:
        // it is cut again until no part folds.
        EXPECT_EQ(Count(OverlappingPolys(*m, all)), 0);
        EXPECT_LT(MeasureDistortion(*m, all).mean.angle, kFlippedDistortion / 10);
    }
}

// The layout must show the texture the right way round on the poly's
// front: as a projection along the poly's facing does, not mirrored.
TEST(Unwrap, LayoutFacesTheWayAProjectionOntoTheFrontDoes) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 2);
    const std::vector<int32_t> all = AllPolys(*m);
    ProjectFromView(*m, all, Point4(1, 0, 0), Point4(0, 1, 0));
    const double projected = SignedLayoutArea(m->polys[0]);
    Unwrap(*m, all);
    EXPECT_GT(SignedLayoutArea(m->polys[0]) * projected, 0.0);
}

TEST(Unwrap, PinnedCornersKeepTheirUv) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 3);
    AddSheet(*m, 1);  // a second island, free, packed apart
    // Pin the sheet's corners (0, 0) and (3, 0): corner 0 of quad 0, corner 1 of quad 2.
    m->polys[0].pinnedCorners = 1u << 0, m->polys[0].u[0] = 0.25f, m->polys[0].v[0] = 0.5f;
    m->polys[2].pinnedCorners = 1u << 1, m->polys[2].u[1] = 0.55f, m->polys[2].v[1] = 0.5f;
    const UnwrapReport report = Unwrap(*m, AllPolys(*m));
    EXPECT_EQ(report.held, 1);
    EXPECT_FLOAT_EQ(m->polys[0].u[0], 0.25f);
    EXPECT_FLOAT_EQ(m->polys[0].v[0], 0.5f);
    EXPECT_FLOAT_EQ(m->polys[2].u[1], 0.55f);
    EXPECT_FLOAT_EQ(m->polys[2].v[1], 0.5f);
    // The flat sheet follows its pins exactly: (3, 3) lies a sheet's width
    // from (3, 0), square to it.
    EXPECT_NEAR(m->polys[8].u[2], 0.55f, 1e-5);
    EXPECT_NEAR(std::abs(m->polys[8].v[2] - 0.5f), 0.3f, 1e-5);

    // One pin: the island is laid out at the common density and moved onto it.
    auto one = std::make_unique<Model>();
    AddSheet(*one, 2);
    one->polys[3].pinnedCorners = 1u << 2, one->polys[3].u[2] = 0.75f, one->polys[3].v[2] = 0.125f;
    Unwrap(*one, AllPolys(*one));
    EXPECT_FLOAT_EQ(one->polys[3].u[2], 0.75f);
    EXPECT_FLOAT_EQ(one->polys[3].v[2], 0.125f);
}

TEST(Unwrap, EntriesThatAreNoPolyOfTheModelArePassedOver) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 2);
    AddCorners(*m, {0, 1});  // two corners
    AddCorners(*m, {0, 1, 70000});  // a vertex beyond the count
    m->polys[4].u[0] = 0.5f, m->polys[5].u[0] = 0.5f;
    const UnwrapReport report = Unwrap(*m, {-1, 0, 1, 1, 2, 3, 4, 5, 99999});
    EXPECT_EQ(report.polys, 4);
    EXPECT_EQ(m->polys[4].u[0], 0.5f);
    EXPECT_EQ(m->polys[5].u[0], 0.5f);
    EXPECT_EQ(Unwrap(*m, {}).polys, 0);
}

TEST(ProjectFromView, CornersSpanTheSquareAlongTheView) {
    auto m = std::make_unique<Model>();
    AddCube(*m);
    // Seen from the right side: u along y, v down against z.
    ProjectFromView(*m, {5}, Point4(0, 1, 0), Point4(0, 0, 1));
    const Poly& p = m->polys[5];  // +x: corners 1, 3, 7, 5
    const float want[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.u[k], want[k][0]) << k;
        EXPECT_EQ(p.v[k], want[k][1]) << k;
    }
}
