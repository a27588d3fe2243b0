/*
 * Checks the operations that cut selected polys at the midpoints of their edges: Subdivide turns a
 * poly of n corners into n quads round a new centre, while Split1 and Split2 halve quads in one
 * direction or the other. Apart from one test on regular polygons, the meshes are strips of quads.
 * Polys that share an edge find its midpoint through the EdgeMidpointTable, which still holds the
 * cuts after an operation, so the tests can query it. A refused operation returns 0 and puts up a
 * message before anything has been changed.
 */
#include <gtest/gtest.h>

#include "GeometryFixtures.h"
#include "geometry/EdgeMidpointTable.h"
#include "document/UnusedVerts.h"

using namespace geo_test;

namespace {

// Quads side by side along x, each 2 wide, sharing their vertical edges:
// bottom vertices 2i, top vertices 2i + 1.
std::unique_ptr<Model> Strip(int quads, Selection& sel, bool selectAll = true) {
    auto m = NewModel();
    for (int i = 0; i <= quads; ++i) {
        AddVertex(*m, float(2 * i), 0, 0);
        AddVertex(*m, float(2 * i), 2, 0);
    }
    // Corners run counter-clockwise seen from +z: quad 0 is (0, 2, 3, 1) and quad 1 is (2, 4, 5,
    // 3). Their shared edge is therefore walked as (2, 3) by one and (3, 2) by the other, so a
    // midpoint lookup must not depend on direction.
    for (int i = 0; i < quads; ++i) AddPoly(*m, {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
    RecomputeAndAsk(*m);
    if (selectAll)
        for (int i = 0; i < quads; ++i) sel.SelectPoly(*m, i, true);
    return m;
}

}  // namespace

TEST(Subdivide, OneQuadBecomesFourAroundItsCentre) {
    Selection sel;
    EdgeMidpointTable table;
    auto m = Strip(1, sel);
    ASSERT_EQ(Shown(m->Subdivide(sel, table)), 1);
    // Midpoints 4..7 of edges (0,2), (2,3), (3,1), (1,0), then the centre 8.
    ASSERT_EQ(m->verts.count, 9);
    EXPECT_EQ(m->verts.location[4], Point(1, 0, 0));
    EXPECT_EQ(m->verts.location[7], Point(0, 1, 0));
    EXPECT_EQ(m->verts.location[8], Point(1, 1, 0));
    // Each piece goes from the centre to the midpoint before its corner, the corner itself and the
    // midpoint after it, which keeps the old winding. Corner 0 lies between edges (1,0) and (0,2),
    // hence 8, 7, 0, 4.
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{8, 7, 0, 4}));
    EXPECT_EQ(Corners(*m, 1), (std::vector<int32_t>{8, 4, 2, 5}));
    EXPECT_EQ(Corners(*m, 2), (std::vector<int32_t>{8, 5, 3, 6}));
    EXPECT_EQ(Corners(*m, 3), (std::vector<int32_t>{8, 6, 1, 7}));
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{4, 5, 6, 7}));  // not the centre
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0, 1, 2, 3}));
    HeadlessMessages boxes;
    RecomputeAndAsk(*m);
    // Normals still point to +z, so no piece was turned over.
    for (int p = 0; p < 4; ++p) EXPECT_GT(m->polys[p].plane.n.z, 0.0);
}

TEST(Subdivide, CornerCountsGiveOneQuadPerCorner) {
    for (int n : {3, 5, 8}) {
        auto m = NewModel();
        Selection sel;
        EdgeMidpointTable table;
        for (int k = 0; k < n; ++k) AddVertex(*m, float(std::cos(k * 6.283185 / n)), float(std::sin(k * 6.283185 / n)), 0);
        // The poly is added without corners and filled in by index, because n changes from case to
        // case.
        Poly& p = m->polys[AddPoly(*m, {})];
        p.count = n;
        for (int k = 0; k < n; ++k) p.verts[k] = k;
        RecomputeAndAsk(*m);
        sel.SelectPoly(*m, 0, true);
        m->Subdivide(sel, table);
        EXPECT_EQ(m->polyCount, n) << n;
        // The n old corners, n midpoints and one centre: 11 vertices for the pentagon.
        EXPECT_EQ(m->verts.count, 2 * n + 1) << n;
        for (int q = 0; q < n; ++q) EXPECT_EQ(m->polys[q].count, 4);
    }
}

TEST(Subdivide, NeighboursShareTheMidpointOfTheirCommonEdge) {
    Selection sel;
    EdgeMidpointTable table;
    auto m = Strip(2, sel);
    m->Subdivide(sel, table);
    // The two quads have 4 + 4 - 1 = 7 distinct edges, and 2 centres bring the new vertices to 9.
    EXPECT_EQ(m->verts.count, 6 + 9);
    // Quad 0 cut its edge (2,3) first; quad 1 runs it the other way, (3,2).
    const int32_t shared = table.Find(3, 2);
    ASSERT_GE(shared, 6);
    // Two pieces of each quad touch the common edge, so four name its midpoint.
    int users = 0;
    for (int p = 0; p < m->polyCount; ++p) users += m->polys[p].Uses(shared) ? 1 : 0;
    EXPECT_EQ(users, 4);
}

TEST(Split, BothPatternsKeepTheWindingAndShareMidpoints) {
    struct Case {
        bool second;
        std::vector<int32_t> kept, made;
    };
    // Quad (0, 2, 3, 1); a and b are the first and second midpoints made (6, 7).
    const Case cases[] = {{false, {0, 6, 7, 1}, {6, 2, 3, 7}}, {true, {0, 2, 6, 7}, {7, 6, 3, 1}}};
    for (const Case& c : cases) {
        Selection sel;
        EdgeMidpointTable table;
        auto m = Strip(2, sel);
        ASSERT_EQ(Shown(c.second ? m->Split2(sel, table) : m->Split1(sel, table)), 1);
        // Split 1 cuts (0,2) and (3,1) and leaves the half with corners 0 and 1 in the old slot;
        // Split 2 cuts (2,3) and (1,0) and leaves the half with corners 0 and 2. The other half is
        // appended after the existing polys, which for quad 0 of two means slot 2.
        EXPECT_EQ(Corners(*m, 0), c.kept);
        EXPECT_EQ(Corners(*m, 2), c.made);
        EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0, 1, 2, 3}));
        // Split 1 cuts the strip's long edges (4 midpoints); Split 2 its
        // cross edges, the middle one shared (3 midpoints).
        EXPECT_EQ(m->verts.count, 6 + (c.second ? 3 : 4));
        EXPECT_EQ(sel.VertexCount(), c.second ? 3 : 4);
    }
}

TEST(Split, ATriangleAmongTheQuadsRefusesEverything) {
    Selection sel;
    EdgeMidpointTable table;
    auto m = Strip(2, sel);
    // The triangle comes after two quads that could be split, so checking each poly only when its
    // turn came would change the quads before the refusal.
    AddVertex(*m, 9, 9, 0);
    AddPoly(*m, {0, 2, 6});
    sel.SelectPoly(*m, 2, true);
    const State before = Capture(*m, sel);
    for (bool second : {false, true}) {
        HeadlessMessages boxes;
        EXPECT_EQ(Shown(second ? m->Split2(sel, table) : m->Split1(sel, table)), 0);
        EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ERROR: Can only Split quad polys"}));
        EXPECT_EQ(Capture(*m, sel), before);
    }
}

TEST(Subdivide, TheTableIsEmptiedByEachOperation) {
    Selection sel;
    EdgeMidpointTable table;
    auto m = Strip(2, sel, false);
    sel.SelectPoly(*m, 0, true);
    m->Subdivide(sel, table);  // cuts the shared edge (2, 3)
    const int32_t cut = table.Find(2, 3);
    ASSERT_GE(cut, 0);
    // Drops the pieces of quad 0 and the midpoints that Subdivide left selected, so that the split
    // sees quad 1 alone.
    sel.SelectAll(*m, false);
    sel.SelectPoly(*m, 1, true);  // (2, 4, 5, 3) still has that edge
    const int32_t before = m->verts.count;
    // An entry left over from the subdivision would be reused for edge (3, 2), and the model would
    // gain one vertex instead of two.
    m->Split2(sel, table);
    // (4, 5) and (3, 2) both get new midpoints; the second lies where the
    // subdivision's does but is a vertex of its own.
    ASSERT_EQ(m->verts.count, before + 2);
    EXPECT_EQ(Corners(*m, 1), (std::vector<int32_t>{2, 4, before, before + 1}));
    EXPECT_NE(before + 1, cut);
    EXPECT_EQ(m->verts.location[before + 1], m->verts.location[cut]);
    EXPECT_EQ(table.Count(), 2);
}

TEST(Subdivide, TheTableGrowsPastAThousandEdges) {
    Selection sel;
    EdgeMidpointTable table;
    auto m = Strip(600, sel);
    ASSERT_EQ(Shown(m->Subdivide(sel, table)), 1);
    // 600 bottom edges, 600 top edges and 601 cross edges: 1801 midpoints.
    EXPECT_EQ(table.Count(), 3 * 600 + 1);
    EXPECT_EQ(m->polyCount, 2400);
    // Every piece names used vertices.
    for (int p = 0; p < m->polyCount; ++p)
        for (int32_t v : Corners(*m, p)) ASSERT_LT(v, m->verts.count);
}

TEST(Subdivide, CountTestsLookAtTheSelectedPolys) {
    {
        Selection sel;
        EdgeMidpointTable table;
        // One quad becomes four, so 4097 quads would need 16388 polys, four more than the 16384
        // that the next case shows to fit.
        auto m = Strip(4097, sel);
        HeadlessMessages boxes;
        const State before = Capture(*m, sel);
        EXPECT_EQ(Shown(m->Subdivide(sel, table)), 0);
        EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ERROR: Subdivision will result in too many polys"}));
        EXPECT_EQ(Capture(*m, sel), before);
    }
    {
        Selection sel;
        EdgeMidpointTable table;
        auto m = Strip(4096, sel);  // exactly fills the poly table
        HeadlessMessages boxes;
        EXPECT_EQ(Shown(m->Subdivide(sel, table)), 1);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(m->polyCount, kMaxPolys);
    }
    {
        Selection sel;
        EdgeMidpointTable table;
        // Splitting doubles the count: 2 * 8193 = 16386, two polys over the limit. At 8192 it
        // would just fit.
        auto m = Strip(8193, sel);
        HeadlessMessages boxes;
        EXPECT_EQ(Shown(m->Split1(sel, table)), 0);
        EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ERROR: Split will result in too many polys"}));
        EXPECT_EQ(m->polyCount, 8193);
    }
}
