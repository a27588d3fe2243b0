/*
 * Checks what extruding selected faces does to a model: which vertices and polys are appended,
 * which slots are rewritten, what ends up selected and when the operation is refused. Where a
 * primitive is created, the selection it leaves is cleared first, so that only the faces picked by
 * hand take part. A face keeps its slot while its new walls go after the existing polys, so the
 * expected indices follow from the counts before the call. Wall normals are read after a further
 * recompute.
 */
#include <gtest/gtest.h>

#include "GeometryFixtures.h"
#include "document/UnusedVerts.h"

using namespace geo_test;

namespace {

// A 128-unit cube at the origin with only its top face (+z, slot 0) selected.
std::unique_ptr<Model> CubeWithTopSelected(Selection& sel) {
    auto m = NewModel();
    m->CreateCube(sel, 64, 64, 64, 0, 0, 0);
    sel.SelectAll(*m, false);
    RecomputeAndAsk(*m);
    sel.SelectPoly(*m, 0, true);
    return m;
}

}  // namespace

TEST(Extrude, OneCubeFaceMovesOutOnFourNewVerticesWithFourSideQuads) {
    Selection sel;
    auto m = CubeWithTopSelected(sel);
    // Taken before the call because Extrude rewrites slot 0 to the new vertices; the old corners
    // are needed below to check positions and walls.
    const std::vector<int32_t> old = Corners(*m, 0);
    ASSERT_EQ(Shown(m->Extrude(sel, ExtrudeKind::Extrude, 64)), 1);

    ASSERT_EQ(m->verts.count, 12);
    ASSERT_EQ(m->polyCount, 10);
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{8, 9, 10, 11}));
    for (int i = 0; i < 4; ++i) {
        const Point& was = m->verts.location[old[i]];
        EXPECT_EQ(m->verts.location[8 + i], Point(was.x, was.y, was.z + 64));
        const int j = (i + 1) % 4;
        // Each wall runs along an old edge and back along the new one. For i = 3, j wraps to 0 and
        // slot 9 must be {old[3], old[0], 8, 11}.
        EXPECT_EQ(Corners(*m, 6 + i), (std::vector<int32_t>{old[i], old[j], 8 + j, 8 + i}));
    }
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0, 6, 7, 8, 9}));

    HeadlessMessages boxes;
    RecomputeAndAsk(*m);
    for (int p = 6; p < 10; ++p) {  // the walls face away from the cube's axis
        const Poly& wall = m->polys[p];
        EXPECT_NEAR(wall.plane.n.z, 0.0, 1e-9);
        // The cube is centred on the z axis, so a wall's centroid with z dropped points straight
        // out from that axis; a positive dot product means the normal points out too.
        EXPECT_GT(Dot(wall.plane.n, Point4(wall.centroid.x, wall.centroid.y, 0)), 0.0);
    }
}

TEST(Extrude, BevelPullsEachCornerTowardsTheCentroid) {
    Selection sel;
    auto m = CubeWithTopSelected(sel);
    m->Extrude(sel, ExtrudeKind::Bevel, 64);
    for (int i = 8; i < 12; ++i) {
        const Point& q = m->verts.location[i];
        EXPECT_FLOAT_EQ(q.z, 128);
        // A corner starts 64 * sqrt(2), about 90.5, from the axis. Bevel moves it 64 out along the
        // normal, from z 64 to 128, and also 64 in towards the centroid.
        EXPECT_NEAR(std::hypot(q.x, q.y), 64 * std::sqrt(2.0) - 64, 1e-3);  // about 26.5 instead of 90.5
    }
}

TEST(Extrude, StudOfATriangleAndOfAQuadShareTheApex) {
    struct Case {
        int corners, newPolys;
    };
    // The first wall reuses the face's own slot, so a stud adds one poly fewer than the face has
    // corners: 2 for a triangle, 3 for a quad.
    for (const Case c : {Case{3, 2}, Case{4, 3}}) {
        auto m = NewModel();
        Selection sel;
        m->CreatePoly(sel, c.corners, 0, 0, 0);
        sel.SelectAll(*m, false);
        RecomputeAndAsk(*m);
        sel.SelectPoly(*m, 0, true);
        const std::vector<int32_t> v = Corners(*m, 0);
        m->Extrude(sel, ExtrudeKind::Stud, 10);
        const int32_t apex = c.corners;
        ASSERT_EQ(m->verts.count, c.corners + 1);
        ASSERT_EQ(m->polyCount, 1 + c.newPolys);
        // The centroid is read before the next recompute, while slot 0 still holds the value of
        // the flat face and not that of the sloping triangle now stored there.
        EXPECT_EQ(m->verts.location[apex], Point(m->polys[0].centroid.x, m->polys[0].centroid.y, 10));
        EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{apex, v[0], v[1]}));
        // The remaining edges follow in order and the last one wraps. For a triangle, k = 1 gives
        // (1 + 2) % 3 = 0, so slot 2 is {v[2], v[0], apex}.
        for (int k = 0; k < c.newPolys; ++k)
            EXPECT_EQ(Corners(*m, 1 + k), (std::vector<int32_t>{v[k + 1], v[(k + 2) % c.corners], apex}));
        EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{apex}));
        EXPECT_EQ(sel.PolyCount(), 1 + c.newPolys);
        HeadlessMessages boxes;
        RecomputeAndAsk(*m);
        for (int p = 0; p < m->polyCount; ++p) EXPECT_GT(m->polys[p].plane.n.z, 0.0) << p;
    }
}

TEST(Extrude, ZeroDistanceMakesCoincidentVerticesAndFlatWalls) {
    Selection sel;
    auto m = CubeWithTopSelected(sel);
    const std::vector<int32_t> old = Corners(*m, 0);
    m->Extrude(sel, ExtrudeKind::Extrude, 0);
    HeadlessMessages boxes;
    RecomputeAndAsk(*m);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->verts.location[8 + i], m->verts.location[old[i]]);
    // Walls without area must come out with a normal of exactly zero length, not with NaN from
    // dividing by zero.
    for (int p = 6; p < 10; ++p) EXPECT_EQ(m->polys[p].plane.n.Length(), 0.0);
}

TEST(Extrude, NeighbouringQuadsGetSeparateWalls) {
    auto m = NewModel();
    Selection sel;
    for (float x : {0.f, 1.f, 2.f})
        for (float y : {0.f, 1.f}) AddVertex(*m, x, y, 0);  // 0 (0,0) 1 (0,1) 2 (1,0) 3 (1,1) 4 (2,0) 5 (2,1)
    AddPoly(*m, {0, 2, 3, 1});
    AddPoly(*m, {2, 4, 5, 3});
    RecomputeAndAsk(*m);
    sel.SelectPoly(*m, 0, true);
    sel.SelectPoly(*m, 1, true);
    m->Extrude(sel, ExtrudeKind::Extrude, 1);
    // Nothing is shared between the two faces: each gets four vertices of its own, 6 to 9 for the
    // first and 10 to 13 for the second, and four walls, in slots 2 to 5 and 6 to 9.
    EXPECT_EQ(m->verts.count, 6 + 8);
    EXPECT_EQ(m->polyCount, 2 + 8);
    // Both walls stand on the shared edge 2-3, back to back.
    EXPECT_EQ(Corners(*m, 3), (std::vector<int32_t>{2, 3, 8, 7}));
    EXPECT_EQ(Corners(*m, 9), (std::vector<int32_t>{3, 2, 10, 13}));
}

TEST(Extrude, NewPolysCarryTheFaceRecordAndItsTextureCoordinatesByPosition) {
    auto m = NewModel();
    Selection sel;
    m->CreatePoly(sel, 3, 0, 0, 0);
    sel.SelectAll(*m, false);
    RecomputeAndAsk(*m);
    Poly& p = m->polys[0];
    p.colour = 0x00FF00;
    p.texture = -1;
    p.surface = 4;
    // Filled beyond the triangle's three corners on purpose: a side wall has four, so its last
    // pair comes from entry 3, which the face itself does not use.
    for (int k = 0; k < kMaxPolyVerts; ++k) p.u[k] = float(k), p.v[k] = float(10 + k);
    // Slot 1 lies past polyCount and becomes the first wall. If Extrude left old contents there,
    // u[3] would read 99 below instead of 3.
    m->polys[1].u[3] = 99;  // stale scratch
    sel.SelectPoly(*m, 0, true);
    m->Extrude(sel, ExtrudeKind::Extrude, 5);
    for (int q = 1; q <= 3; ++q) {
        const Poly& side = m->polys[q];
        EXPECT_EQ(side.colour, 0x00FF00u);
        EXPECT_EQ(side.surface, 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(side.u[k], float(k)) << q;
        EXPECT_EQ(side.v[3], 13.0f);
    }
}

TEST(Extrude, WithoutSelectedPolysNothingChanges) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 1, 1, 1, 0, 0, 0);
    sel.SelectAll(*m, false);
    // A selected vertex alone must not count as something to extrude.
    sel.SelectVertex(*m, 0, true);
    const State before = Capture(*m, sel);
    for (ExtrudeKind k : {ExtrudeKind::Extrude, ExtrudeKind::Bevel, ExtrudeKind::Stud}) m->Extrude(sel, k, 10);
    EXPECT_EQ(Capture(*m, sel), before);
}

TEST(Extrude, ANewVertexPastTheLargestFloatRefusesTheWholeOperationFirst) {
    // A cube whose top lies near the largest float: every kind that would
    // put a new vertex past it changes nothing and says so.
    struct Case {
        ExtrudeKind kind;
        const char* what;
    };
    for (const Case& c : {Case{ExtrudeKind::Extrude, "Extrusion"}, Case{ExtrudeKind::Bevel, "Bevel"},
                          Case{ExtrudeKind::Stud, "Stud"}}) {
        SCOPED_TRACE(c.what);
        Selection sel;
        auto m = NewModel();
        m->CreateCube(sel, 64, 64, 64, 0, 0, 3e38);
        sel.SelectAll(*m, false);
        RecomputeAndAsk(*m);
        sel.SelectPoly(*m, 0, true);
        sel.SelectPoly(*m, 1, true);  // another face, which alone would fit
        const State before = Capture(*m, sel);
        HeadlessMessages boxes;
        // The top lies at about 3e38 and the largest float is about 3.4e38, so a step of 1e38
        // would reach 4e38. The snapshot below proves that face 1 was not extruded on its own
        // either.
        const Outcome refused = m->Extrude(sel, c.kind, 1e38);
        EXPECT_EQ(refused.message, MessageId::CoordinatesTooLarge);
        EXPECT_EQ(Shown(refused), 0);
        EXPECT_EQ(Capture(*m, sel), before);
        // Exactly one box is expected, raised by Shown and not by Extrude, which only returns the
        // outcome.
        EXPECT_EQ(Texts(boxes), (std::vector<std::string>{std::string("Quarn: ") + c.what +
                                                          " would give coordinates too large to hold"}));
        // Within range the same faces grow as ever.
        EXPECT_EQ(Shown(m->Extrude(sel, c.kind, 1e37)), 1);
        // A step of 1e37 ends near 3.1e38, still below the limit.
        EXPECT_EQ(m->verts.NonFiniteCount(), 0);
    }
}
