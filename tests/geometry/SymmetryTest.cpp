#include <gtest/gtest.h>

#include <vector>

#include "GeometryFixtures.h"
#include "geometry/MirrorSelection.h"
#include "geometry/Symmetry.h"
#include "model/EdgeIndex.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "model/VertexSet.h"

namespace {

struct Fixture {
    VertexSet verts;
    int Add(float x, float y, float z, bool marked) {
        const int v = verts.Add(Point(x, y, z));
        verts.selected[v] = marked ? 1 : 0;
        return v;
    }
};

}  // namespace

TEST(Symmetry, CounterpartsFollowMirroredAndTheSeamStaysOnThePlane) {
    Fixture f;
    const int a = f.Add(2, 1, 0, true), a2 = f.Add(-2, 1, 0, false);
    const int b = f.Add(3, 0, 1, true), b2 = f.Add(-3.0004f, 0.0003f, 1, false);  // within the tolerance
    const int seam = f.Add(0.0005f, 5, 0, true);
    const int both = f.Add(4, 4, 4, true), both2 = f.Add(-4, 4, 4, true);  // both sides marked: no pair
    const int lone = f.Add(5, 0, 0, true);
    const int far = f.Add(-5.01f, 0, 0, false);  // beyond the tolerance of lone's image
    const int unmarkedSeam = f.Add(0, 9, 9, false);
    MirrorPairs pairs;
    pairs.Find(f.verts);
    EXPECT_EQ(pairs.Leaders(), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(pairs.Followers(), (std::vector<int32_t>{a2, b2}));
    EXPECT_EQ(pairs.Seam(), std::vector<int32_t>{seam});

    // The edit moves the marked vertices; Apply brings the rest along.
    for (const int v : {a, b, seam, both, lone}) f.verts.location[v] = Point(f.verts.location[v].x + 1, 7, 8);
    pairs.Apply(f.verts);
    EXPECT_EQ(f.verts.location[a2], Point(-3, 7, 8));
    EXPECT_EQ(f.verts.location[b2], Point(-4, 7, 8));
    EXPECT_EQ(f.verts.location[seam], Point(0, 7, 8));
    EXPECT_EQ(f.verts.location[both2], Point(-4, 4, 4));
    EXPECT_EQ(f.verts.location[far], Point(-5.01f, 0, 0));
    EXPECT_EQ(f.verts.location[unmarkedSeam], Point(0, 9, 9));
}

TEST(Symmetry, OneFollowerALeaderAndNothingForFarOrUnmarkedSets) {
    Fixture f;
    // Two marked vertices at one place claim one counterpart: the first wins.
    const int a = f.Add(1, 1, 1, true);
    f.Add(1, 1, 1, true);
    const int a2 = f.Add(-1, 1, 1, false);
    // Coordinates too large to have a cell are left alone.
    f.Add(3e38f, 0, 0, true);
    f.Add(-3e38f, 0, 0, false);
    MirrorPairs pairs;
    pairs.Find(f.verts);
    EXPECT_EQ(pairs.Leaders(), std::vector<int32_t>{a});
    EXPECT_EQ(pairs.Followers(), std::vector<int32_t>{a2});

    Fixture none;
    none.Add(1, 0, 0, false);
    none.Add(-1, 0, 0, false);
    pairs.Find(none.verts);
    EXPECT_TRUE(pairs.Followers().empty());
    EXPECT_TRUE(pairs.Seam().empty());
}

TEST(Symmetry, ATopologyEditTakesInTheMirrorImagesOfTheSelection) {
    using namespace geo_test;
    // A strip of three quads across x = 0: left (-2..-1), middle (-1..1)
    // and right (1..2), and a lone triangle on the right with no image.
    auto m = NewModel();
    const int32_t l2 = AddVertex(*m, -2, 0, 0), l1 = AddVertex(*m, -1, 0, 0), r1 = AddVertex(*m, 1, 0, 0),
                  r2 = AddVertex(*m, 2, 0, 0);
    const int32_t L2 = AddVertex(*m, -2, 1, 0), L1 = AddVertex(*m, -1, 1, 0), R1 = AddVertex(*m, 1, 1, 0),
                  R2 = AddVertex(*m, 2, 1, 0);
    const int32_t left = AddPoly(*m, {l2, l1, L1, L2}), middle = AddPoly(*m, {l1, r1, R1, L1}),
                  right = AddPoly(*m, {r1, r2, R2, R1});
    const int32_t t = AddVertex(*m, 5, 5, 5);
    const int32_t lone = AddPoly(*m, {r2, t, R2});
    Selection selection;
    for (const int32_t v : {r1, r2, R1, R2, t}) selection.SelectVertex(*m, v, true);
    selection.SelectPoly(*m, right, true);
    selection.SelectPoly(*m, lone, true);

    selection.SelectEdge(*m, MeshEdge::Of(r1, r2), true);
    selection.SelectEdge(*m, MeshEdge::Of(r2, t), true);  // its image is no edge
    EdgeIndex edges;
    edges.Refresh(*m);

    // Four vertices, the bottom edge of the left quad and the left quad.
    EXPECT_EQ(SelectMirrorImages(*m, selection, edges), 6);
    EXPECT_TRUE(selection.EdgeList().Contains(MeshEdge::Of(l1, l2)));
    EXPECT_EQ(selection.EdgeCount(), 3);
    for (const int32_t v : {l2, l1, L1, L2}) EXPECT_TRUE(m->verts.selected[v]) << v;
    EXPECT_TRUE(m->polys[left].selected);
    // Every corner of the middle quad is marked now, but it is nobody's image.
    EXPECT_FALSE(m->polys[middle].selected);
    // Taken in once: a second call adds nothing.
    EXPECT_EQ(SelectMirrorImages(*m, selection, edges), 0);
}
