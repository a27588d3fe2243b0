/*
 * Checks how a selection converts between vertex, edge and face mode, and how the vertices, edges
 * and polys it reports stay in step with the marks written into the model. Each test builds a
 * small strip, selects parts of it, has the selection follow that change, then switches mode or
 * puts a held state back and compares the results. The edge index is built from the polys, so it
 * has to be refreshed when they change before edges are judged by it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "model/EdgeIndex.h"
#include "model/ModelFixtures.h"
#include "model/Selection.h"

// GoogleTest finds PrintTo by looking in the namespace of the printed type, so this stands outside
// the unnamed namespace below; a failed edge comparison then prints as 1-4 instead of raw bytes.
void PrintTo(const MeshEdge& e, std::ostream* os) { *os << e.a << "-" << e.b; }

namespace {

// A strip of two quads, 0-1-4-3 and 1-2-5-4, and a lone vertex 6.
struct Strip {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    Selection selection;
    EdgeIndex index;

    Strip() {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) AddVert(*model, float(x), float(y), 0);
        AddVert(*model, 9, 9, 9);
        AddPoly(*model, {0, 1, 4, 3});
        AddPoly(*model, {1, 2, 5, 4});
        // Built last, because the index takes its edges from the polys added above.
        index.Build(*model);
    }
    // Sets the marks first and then lets the selection follow them, which selects a poly once its
    // corners are all marked. With 0, 1, 3, 4 and 5 marked, quad 0 is selected and quad 1 is not,
    // as it lacks 2.
    void Mark(std::initializer_list<int32_t> verts) {
        for (int32_t v : verts) selection.SelectVertex(*model, v, true);
        selection.FollowVertexMarks(*model);
    }
    // Reads the marks from the model itself, in ascending order, so a test can compare them with
    // what the selection reports.
    std::vector<int32_t> MarkedVerts() const {
        std::vector<int32_t> out;
        for (int32_t v = 0; v < model->verts.count; ++v)
            if (model->verts.selected[v]) out.push_back(v);
        return out;
    }
};

using Edges = std::vector<MeshEdge>;
MeshEdge E(int32_t a, int32_t b) { return MeshEdge::Of(a, b); }

}  // namespace

TEST(SelectionModes, VerticesGiveTheEdgesAndFacesTheyCloseAndEdgesGiveBackTheirEnds) {
    Strip s;
    s.Mark({0, 1, 3, 4, 5, 6});
    ASSERT_EQ(s.selection.Polys(), std::vector<int32_t>({0}));
    // An edge is taken when both its ends are marked, whether or not a face on it is selected: 4-5
    // comes in although quad 1 is open, while 1-2 and 2-5 stay out for want of 2.
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    // Edges in edge order; the lone vertex 6 closes nothing and drops out.
    EXPECT_EQ(s.selection.Edges(), Edges({E(0, 1), E(0, 3), E(1, 4), E(3, 4), E(4, 5)}));
    EXPECT_EQ(s.MarkedVerts(), std::vector<int32_t>({0, 1, 3, 4, 5}));
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({0}));

    // Leaving Edge mode empties the edge list but keeps the marks and faces; vertex 6, dropped on
    // the way in, does not return.
    s.selection.SetMode(*s.model, s.index, SelectionMode::Vertex);
    EXPECT_EQ(s.selection.EdgeCount(), 0);
    EXPECT_EQ(s.MarkedVerts(), std::vector<int32_t>({0, 1, 3, 4, 5}));
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({0}));
}

TEST(SelectionModes, FacesAndEdgesConvertIntoEachOther) {
    Strip s;
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    // Three edges of quad 1 close no face: Face mode keeps nothing.
    for (MeshEdge e : {E(1, 2), E(2, 5), E(4, 5)}) s.selection.SelectEdge(*s.model, e, true);
    // The three edges already touch all four corners of quad 1, so this shows that a face is
    // closed by its edges here and not by its marked vertices.
    s.selection.FollowEdges(*s.model, s.index);
    EXPECT_EQ(s.selection.PolyCount(), 0);
    s.selection.SelectEdge(*s.model, E(1, 4), true);
    s.selection.FollowEdges(*s.model, s.index);
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({1}));

    s.selection.SetMode(*s.model, s.index, SelectionMode::Face);
    EXPECT_EQ(s.selection.EdgeCount(), 0);
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({1}));
    EXPECT_EQ(s.MarkedVerts(), std::vector<int32_t>({1, 2, 4, 5}));

    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    // The edge list was emptied by Face mode, so these are made afresh from the face, in the order
    // of its corners 1, 2, 5, 4, unlike the sorted order that vertex marks give.
    EXPECT_EQ(s.selection.Edges(), Edges({E(1, 2), E(2, 5), E(4, 5), E(1, 4)}));
}

TEST(SelectionModes, VerticesBecomeTheFacesTheyCloseWithTheirCorners) {
    Strip s;
    s.Mark({0, 1, 3, 4, 2});
    s.selection.SetMode(*s.model, s.index, SelectionMode::Face);
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({0}));
    EXPECT_EQ(s.MarkedVerts(), std::vector<int32_t>({0, 1, 3, 4}));
}

TEST(SelectionModes, TakingAnEdgeOffUnmarksOnlyTheEndsNoOtherEdgeKeeps) {
    Strip s;
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    s.selection.SelectEdge(*s.model, E(0, 1), true);
    s.selection.SelectEdge(*s.model, E(1, 2), true);
    s.selection.SelectEdge(*s.model, E(0, 1), false);
    // Vertex 0 was held by 0-1 alone and loses its mark, while 1 keeps its own through 1-2.
    s.selection.FollowEdges(*s.model, s.index);
    EXPECT_EQ(s.MarkedVerts(), std::vector<int32_t>({1, 2}));
    EXPECT_EQ(s.selection.Vertices(), std::vector<int32_t>({1, 2}));
    // Pairs that are no edge pair of distinct vertices are refused.
    s.selection.SelectEdge(*s.model, MeshEdge{.a = 3, .b = 3}, true);
    s.selection.SelectEdge(*s.model, MeshEdge{.a = 3, .b = 70000}, true);
    EXPECT_EQ(s.selection.EdgeCount(), 1);
}

TEST(SelectionModes, HiddenPolysGiveNoEdgesAndKeepTheirMarks) {
    Strip s;
    s.model->polys[1].state = PolyState::Hidden;
    s.model->polys[1].selected = 1;
    s.Mark({0, 1, 2, 3, 4, 5});
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    // 1-4 borders the visible quad, so it stays; 1-2, 2-5 and 4-5 do not.
    EXPECT_EQ(s.selection.Edges(), Edges({E(0, 1), E(0, 3), E(1, 4), E(3, 4)}));
    EXPECT_EQ(s.model->polys[1].selected, 1);
    // The hidden quad still carries its mark in the model, yet the selection does not list it.
    EXPECT_EQ(s.selection.Polys(), std::vector<int32_t>({0}));
}

TEST(SelectionModes, EdgesOutliveAPutBackAndDropWhenGone) {
    Strip s;
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    s.selection.SelectEdge(*s.model, E(2, 5), true);
    s.selection.SelectEdge(*s.model, E(0, 1), true);
    s.selection.FollowEdges(*s.model, s.index);
    // Both lists are copies, so they outlast the Clear() that follows.
    const Edges held = s.selection.Edges();
    const std::vector<int32_t> verts = s.selection.Vertices();
    s.selection.Clear();
    s.selection.PutBack(*s.model, verts, {}, held, SelectionMode::Edge);
    EXPECT_EQ(s.selection.Edges(), held);
    // Lists held in Vertex mode come back as the edges their marks close.
    s.selection.Clear();
    // The mode passed here tells how the lists were held; the selection stays in Edge mode. Edge
    // 1-2 was not among the held ones but appears now, since both its ends are marked.
    s.selection.PutBack(*s.model, verts, {}, {}, SelectionMode::Vertex);
    EXPECT_EQ(s.selection.Mode(), SelectionMode::Edge);
    EXPECT_EQ(s.selection.Edges(), Edges({E(0, 1), E(1, 2), E(2, 5)}));
    // Once the quad is gone, so are the edges only it had.
    s.model->polyCount = 1;
    // DropMissingEdges sees the index and not the model, so the index must learn of the lost quad
    // first.
    s.index.Refresh(*s.model);
    s.selection.DropMissingEdges(s.index);
    EXPECT_EQ(s.selection.Edges(), Edges({E(0, 1)}));
}
