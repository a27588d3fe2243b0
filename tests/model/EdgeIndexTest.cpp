#include "model/EdgeIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/ModelFixtures.h"

namespace {

// A 2 x 2 grid of quads on vertices 0..8 (row by row), all facing +z.
void BuildGrid(Model& m) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) AddVert(m, float(x), float(y), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int32_t v = y * 3 + x;
            AddPoly(m, {v, v + 1, v + 4, v + 3});
        }
}

}  // namespace

TEST(EdgeIndex, GridEdgesKnowTheirPolysCornersAndEnds) {
    auto m = std::make_unique<Model>();
    BuildGrid(*m);
    EdgeIndex index;
    index.Build(*m);
    ASSERT_EQ(index.Count(), 12);
    // Numbered in (a, b) order, each pair once, a < b.
    for (int32_t e = 0; e < index.Count(); ++e) {
        EXPECT_LT(index.Edge(e).a, index.Edge(e).b);
        if (e > 0) {
            EXPECT_LT(index.Edge(e - 1).Key(), index.Edge(e).Key());
        }
    }
    // Each poly's edges, corner by corner, name the corners they join, and
    // the edge lists that poly at that corner.
    for (int32_t p = 0; p < m->polyCount; ++p)
        for (int k = 0; k < 4; ++k) {
            const int32_t e = index.PolyEdge(p, k);
            ASSERT_GE(e, 0);
            EXPECT_EQ(index.Edge(e), MeshEdge::Of(m->polys[p].verts[k], m->polys[p].verts[(k + 1) % 4]));
            const auto uses = index.Uses(e);
            EXPECT_TRUE(std::any_of(uses.begin(), uses.end(),
                                    [&](const EdgeUse& u) { return u.poly == p && u.corner == k; }));
        }
    // The edge 1-4 between polys 0 and 1, a border edge, and the centre.
    const int32_t inner = index.Find(4, 1);
    ASSERT_GE(inner, 0);
    ASSERT_EQ(index.Uses(inner).size(), 2u);
    EXPECT_EQ(index.Uses(inner)[0].poly, 0);
    EXPECT_EQ(index.Uses(inner)[0].corner, 1);
    EXPECT_EQ(index.Uses(inner)[1].poly, 1);
    EXPECT_EQ(index.Uses(inner)[1].corner, 3);
    EXPECT_EQ(index.Uses(index.Find(0, 1)).size(), 1u);
    EXPECT_EQ(index.EdgesAt(4).size(), 4u);
    EXPECT_EQ(index.EdgesAt(0).size(), 2u);
    for (int32_t e : index.EdgesAt(4)) EXPECT_TRUE(index.Edge(e).a == 4 || index.Edge(e).b == 4);
    // Pairs that are no edge: a diagonal, one vertex twice, indices outside.
    EXPECT_EQ(index.Find(0, 4), -1);
    EXPECT_EQ(index.Find(4, 4), -1);
    EXPECT_EQ(index.Find(-1, 0), -1);
    EXPECT_EQ(index.Find(0, 9), -1);
    EXPECT_TRUE(index.EdgesAt(9).empty());
    EXPECT_TRUE(index.Uses(12).empty());
    EXPECT_EQ(index.PolyEdge(4, 0), -1);
}

TEST(EdgeIndex, PolysThatMakeNoEdgePassOver) {
    auto m = std::make_unique<Model>();
    for (int i = 0; i < 5; ++i) AddVert(*m, float(i), float(i * i), 0);
    AddPoly(*m, {0, 1});           // too few corners
    AddPoly(*m, {0, 1, 7});        // a corner naming no vertex
    AddPoly(*m, {0, 1, 1, 2});     // two equal corners: edges 0-1, 1-2, 2-0
    AddPoly(*m, {2, 3, 4});
    EdgeIndex index;
    index.Build(*m);
    EXPECT_EQ(index.Count(), 6);
    EXPECT_EQ(index.PolyEdge(0, 0), -1);
    EXPECT_EQ(index.PolyEdge(1, 0), -1);
    EXPECT_EQ(index.PolyEdge(2, 1), -1);
    EXPECT_EQ(index.Edge(index.PolyEdge(2, 2)), MeshEdge::Of(1, 2));
    EXPECT_EQ(index.Uses(index.Find(0, 1)).size(), 1u);
}

TEST(EdgeIndex, RebuildsOnlyWhenTheCornersChange) {
    auto m = std::make_unique<Model>();
    BuildGrid(*m);
    EdgeIndex index;
    EXPECT_FALSE(index.IsCurrent(*m));
    EXPECT_TRUE(index.Refresh(*m));
    const std::vector<MeshEdge> before = index.Edges();
    // Moving vertices keeps the topology.
    m->verts.location[4] = Point(7, 7, 7);
    EXPECT_FALSE(index.Refresh(*m));
    EXPECT_EQ(index.Builds(), 1u);
    // Each change of the corner lists is seen: a corner, a count, a poly
    // more, a vertex more.
    m->polys[3].verts[2] = 0;
    EXPECT_TRUE(index.Refresh(*m));
    EXPECT_EQ(index.Find(4, 8), -1);
    EXPECT_GE(index.Find(0, 5), 0);
    m->polys[3].verts[2] = 8;
    EXPECT_TRUE(index.Refresh(*m));
    EXPECT_EQ(index.Edges(), before);
    m->polys[0].count = 3;
    EXPECT_TRUE(index.Refresh(*m));
    m->polys[0].count = 4;
    AddPoly(*m, {0, 1, 4});
    EXPECT_TRUE(index.Refresh(*m));
    AddVert(*m, 5, 5, 5);
    EXPECT_TRUE(index.Refresh(*m));
    EXPECT_FALSE(index.Refresh(*m));
}

TEST(EdgeIndex, AFanOfManyTrianglesIsOneVertexWithAnEdgeToEach) {
    // The worst shape for a per-vertex list: every edge at one vertex.
    auto m = std::make_unique<Model>();
    AddVert(*m, 0, 0, 0);
    const int kSpokes = 4000;
    for (int i = 0; i < kSpokes; ++i) AddVert(*m, float(i), 1, 0);
    for (int i = 1; i < kSpokes; ++i) AddPoly(*m, {0, i, i + 1});
    EdgeIndex index;
    index.Build(*m);
    EXPECT_EQ(index.Count(), kSpokes + kSpokes - 1);
    EXPECT_EQ(index.EdgesAt(0).size(), size_t(kSpokes));
    EXPECT_EQ(index.Uses(index.Find(0, 2)).size(), 2u);
}
