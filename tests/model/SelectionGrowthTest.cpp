#include "model/SelectionGrowth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/EdgeIndex.h"
#include "model/ModelFixtures.h"
#include "model/Selection.h"

namespace {

// A strip of three quads along x (0-1-5-4, 1-2-6-5, 2-3-7-6) facing +z,
// and apart from it a triangle 8-9-10 facing +y.
struct Scene {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    Selection selection;
    EdgeIndex index;

    Scene() {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) AddVert(*model, float(x), float(y), 0);
        AddVert(*model, 9, 0, 0);
        AddVert(*model, 9, 0, 1);
        AddVert(*model, 10, 0, 0);
        for (int32_t x = 0; x < 3; ++x) AddPoly(*model, {x, x + 1, x + 5, x + 4});
        AddPoly(*model, {8, 9, 10});
        (void)model->Recompute();
        index.Build(*model);
    }
    void Mark(std::initializer_list<int32_t> verts) {
        for (int32_t v : verts) selection.SelectVertex(*model, v, true);
        selection.FollowVertexMarks(*model);
    }
    std::vector<int32_t> Marked() const {
        std::vector<int32_t> out;
        for (int32_t v = 0; v < model->verts.count; ++v)
            if (model->verts.selected[v]) out.push_back(v);
        return out;
    }
};

using Verts = std::vector<int32_t>;

}  // namespace

TEST(SelectionGrowth, GrowAndShrinkStepThroughThePolys) {
    Scene s;
    s.Mark({0, 1, 4, 5});
    GrowSelection(*s.model, s.selection, s.index);
    EXPECT_EQ(s.Marked(), Verts({0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(s.selection.Polys(), Verts({0, 1}));
    // Shrinking takes back the step: 2 and 6 touch the last quad, which is
    // not whole; then 1 and 5, which touch the middle one.
    ShrinkSelection(*s.model, s.selection, s.index);
    EXPECT_EQ(s.Marked(), Verts({0, 1, 4, 5}));
    EXPECT_EQ(s.selection.Polys(), Verts({0}));
    ShrinkSelection(*s.model, s.selection, s.index);
    EXPECT_EQ(s.Marked(), Verts({0, 4}));
    EXPECT_EQ(s.selection.PolyCount(), 0);
}

TEST(SelectionGrowth, LinkedReachesWhatPolysJoinAndNothingElse) {
    Scene s;
    s.Mark({3});
    SelectLinked(*s.model, s.selection, s.index);
    EXPECT_EQ(s.Marked(), Verts({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s.selection.PolyCount(), 3);
}

TEST(SelectionGrowth, InEdgeModeTheEdgesFollow) {
    Scene s;
    s.selection.SetMode(*s.model, s.index, SelectionMode::Edge);
    s.selection.SelectEdge(*s.model, MeshEdge::Of(0, 4), true);
    s.selection.FollowEdges(*s.model, s.index);
    GrowSelection(*s.model, s.selection, s.index);
    EXPECT_EQ(s.selection.EdgeCount(), 4);
    EXPECT_EQ(s.selection.Polys(), Verts({0}));
    // A ring across the strip from its end edge, and the loop along it.
    s.selection.SelectAll(*s.model, false);
    s.selection.SelectEdge(*s.model, MeshEdge::Of(0, 4), true);
    SelectEdgeLoops(*s.model, s.selection, s.index, true);
    EXPECT_EQ(s.selection.Edges(), std::vector<MeshEdge>({MeshEdge::Of(0, 4), MeshEdge::Of(1, 5),
                                                          MeshEdge::Of(2, 6), MeshEdge::Of(3, 7)}));
    s.selection.SelectAll(*s.model, false);
    s.selection.SelectEdge(*s.model, MeshEdge::Of(1, 2), true);
    SelectEdgeLoops(*s.model, s.selection, s.index, false);
    EXPECT_EQ(s.selection.EdgeCount(), 3);
}

TEST(SelectionGrowth, SimilarNormalTakesThePolysWithinTheAngle) {
    Scene s;
    // Tip the last quad by 10 degrees about its edge 2-6; the middle one
    // stays flat beside the first.
    for (int32_t v : {3, 7}) s.model->verts.location[v].z = float(std::tan(10 * M_PI / 180));
    (void)s.model->Recompute();
    s.selection.SelectPoly(*s.model, 0, true);
    struct Case {
        double degrees;
        int added;
    };
    for (const Case c : {Case{5, 1}, Case{12, 2}, Case{95, 3}}) {
        s.selection.SelectAll(*s.model, false);
        s.selection.SelectPoly(*s.model, 0, true);
        for (int32_t v : {0, 1, 5, 4}) s.selection.SelectVertex(*s.model, v, true);
        EXPECT_EQ(SelectSimilarNormal(*s.model, s.selection, s.index, c.degrees), c.added) << c.degrees;
    }
    // At 95 degrees the triangle, facing +y, came too, with its corners.
    EXPECT_TRUE(s.selection.HasPoly(3));
    EXPECT_TRUE(s.model->verts.selected[8] && s.model->verts.selected[10]);
}
