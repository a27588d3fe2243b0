#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <map>
#include <set>

#include "GeometryFixtures.h"
#include "geometry/EdgeOperations.h"
#include "model/Limits.h"

using namespace geo_test;

namespace {

// An n x m grid of unit quads on z = 0 facing +z; vertex (x, y) is y (n + 1) + x.
std::unique_ptr<Model> Grid(int n, int m = -1) {
    if (m < 0) m = n;
    auto model = NewModel();
    for (int y = 0; y <= m; ++y)
        for (int x = 0; x <= n; ++x) AddVertex(*model, float(x), float(y), 0);
    const int w = n + 1;
    for (int y = 0; y < m; ++y)
        for (int x = 0; x < n; ++x) {
            const int32_t p = AddPoly(*model, {y * w + x, y * w + x + 1, (y + 1) * w + x + 1, (y + 1) * w + x});
            Poly& poly = model->polys[p];
            for (int k = 0; k < 4; ++k) {  // u, v = the corner's x, y over the grid's size
                const Point& at = model->verts.location[poly.verts[k]];
                poly.u[k] = at.x / float(n);
                poly.v[k] = at.y / float(m);
            }
            poly.colour = 0x102030;
            poly.surface = 7;
        }
    return model;
}

std::unique_ptr<Model> Cube() {
    auto model = NewModel();
    Selection sel;
    model->CreateCube(sel, 1, 1, 1, 0, 0, 0);
    model->ClearMarks();
    return model;
}

// A cylinder of 8 sectors and 1 ring round y without its caps: an open tube
// whose two borders are the loops at y = -1 and y = 1.
std::unique_ptr<Model> Tube() {
    auto model = NewModel();
    Selection sel;
    model->CreateCylinder(sel, 8, 1, 1, 1, 1, 0, 0, 0);
    model->polyCount = 8;  // the sides come first, then the caps
    model->ClearMarks();
    return model;
}

int32_t VertexAt(const Model& m, float x, float y, float z) {
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (Distance(m.verts.location[v], Point(x, y, z)) < 1e-5) return v;
    return -1;
}

// Each directed edge walked by at most one poly, every corner a used vertex,
// and (for a closed surface) every edge walked both ways: what a wrongly
// wound or wrongly joined new poly breaks.
void ExpectWellFormed(const Model& m, bool closed) {
    std::set<std::pair<int32_t, int32_t>> walked;
    for (int32_t p = 0; p < m.polyCount; ++p) {
        const Poly& poly = m.polys[p];
        ASSERT_GE(poly.count, 3);
        ASSERT_LE(poly.count, kMaxPolyVerts);
        for (int k = 0; k < poly.count; ++k) {
            const int32_t a = poly.verts[k], b = poly.verts[(k + 1) % poly.count];
            ASSERT_TRUE(a >= 0 && a < m.verts.count && a != b) << "poly " << p;
            EXPECT_TRUE(walked.insert({a, b}).second) << "edge " << a << "-" << b << " walked twice";
        }
    }
    if (closed) {
        for (const auto& [a, b] : walked) EXPECT_TRUE(walked.contains({b, a})) << "edge " << a << "-" << b << " open";
    }
}

int CountWithCorners(const Model& m, int corners) {
    int n = 0;
    for (int32_t p = 0; p < m.polyCount; ++p) n += m.polys[p].count == corners;
    return n;
}

std::vector<int32_t> MarkedVerts(const Model& m) {
    std::vector<int32_t> out;
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (m.verts.selected[v]) out.push_back(v);
    return out;
}

// The cube's edges, as vertex pairs.
std::vector<EdgePair> CubeEdges(const Model& m) {
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<EdgePair> out;
    for (int32_t p = 0; p < m.polyCount; ++p)
        for (int k = 0; k < 4; ++k) {
            const EdgePair e = MakeEdgePair(m.polys[p].verts[k], m.polys[p].verts[(k + 1) % 4]);
            if (seen.insert({e.a, e.b}).second) out.push_back(e);
        }
    return out;
}

}  // namespace

// ---- Connect and Loop Cut ---------------------------------------------------

TEST(LoopCut, ACutAcrossAGridRowRunsFromBorderToBorderAtTheFraction) {
    auto m = Grid(3);
    // The edge from (1, 0) to (1, 1): its ring is the four upright edges of row 0.
    ASSERT_TRUE(LoopCut(*m, std::vector<EdgePair>{{1, 5}}, 0.25).Ok());
    EXPECT_EQ(m->verts.count, 20);
    EXPECT_EQ(m->polyCount, 12);
    ExpectWellFormed(*m, false);
    for (int x = 0; x <= 3; ++x) EXPECT_GE(VertexAt(*m, float(x), 0.25f, 0), 16) << "x " << x;
    EXPECT_EQ(MarkedVerts(*m), (std::vector<int32_t>{16, 17, 18, 19}));
    for (int32_t p = 0; p < m->polyCount; ++p) {  // the cut quads keep their look; u, v follow the cut
        const Poly& poly = m->polys[p];
        EXPECT_EQ(poly.colour, 0x102030u);
        for (int k = 0; k < poly.count; ++k) {
            const Point& at = m->verts.location[poly.verts[k]];
            EXPECT_FLOAT_EQ(poly.u[k], at.x / 3);
            EXPECT_FLOAT_EQ(poly.v[k], at.y / 3);
        }
    }
}

TEST(LoopCut, ARingRoundATubeClosesOnItself) {
    auto m = Tube();
    const int32_t verts = m->verts.count, polys = m->polyCount;
    const Poly side = m->polys[0];
    ASSERT_TRUE(LoopCut(*m, std::vector<EdgePair>{MakeEdgePair(side.verts[1], side.verts[2])}, 0.5).Ok());
    EXPECT_EQ(m->verts.count, verts + 8);
    EXPECT_EQ(m->polyCount, polys + 8);
    ExpectWellFormed(*m, false);
    for (int32_t v = verts; v < m->verts.count; ++v) EXPECT_NEAR(m->verts.location[v].y, 0, 1e-6);
}

TEST(LoopCut, ConnectCutsOnlyQuadsSplitOnTwoOppositeEdgesAndOthersTakeTheCorner) {
    auto m = Grid(2, 1);
    // The bottom edges of both quads: each quad has one split edge, so none is cut.
    const State before = Capture(*m, Selection());
    const Outcome none = ConnectEdges(*m, std::vector<EdgePair>{{0, 1}}, 0.5);
    EXPECT_EQ(none.message, MessageId::NothingToCut);
    EXPECT_EQ(Capture(*m, Selection()), before);

    // Bottom and top of the left quad: it is cut; its neighbour takes no corner.
    ASSERT_TRUE(ConnectEdges(*m, std::vector<EdgePair>{{0, 1}, {3, 4}}, 0.5).Ok());
    EXPECT_EQ(m->polyCount, 3);
    EXPECT_EQ(CountWithCorners(*m, 4), 3);
    ExpectWellFormed(*m, false);

    // The middle upright edge of a 2 x 1 grid cut with the left quad's ring
    // partner: the right quad, split on one edge only, becomes a pentagon.
    auto g = Grid(2, 1);
    ASSERT_TRUE(ConnectEdges(*g, std::vector<EdgePair>{{0, 3}, {1, 4}}, 0.5).Ok());
    EXPECT_EQ(g->polyCount, 3);
    EXPECT_EQ(CountWithCorners(*g, 5), 1);
    ExpectWellFormed(*g, false);
}

// ---- Bevel Edges -------------------------------------------------------------

TEST(BevelEdges, OneCubeEdgeBecomesAQuadAndItsEndFacesPentagons) {
    auto m = Cube();
    // Vertices 0 (-1, 1, 1) and 1 (1, 1, 1): the top back edge.
    ASSERT_TRUE(BevelEdges(*m, std::vector<EdgePair>{{0, 1}}, 0.25).Ok());
    EXPECT_EQ(m->verts.count, 10);
    EXPECT_EQ(m->polyCount, 7);
    EXPECT_EQ(CountWithCorners(*m, 5), 2);
    ExpectWellFormed(*m, true);
    for (float x : {-1.0f, 1.0f}) {
        EXPECT_GE(VertexAt(*m, x, 0.75f, 1), 0);
        EXPECT_GE(VertexAt(*m, x, 1, 0.75f), 0);
    }
    EXPECT_EQ(VertexAt(*m, -1, 1, 1), -1);
    EXPECT_EQ(MarkedVerts(*m).size(), 4u);
}

TEST(BevelEdges, EveryCubeEdgeGivesCornerTriangles) {
    auto m = Cube();
    ASSERT_TRUE(BevelEdges(*m, CubeEdges(*m), 0.25).Ok());
    EXPECT_EQ(m->verts.count, 24);
    EXPECT_EQ(m->polyCount, 6 + 12 + 8);
    EXPECT_EQ(CountWithCorners(*m, 3), 8);
    ExpectWellFormed(*m, true);
    EXPECT_GE(VertexAt(*m, 0.75f, 0.75f, 1), 0);
}

TEST(BevelEdges, AGridEdgeEndingInsideGetsACapAndUVsFollow) {
    auto m = Grid(3);
    // From (1, 1) to (2, 1): both ends have four edges, so each gets a cap.
    ASSERT_TRUE(BevelEdges(*m, std::vector<EdgePair>{{5, 6}}, 0.2).Ok());
    EXPECT_EQ(m->verts.count, 16 - 2 + 6);
    EXPECT_EQ(m->polyCount, 9 + 1 + 2);
    ExpectWellFormed(*m, false);
    EXPECT_GE(VertexAt(*m, 0.8f, 1, 0), 0);
    EXPECT_GE(VertexAt(*m, 1, 1.2f, 0), 0);
    for (int32_t p = 0; p < m->polyCount; ++p) {  // a flat grid maps u, v to x, y everywhere
        const Poly& poly = m->polys[p];
        for (int k = 0; k < poly.count; ++k) {
            EXPECT_NEAR(poly.u[k], m->verts.location[poly.verts[k]].x / 3, 1e-6);
            EXPECT_NEAR(poly.v[k], m->verts.location[poly.verts[k]].y / 3, 1e-6);
        }
    }
}

TEST(BevelEdges, RefusesBordersAndDistancesPastTheNextVertex) {
    struct Case {
        const char* name;
        EdgePair edge;
        double distance;
        MessageId message;
    } cases[] = {
        {"border edge", {0, 1}, 0.2, MessageId::NeedsInnerEdges},
        {"too far", {5, 6}, 1.5, MessageId::DistanceTooLarge},
    };
    for (const Case& c : cases) {
        auto m = Grid(3);
        const State before = Capture(*m, Selection());
        const Outcome out = BevelEdges(*m, std::vector<EdgePair>{c.edge}, c.distance);
        EXPECT_FALSE(out.Ok()) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        EXPECT_EQ(Capture(*m, Selection()), before) << c.name;
    }
}

// ---- Inset Faces --------------------------------------------------------------

TEST(InsetFaces, OneCubeFaceInsetAndLiftedInOneStep) {
    auto m = Cube();
    ASSERT_TRUE(InsetFaces(*m, std::vector<int32_t>{0}, InsetKind::Region, 0.25, 0.5).Ok());
    EXPECT_EQ(m->verts.count, 12);
    EXPECT_EQ(m->polyCount, 10);
    ExpectWellFormed(*m, true);
    for (float x : {-0.75f, 0.75f})
        for (float y : {-0.75f, 0.75f}) EXPECT_GE(VertexAt(*m, x, y, 1.5f), 8);
    EXPECT_TRUE(m->polys[0].selected);
}

TEST(InsetFaces, ARegionInsetsItsOutlineOnlyAndEachFaceInsetsEveryFace) {
    auto region = Grid(2);
    ASSERT_TRUE(InsetFaces(*region, std::vector<int32_t>{0, 1, 2, 3}, InsetKind::Region, 0.25, 0).Ok());
    EXPECT_EQ(region->verts.count, 9 + 8);
    EXPECT_EQ(region->polyCount, 4 + 8);
    ExpectWellFormed(*region, false);
    EXPECT_GE(VertexAt(*region, 1, 0.25f, 0), 9);  // the outline's middle vertex slides along the inner edge
    EXPECT_GE(VertexAt(*region, 0.25f, 0.25f, 0), 9);

    auto each = Grid(2);
    ASSERT_TRUE(InsetFaces(*each, std::vector<int32_t>{0, 1, 2, 3}, InsetKind::EachFace, 0.25, 0).Ok());
    EXPECT_EQ(each->verts.count, 9 + 16);
    EXPECT_EQ(each->polyCount, 4 + 16);
    EXPECT_GE(VertexAt(*each, 0.75f, 0.75f, 0), 9);
}

// ---- Bridge -------------------------------------------------------------------

// A unit square at z = 0 facing down (slot 0) and one at z = 2 facing up
// (slot 1), the second one turned a quarter so that pairing must look.
std::unique_ptr<Model> FacingQuads() {
    auto m = NewModel();
    for (float z : {0.0f, 2.0f})
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) AddVertex(*m, float(x), float(y), z);
    AddPoly(*m, {0, 3, 2, 1});
    AddPoly(*m, {5, 6, 7, 4});
    m->polys[1].colour = 0x00FF00;
    return m;
}

// Each quad of the band joins two bottom corners to the two above them.
void ExpectUpright(const Model& m, int32_t first, int32_t last) {
    for (int32_t p = first; p <= last; ++p) {
        std::multiset<int32_t> lower, upper;
        for (int32_t v : Corners(m, p)) (v < 4 ? lower : upper).insert(v % 4);
        EXPECT_EQ(lower, upper) << "quad " << p;
    }
}

TEST(Bridge, FacingFacesOfTwoCubesGoAndATubeJoinsTheHoles) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 1, 1, 1, 0, 0, 0);
    m->CreateCube(sel, 1, 1, 1, 4, 0.5, 0);
    m->ClearMarks();
    // Slot 4 is the first cube's +x face, slot 11 the second cube's -x face.
    ASSERT_TRUE(BridgeFaces(*m, 4, 11).Ok());
    EXPECT_EQ(m->polyCount, 6 + 6 - 2 + 4);
    ExpectWellFormed(*m, true);
}

TEST(Bridge, TwoLooseFacingQuadsStayAndTheBandClosesABox) {
    auto m = FacingQuads();
    ASSERT_TRUE(BridgeFaces(*m, 0, 1).Ok());
    EXPECT_EQ(m->polyCount, 6);
    ExpectWellFormed(*m, true);
    ExpectUpright(*m, 2, 5);
}

TEST(Bridge, TheBordersOfTwoFacingQuadsCloseABox) {
    auto m = FacingQuads();
    std::vector<EdgePair> borders;
    for (int32_t q : {0, 4})
        for (int32_t k = 0; k < 4; ++k) borders.push_back(MakeEdgePair(q + k, q + (k + 1) % 4));
    ASSERT_TRUE(BridgeEdgeLoops(*m, borders).Ok());
    EXPECT_EQ(m->polyCount, 6);
    ExpectWellFormed(*m, true);
    ExpectUpright(*m, 2, 5);
}

TEST(Bridge, RefusesUnequalOrSharedOutlinesAndInnerEdges) {
    auto g = Grid(2, 1);
    const State before = Capture(*g, Selection());
    EXPECT_EQ(BridgeFaces(*g, 0, 1).message, MessageId::BridgeNeedsPair);  // they share an edge
    EXPECT_EQ(BridgeEdgeLoops(*g, std::vector<EdgePair>{{1, 4}}).message, MessageId::NeedsBorderEdges);
    EXPECT_EQ(BridgeEdgeLoops(*g, std::vector<EdgePair>{{0, 1}, {1, 2}}).message, MessageId::BridgeNeedsPair);
    EXPECT_EQ(Capture(*g, Selection()), before);
    // The two ends of a tube: the band would lie on the tube's own sides.
    auto tube = Tube();
    std::vector<EdgePair> ends;
    for (int32_t i = 0; i < 8; ++i) {
        ends.push_back(MakeEdgePair(i, (i + 1) % 8));
        ends.push_back(MakeEdgePair(8 + i, 8 + (i + 1) % 8));
    }
    EXPECT_EQ(BridgeEdgeLoops(*tube, ends).message, MessageId::BridgeJoined);
    // Two corner quads of a grid: neither wholly inside nor loose.
    auto grid = Grid(3);
    EXPECT_EQ(BridgeFaces(*grid, 0, 8).message, MessageId::BridgeHalfBorder);
    auto c = Cube();
    c->polys[1].count = 3;
    EXPECT_EQ(BridgeFaces(*c, 0, 1).message, MessageId::BridgeNeedsPair);

    // Two loose quads side by side: their borders would take four polys.
    auto two = NewModel();
    for (float x : {0.0f, 3.0f})
        for (auto [dx, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) AddVertex(*two, x + float(dx), float(y), 0);
    AddPoly(*two, {0, 1, 2, 3});
    AddPoly(*two, {4, 5, 6, 7});
    std::vector<EdgePair> loops;
    for (int32_t q : {0, 4})
        for (int32_t k = 0; k < 4; ++k) loops.push_back(MakeEdgePair(q + k, q + (k + 1) % 4));
    FillTo(*two, 8, kMaxPolys - 3);
    const State full = Capture(*two, Selection());
    EXPECT_EQ(BridgeEdgeLoops(*two, loops).message, MessageId::TooManyParts);
    EXPECT_EQ(Capture(*two, Selection()), full);
}

// ---- Dissolve and Collapse ---------------------------------------------------

TEST(Dissolve, AnEdgeBetweenTwoQuadsLeavesOneQuad) {
    auto m = Grid(2, 1);
    ASSERT_TRUE(DissolveEdges(*m, std::vector<EdgePair>{{1, 4}}).Ok());
    ASSERT_EQ(m->polyCount, 1);
    EXPECT_EQ(m->verts.count, 4);  // the middle vertices lay between just two edges
    EXPECT_EQ(m->polys[0].count, 4);
    EXPECT_EQ(m->polys[0].colour, 0x102030u);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(m->polys[0].u[k], m->verts.location[m->polys[0].verts[k]].x / 2);
}

TEST(Dissolve, AVertexMergesItsFanOrLeavesAStraightRun) {
    auto m = Grid(2);
    ASSERT_TRUE(DissolveVertices(*m, std::vector<int32_t>{4}).Ok());
    ASSERT_EQ(m->polyCount, 1);
    EXPECT_EQ(m->polys[0].count, 8);
    EXPECT_EQ(m->verts.count, 8);

    auto corner = Grid(1);
    ASSERT_TRUE(DissolveVertices(*corner, std::vector<int32_t>{0}).Ok());
    EXPECT_EQ(corner->polyCount, 1);
    EXPECT_EQ(corner->polys[0].count, 3);
}

TEST(Dissolve, RefusesBordersOutlinesPastEightCornersAndHoles) {
    auto cone = NewModel();
    Selection sel;
    cone->CreateCone(sel, 10, 1, 1, 1, 0, 0, 0);
    cone->ClearMarks();
    const State coneBefore = Capture(*cone, Selection());
    EXPECT_EQ(DissolveVertices(*cone, std::vector<int32_t>{0}).message, MessageId::TooManyCorners);
    EXPECT_EQ(Capture(*cone, Selection()), coneBefore);

    auto g = Grid(3);
    const State before = Capture(*g, Selection());
    EXPECT_EQ(DissolveEdges(*g, std::vector<EdgePair>{{0, 1}}).message, MessageId::NeedsInnerEdges);
    // The eight edges between the quads round the middle one: the merged
    // ring has a hole.
    EXPECT_EQ(DissolveEdges(*g, std::vector<EdgePair>{{1, 5}, {2, 6}, {6, 7}, {10, 11}, {10, 14}, {9, 13}, {8, 9},
                                                      {4, 5}})
                  .message,
              MessageId::NotOneOutline);
    EXPECT_EQ(Capture(*g, Selection()), before);
}

TEST(CollapseEdges, AnEdgeShrinksToItsMidpointAndItsQuadsBecomeTriangles) {
    auto m = Cube();
    ASSERT_TRUE(CollapseEdges(*m, std::vector<EdgePair>{{0, 1}}).Ok());
    EXPECT_EQ(m->verts.count, 7);
    EXPECT_EQ(m->polyCount, 6);
    EXPECT_EQ(CountWithCorners(*m, 3), 2);
    ExpectWellFormed(*m, true);
    EXPECT_GE(VertexAt(*m, 0, 1, 1), 0);

    // A whole quad's outline collapses to one point and the quad goes.
    auto g = Grid(2, 1);
    ASSERT_TRUE(CollapseEdges(*g, std::vector<EdgePair>{{0, 1}, {1, 4}, {3, 4}}).Ok());
    EXPECT_EQ(g->polyCount, 1);
    EXPECT_EQ(g->polys[0].count, 3);
    EXPECT_GE(VertexAt(*g, 0.5f, 0.5f, 0), 0);
}

// ---- Extrude Edges -----------------------------------------------------------

TEST(ExtrudeEdges, BorderEdgesGrowQuadsOutwardsSharingTheirNewCorner) {
    auto m = Grid(2, 1);
    ASSERT_TRUE(ExtrudeEdges(*m, std::vector<EdgePair>{{0, 1}, {1, 2}}, 0.5).Ok());
    EXPECT_EQ(m->verts.count, 9);
    EXPECT_EQ(m->polyCount, 4);
    ExpectWellFormed(*m, false);
    for (int x = 0; x <= 2; ++x) EXPECT_GE(VertexAt(*m, float(x), -0.5f, 0), 6);
    EXPECT_EQ(m->polys[2].colour, 0x102030u);
    EXPECT_EQ(m->polys[2].surface, 7u);

    const State before = Capture(*m, Selection());
    EXPECT_EQ(ExtrudeEdges(*m, std::vector<EdgePair>{{0, 1}}, 0.5).message, MessageId::NeedsBorderEdges);
    EXPECT_EQ(Capture(*m, Selection()), before);
}

// ---- capacity -------------------------------------------------------------------

TEST(EdgeOperations, EveryOperationThatAddsRefusesPastTheModelsCapacity) {
    struct Case {
        const char* name;
        int32_t vertsFree, polysFree;  // room left beside the fixture
        std::function<Outcome(Model&)> run;
    } cases[] = {
        {"loop cut, verts", 3, 100, [](Model& m) { return LoopCut(m, std::vector<EdgePair>{{1, 5}}, 0.5); }},
        {"loop cut, polys", 100, 2, [](Model& m) { return LoopCut(m, std::vector<EdgePair>{{1, 5}}, 0.5); }},
        {"bevel", 5, 100, [](Model& m) { return BevelEdges(m, std::vector<EdgePair>{{5, 6}}, 0.2); }},
        {"inset", 100, 3, [](Model& m) { return InsetFaces(m, std::vector<int32_t>{4}, InsetKind::Region, 0.1, 0); }},
        {"extrude edges", 1, 100, [](Model& m) { return ExtrudeEdges(m, std::vector<EdgePair>{{0, 1}}, 1); }},
    };
    for (const Case& c : cases) {
        auto m = Grid(3);
        FillTo(*m, kMaxVertices - c.vertsFree, kMaxPolys - c.polysFree);
        const State before = Capture(*m, Selection());
        const Outcome out = c.run(*m);
        EXPECT_EQ(out.message, MessageId::TooManyParts) << c.name;
        EXPECT_EQ(Capture(*m, Selection()), before) << c.name;
    }
}

// ---- any selection -------------------------------------------------------------

// Random edges, polys and vertices of small meshes, including duplicates,
// reversed pairs and pairs that are no edge: every operation either refuses
// and changes nothing, or leaves polys of 3 to 8 used corners, each directed
// edge walked once.
TEST(EdgeOperations, AnySelectionIsRefusedUnchangedOrLeavesAWellFormedMesh) {
    std::mt19937 rng(23);
    const std::function<std::unique_ptr<Model>()> meshes[] = {[] { return Grid(3); }, Cube, Tube,
                                                              [] { return Grid(4, 2); }};
    for (int round = 0; round < 400; ++round) {
        auto m = meshes[round % 4]();
        std::uniform_int_distribution<int32_t> vertex(-1, m->verts.count), poly(-1, m->polyCount), many(1, 6);
        std::vector<EdgePair> edges;
        std::vector<int32_t> polys, verts;
        for (int i = many(rng); i > 0; --i) {
            // Mostly real edges of a random poly, sometimes any pair.
            const int32_t p = std::uniform_int_distribution<int32_t>(0, m->polyCount - 1)(rng);
            const int k = std::uniform_int_distribution<int>(0, m->polys[p].count - 1)(rng);
            if (rng() % 4 == 0) edges.push_back({vertex(rng), vertex(rng)});
            else edges.push_back(MakeEdgePair(m->polys[p].verts[k], m->polys[p].verts[(k + 1) % m->polys[p].count]));
            polys.push_back(poly(rng));
            verts.push_back(vertex(rng));
        }
        const State before = Capture(*m, Selection());
        Outcome out;
        switch (round % 11) {
            case 0: out = ConnectEdges(*m, edges, 0.3); break;
            case 1: out = LoopCut(*m, edges, 0.5); break;
            case 2: out = BevelEdges(*m, edges, 0.1); break;
            case 3: out = InsetFaces(*m, polys, InsetKind::Region, 0.1, 0.2); break;
            case 4: out = InsetFaces(*m, polys, InsetKind::EachFace, 0.1, 0); break;
            case 5: out = BridgeFaces(*m, polys[0], polys.back()); break;
            case 6: out = BridgeEdgeLoops(*m, edges); break;
            case 7: out = DissolveEdges(*m, edges); break;
            case 8: out = DissolveVertices(*m, verts); break;
            case 9: out = CollapseEdges(*m, edges); break;
            case 10: out = ExtrudeEdges(*m, edges, 0.5); break;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        if (!out.Ok()) {
            EXPECT_EQ(Capture(*m, Selection()), before);
            continue;
        }
        // Collapse may leave two polys on the same corners; every other
        // operation keeps each directed edge on one poly.
        if (round % 11 == 9) {
            for (int32_t p = 0; p < m->polyCount; ++p) {
                EXPECT_GE(m->polys[p].count, 3);
                for (int k = 0; k < m->polys[p].count; ++k) EXPECT_LT(m->polys[p].verts[k], m->verts.count);
            }
        } else {
            ExpectWellFormed(*m, false);
        }
    }
}
