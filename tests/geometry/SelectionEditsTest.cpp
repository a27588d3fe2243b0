/*
 * Checks the edits that act on a selection: flipping, mirroring, flattening, removing, deleting,
 * sealing and merging. The tests build a small model, run the edit and compare corners, positions,
 * counts and selection marks with values worked out by hand. The order in which things are
 * selected is part of the input for flattening, sealing and merging. Planes are refreshed through
 * RecomputeAndAsk before a merge or a look at normals, because both read them. The last test has
 * no hand-made answers and instead runs MergeSelection against a plain scan of the same random
 * polys.
 */
#include <gtest/gtest.h>

#include <random>

#include "GeometryFixtures.h"
#include "document/UnusedVerts.h"

using namespace geo_test;

// CreatePoly lists the corners as 3, 2, 1, 0, so one flip gives 0, 1, 2, 3 and a second restores
// them. Each u stays in its slot: vertex 3 starts with u 0 and has u 3 after the first flip.
TEST(FlipNormals, ReversesCornersButNotTextureCoordinates) {
    auto m = NewModel();
    Selection sel;
    m->CreatePoly(sel, 4, 0, 0, 0);
    for (int k = 0; k < 4; ++k) m->polys[0].u[k] = float(k);
    m->FlipNormals(sel);
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{0, 1, 2, 3}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m->polys[0].u[k], float(k));
    m->FlipNormals(sel);
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{3, 2, 1, 0}));
}

// The cube spans x 90 to 110 and must land on -110 to -90. Negating x alone would turn the faces
// inside out, so the corner order has to be reversed as well.
TEST(MirrorSelection, MirrorsInXAndKeepsFacesOutwards) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 10, 10, 10, 100, 0, 0);
    m->MirrorSelection(sel);
    HeadlessMessages boxes;
    // Planes and centroids must be rebuilt from the mirrored corners before the loop below reads
    // them.
    RecomputeAndAsk(*m);
    for (int v = 0; v < 8; ++v) EXPECT_NEAR(std::fabs(m->verts.location[v].x + 100), 10, 1e-4);
    for (int p = 0; p < 6; ++p) {
        const Poly& f = m->polys[p];
        // A normal points outwards when it agrees with the direction from the cube's new centre to
        // the face's centroid.
        EXPECT_GT(Dot(f.plane.n, Point4(f.centroid) - Point4(-100, 0, 0)), 0.0) << p;
    }
}

TEST(Flatten, TheFirstListedVertexGivesTheValue) {
    auto m = NewModel();
    Selection sel;
    for (int i = 0; i < 10; ++i) AddVertex(*m, float(i), float(-i), 0);
    m->verts.location[5].z = 3;
    m->verts.location[9].z = 7;
    m->verts.location[2].z = -1;
    // Vertex 5 is picked first, so its z of 3 wins, although 2 has the lower number and 9 the
    // larger z.
    for (int v : {5, 9, 2}) sel.SelectVertex(*m, v, true);
    m->Flatten(sel, Axis::Z);
    EXPECT_EQ(m->verts.location[5], Point(5, -5, 3));
    EXPECT_EQ(m->verts.location[9], Point(9, -9, 3));
    EXPECT_EQ(m->verts.location[2], Point(2, -2, 3));
    m->Flatten(sel, Axis::X);
    EXPECT_EQ(m->verts.location[2].x, 5);
    EXPECT_EQ(m->verts.location[2].y, -2);
}

// The triangle owns vertices 4 to 6. It moves down to poly 0 but keeps those vertex numbers,
// because the quad's four vertices stay in the model until the prompt is answered.
TEST(RemovePolys, LeavesTheVerticesForTheUnusedPrompt) {
    auto m = NewModel();
    Selection sel;
    m->CreatePoly(sel, 4, 0, 0, 0);
    m->CreatePoly(sel, 3, 0, 0, 9);
    sel.SelectAll(*m, false);
    sel.SelectPoly(*m, 0, true);
    m->RemovePolys(sel);
    EXPECT_EQ(m->polyCount, 1);
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{6, 5, 4}));
    EXPECT_EQ(m->verts.count, 7);
    EXPECT_EQ(sel.PolyCount(), 0);
    // The slot held the selected quad before, and its mark must not pass to the triangle that
    // moved in.
    EXPECT_EQ(m->polys[0].selected, 0);
    HeadlessMessages boxes;
    // The prompt is declined here; the check is on its wording and its count of 4.
    boxes.Queue(MessageAnswer::Cancel);
    RecomputeAndAsk(*m);
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"WARNING: Model: 4 unused verts found.\nPress OK to delete."}));
}

// Each cube corner belongs to three faces, so after one face goes its four corners are still used
// by others. All 8 vertices must stay, with neither an unused flag nor a selection mark left on
// them.
TEST(DeleteSelection, KeepsVerticesThatOtherFacesStillUse) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 1, 1, 1, 0, 0, 0);
    sel.SelectAll(*m, false);
    sel.SelectPoly(*m, 0, true);
    for (int32_t v : Corners(*m, 0)) sel.SelectVertex(*m, v, true);
    m->DeleteSelection(sel);
    EXPECT_EQ(m->polyCount, 5);
    EXPECT_EQ(m->verts.count, 8);
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(m->verts.flags[v] & VertexFlag::Unused, 0u);
        EXPECT_EQ(m->verts.selected[v], 0);
    }
    EXPECT_EQ(sel.VertexCount() + sel.PolyCount(), 0);

    // A lone selected triangle goes with its vertices.
    auto t = NewModel();
    Selection s2;
    t->CreatePoly(s2, 3, 0, 0, 0);
    t->DeleteSelection(s2);
    EXPECT_EQ(t->polyCount, 0);
    EXPECT_EQ(t->verts.count, 0);
}

// Four picks are tried in three orders, by pick position: 0 1 2 3, then 0 2 1 3, then 0 2 3 1.
// Picks 0, 1, 3, 2 need the third, which reads them as 0, 3, 2, 1 and follows the square's
// outline. Three picks are taken as they come.
TEST(Seal, PicksTheFlattestOfThreeCornerOrders) {
    // Corners of a square in outline order: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
    struct Case {
        const char* name;
        std::vector<int32_t> picked;
        std::vector<int32_t> poly;
    };
    const Case cases[] = {
        {"A, in outline order", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"B, diagonal first", {0, 2, 1, 3}, {0, 1, 2, 3}},
        {"C, last two swapped", {0, 1, 3, 2}, {0, 3, 2, 1}},
        {"three", {2, 0, 3}, {2, 0, 3}},
    };
    for (const Case& c : cases) {
        auto m = NewModel();
        Selection sel;
        AddVertex(*m, 0, 0, 0);
        AddVertex(*m, 1, 0, 0);
        AddVertex(*m, 1, 1, 0);
        AddVertex(*m, 0, 1, 0);
        for (int32_t v : c.picked) sel.SelectVertex(*m, v, true);
        ASSERT_EQ(Shown(m->Seal(sel)), 1) << c.name;
        ASSERT_EQ(m->polyCount, 1);
        EXPECT_EQ(Corners(*m, 0), c.poly) << c.name;
        EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0}));
        EXPECT_EQ(m->polys[0].colour, 0xFFFFFFu);
    }
}

TEST(Seal, TiesGoToTheLastOrderAndOtherCountsDoNothing) {
    auto m = NewModel();
    Selection sel;
    for (int i = 0; i < 5; ++i) AddVertex(*m, 3, 3, 3);  // all coincident: every order is as flat
    for (int v = 0; v < 4; ++v) sel.SelectVertex(*m, v, true);
    m->Seal(sel);
    // This is the third order, so a later order replaces an earlier one that is equally flat.
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{0, 2, 3, 1}));
    sel.SelectVertex(*m, 4, true);
    EXPECT_EQ(Shown(m->Seal(sel)), 0);
    // Now only two vertices are selected, too few for a poly. The count of 1 below is still the
    // poly from the first Seal.
    sel.SelectAll(*m, false);
    sel.SelectVertex(*m, 1, true);
    sel.SelectVertex(*m, 2, true);
    EXPECT_EQ(Shown(m->Seal(sel)), 0);
    EXPECT_EQ(m->polyCount, 1);
}

namespace {

// Two triangles (a, b, c) and (c, b, d) over a unit square, d lifted by `lift`.
std::unique_ptr<Model> Pair(float lift, Selection& sel) {
    auto m = NewModel();
    AddVertex(*m, 0, 0, 0);     // a
    AddVertex(*m, 1, 0, 0);     // b
    AddVertex(*m, 0, 1, 0);     // c
    AddVertex(*m, 1, 1, lift);  // d
    AddPoly(*m, {0, 1, 2});
    AddPoly(*m, {2, 1, 3});
    // Each u records where it came from, ten times the poly plus the corner, so 12 is corner 2 of
    // the second triangle.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k) m->polys[p].u[k] = float(10 * p + k);
    RecomputeAndAsk(*m);
    sel.SelectAll(*m, true);
    return m;
}

}  // namespace

// The triangles share edge 1-2, so vertex 3 goes in between those two corners. It brings its own u
// of 12, while the other three corners keep the values of the first triangle.
TEST(MergeSelection, CoplanarTrianglesBecomeAQuad) {
    Selection sel;
    auto m = Pair(0, sel);
    m->MergeSelection(sel);
    ASSERT_EQ(m->polyCount, 1);
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{0, 1, 3, 2}));
    const Poly& q = m->polys[0];
    EXPECT_EQ(std::vector<float>(q.u, q.u + 4), (std::vector<float>{0, 1, 12, 2}));
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0}));
    EXPECT_EQ(sel.VertexCount(), 4);
}

TEST(MergeSelection, FoldedPairsAndBackFacesStay) {
    {
        Selection sel;
        auto m = NewModel();
        AddVertex(*m, 0, 0, 0);
        AddVertex(*m, 1, 0, 0);
        AddVertex(*m, 0, 1, 0);
        AddVertex(*m, 0, 0, 1);
        AddPoly(*m, {0, 1, 2});  // faces +z
        AddPoly(*m, {1, 0, 3});  // faces +y: folded at 90 degrees along (0, 1)
        RecomputeAndAsk(*m);
        sel.SelectAll(*m, true);
        const State before = Capture(*m, sel);
        m->MergeSelection(sel);
        // A refused merge must leave the selection as it was, as well as the geometry.
        EXPECT_EQ(Capture(*m, sel), before);
    }
    // Two triangles on the same three corners: facing the same way, one is a duplicate and goes.
    // Swapping two corners turns the second one round, and then both must stay.
    for (bool backFace : {false, true}) {
        Selection sel;
        auto m = NewModel();
        AddVertex(*m, 0, 0, 0);
        AddVertex(*m, 1, 0, 0);
        AddVertex(*m, 0, 1, 0);
        AddPoly(*m, {0, 1, 2});
        AddPoly(*m, {0, 1, 2});
        if (backFace) std::swap(m->polys[1].verts[1], m->polys[1].verts[2]);
        RecomputeAndAsk(*m);
        sel.SelectAll(*m, true);
        m->MergeSelection(sel);
        EXPECT_EQ(m->polyCount, backFace ? 2 : 1);
    }
}

// The new vertex goes between the two corners of the shared edge. For edge {0, 2}, which closes
// the triangle, that means after the last corner, giving 0, 1, 2, 3.
TEST(MergeSelection, TheEdgeDecidesWhereTheNewCornerGoes) {
    struct Case {
        std::vector<int32_t> second;
        std::vector<int32_t> merged;
    };
    // s = (0, 1, 2) at (0,0) (2,0) (0,2); the partner brings vertex 3 across
    // one of s's edges, at a point that keeps the pair coplanar.
    const Case cases[] = {
        {{1, 0, 3}, {0, 3, 1, 2}},  // edge {0, 1}
        {{2, 1, 3}, {0, 1, 3, 2}},  // edge {1, 2}
        {{0, 2, 3}, {0, 1, 2, 3}},  // edge {0, 2}
    };
    // Entry i belongs to cases[i] and lies on the far side of that case's shared edge, so the two
    // triangles do not overlap.
    const Point partner[] = {{1, -1, 0}, {2, 2, 0}, {-1, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        Selection sel;
        auto m = NewModel();
        AddVertex(*m, 0, 0, 0);
        AddVertex(*m, 2, 0, 0);
        AddVertex(*m, 0, 2, 0);
        m->verts.Add(partner[i]);
        AddPoly(*m, {0, 1, 2});
        const int32_t p = AddPoly(*m, {});
        m->polys[p].count = 3;
        std::copy(cases[i].second.begin(), cases[i].second.end(), m->polys[p].verts);
        RecomputeAndAsk(*m);
        sel.SelectAll(*m, true);
        m->MergeSelection(sel);
        ASSERT_EQ(m->polyCount, 1) << i;
        EXPECT_EQ(Corners(*m, 0), cases[i].merged) << i;
    }
}

namespace {

// The merge walk written out as the full scan of later list positions.
void DirectMerge(Model& m, const std::vector<int32_t>& list) {
    // For unit normals the sum has length 2 when they agree and 0 when they are opposite. Above
    // 1.9 means less than about 36 degrees apart.
    const auto same = [&](int32_t a, int32_t b) {
        return (m.polys[a].plane.n + m.polys[b].plane.n).Length() > 1.9;
    };
    // The walk follows list positions, not poly numbers, because the order decides which partner a
    // poly meets first.
    for (size_t i = 0; i < list.size(); ++i) {
        Poly& s = m.polys[list[i]];
        if (s.state & PolyState::Deleted) continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            Poly& p = m.polys[list[j]];
            if ((p.state & PolyState::Deleted) || p.count != s.count) continue;
            int k = 0;
            // Counts how many corners of s the other poly also uses, wherever they stand in its
            // order.
            for (int c = 0; c < s.count; ++c) k += p.Uses(s.verts[c]) ? 1 : 0;
            // Two common corners of a triangle make a shared edge. The break comes whatever
            // MergeTriangles did with the pair, so the first such partner ends the search for s.
            if (s.count == 3 && k == 2) {
                m.MergeTriangles(list[i], list[j]);
                break;
            }
            // With all corners in common and the same facing, p is a duplicate and s survives. A
            // pair facing opposite ways falls through and the search goes on.
            if ((s.count == 3 || s.count == 4) && k == s.count && same(list[i], list[j])) {
                p.state |= PolyState::Deleted;
                break;
            }
        }
    }
    // Deleted polys are only marked during the walk, since purging earlier would shift the poly
    // numbers held in the list.
    m.Purge();
}

}  // namespace

TEST(MergeSelection, MatchesTheFullScanOnRandomSoups) {
    HeadlessMessages boxes;  // grid vertices that no poly uses are purged by the prompt's OK
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        auto a = NewModel();
        // A small grid of vertices, gently warped, and triangles and quads
        // over random neighbours, some repeated or reversed.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) AddVertex(*a, float(x), float(y), float(rng() % 3) * 0.1f);
        // Stops at 4 so that the cell's right and upper neighbours stay on the 6 by 6 grid: x = 4,
        // y = 4 gives c11 = 28 + 7 = 35, the last vertex.
        std::uniform_int_distribution<int> cell(0, 4);
        for (int p = 0; p < 60; ++p) {
            const int x = cell(rng), y = cell(rng);
            const int32_t c00 = y * 6 + x, c10 = c00 + 1, c01 = c00 + 6, c11 = c00 + 7;
            // The first two shapes are the halves of one cell and can merge into a quad, the third
            // is cut along the other diagonal, and the default is the first one reversed, which
            // makes back faces.
            switch (rng() % 5) {
                case 0: AddPoly(*a, {c00, c10, c11}); break;
                case 1: AddPoly(*a, {c00, c11, c01}); break;
                case 2: AddPoly(*a, {c10, c11, c01}); break;
                case 3: AddPoly(*a, {c00, c10, c11, c01}); break;
                default: AddPoly(*a, {c11, c10, c00}); break;
            }
        }
        // This has to come before the list and the copy, so that both models start from the same
        // numbering.
        RecomputeAndAsk(*a);
        std::vector<int32_t> list(static_cast<size_t>(a->polyCount));
        for (int32_t i = 0; i < a->polyCount; ++i) list[i] = i;
        // Shuffling makes the selection order differ from the poly numbers, so a merge that walked
        // by number would be caught.
        std::shuffle(list.begin(), list.end(), rng);

        auto b = NewModel();
        b->CopyFrom(*a);
        Selection sel;
        // Selecting in list order gives MergeSelection the same walk that DirectMerge takes.
        for (int32_t p : list) sel.SelectPoly(*a, p, true);
        a->MergeSelection(sel);
        DirectMerge(*b, list);
        // The counts must agree before the next loop, which indexes b's polys by a's count.
        ASSERT_EQ(a->polyCount, b->polyCount) << seed;
        for (int32_t p = 0; p < a->polyCount; ++p) ASSERT_EQ(Corners(*a, p), Corners(*b, p)) << seed;
        EXPECT_EQ(sel.PolyCount(), a->polyCount);  // rebuilt from the marks that moved with the polys
    }
}
