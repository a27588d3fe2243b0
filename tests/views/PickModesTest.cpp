// Picking in Edge and Face mode, the preference that makes a click replace
// the selection, and the selected edges drawn in the panes.

#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "document/UnusedVerts.h"

namespace {

class PickModes : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = MakeView(ViewKind::Top, host);
        // Two quads side by side on the Top pane's pixels: corners 0-1-4-3
        // and 1-2-5-4, 50 pixels a side, from (200, 200) up and right.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                AddVertex(static_cast<float>(200 + 50 * col - 250), static_cast<float>(160 - (200 - 50 * row)), 0);
        AddPoly({0, 1, 4, 3});
        AddPoly({1, 2, 5, 4});
        RecomputeAndAsk(doc.model);
    }
    void Mode(SelectionMode mode) { session.selection.SetMode(doc.model, Edges(), mode); }
    const EdgeIndex& Edges() {
        session.edges.Refresh(doc.model);
        return session.edges;
    }
    void Click(int x, int y, unsigned flags = 0) {
        view->OnLButtonDown(x, y, flags | MouseFlag::Left);
        view->OnLButtonUp(x, y, flags);
    }
    void Drag(const std::vector<PixelPoint>& path, unsigned flags = 0) {
        view->OnLButtonDown(path[0].x, path[0].y, flags | MouseFlag::Left);
        for (size_t i = 1; i < path.size(); ++i) view->OnMouseMove(path[i].x, path[i].y, flags | MouseFlag::Left);
        view->OnLButtonUp(path.back().x, path.back().y, flags);
    }
    std::vector<MeshEdge> Picked() const { return session.selection.Edges(); }

    RecordingPaneHost host{500, 320};
    std::unique_ptr<ModelView> view;
};

MeshEdge E(int32_t a, int32_t b) { return MeshEdge::Of(a, b); }

}  // namespace

TEST_F(PickModes, EdgeModeClickTakesTheNearestEdgeWithinAFewPixels) {
    Mode(SelectionMode::Edge);
    // 3 pixels above the bottom edge 0-1 and 20 from every other.
    Click(225, 197);
    EXPECT_EQ(Picked(), std::vector<MeshEdge>({E(0, 1)}));
    EXPECT_EQ(session.selection.Vertices(), std::vector<int32_t>({0, 1}));
    // Nearer the shared edge 1-4 than the bottom one.
    Click(252, 190);
    EXPECT_EQ(Picked(), std::vector<MeshEdge>({E(0, 1), E(1, 4)}));
    // Too far from any edge: nothing changes.
    Click(225, 180);
    EXPECT_EQ(Picked().size(), 2u);
    // Ctrl takes the edge off; vertex 1 stays for the edge that keeps it.
    Click(225, 199, MouseFlag::Ctrl);
    EXPECT_EQ(Picked(), std::vector<MeshEdge>({E(1, 4)}));
    EXPECT_EQ(session.selection.Vertices(), std::vector<int32_t>({1, 4}));
}

TEST_F(PickModes, EdgeModeLassoTakesTheEdgesWithBothEndsInside) {
    Mode(SelectionMode::Edge);
    // Around the left quad's corners only.
    Drag({{190, 210}, {260, 210}, {260, 140}, {190, 140}});
    EXPECT_EQ(Picked(), std::vector<MeshEdge>({E(0, 1), E(0, 3), E(1, 4), E(3, 4)}));
    EXPECT_EQ(session.selection.Polys(), std::vector<int32_t>({0}));
    // Hidden polys offer no edge of their own.
    doc.model.polys[1].state |= PolyState::Hidden;
    Drag({{190, 210}, {310, 210}, {310, 140}, {190, 140}});
    EXPECT_EQ(Picked().size(), 4u);
}

TEST_F(PickModes, FaceModeLassoTakesThePolysItHoldsWhole) {
    Mode(SelectionMode::Face);
    Drag({{240, 210}, {310, 210}, {310, 140}, {240, 140}});
    EXPECT_EQ(session.selection.Polys(), std::vector<int32_t>({1}));
    EXPECT_EQ(session.selection.VertexCount(), 4);
    // A click picks the poly under it; a Ctrl-click drops it and keeps the
    // corners the other poly still has.
    Click(225, 175);
    EXPECT_EQ(session.selection.PolyCount(), 2);
    Click(280, 175, MouseFlag::Ctrl);
    EXPECT_EQ(session.selection.Polys(), std::vector<int32_t>({0}));
    EXPECT_EQ(session.selection.VertexCount(), 4);
    EXPECT_TRUE(doc.model.verts.selected[1] && doc.model.verts.selected[4]);
}

TEST_F(PickModes, WithThePreferenceAClickReplacesAndShiftAdds) {
    struct Case {
        unsigned flags;
        bool replaces;
        int expect;  // polys selected after clicking the right quad with the left one selected
    };
    for (const Case c : {Case{0, false, 2}, Case{0, true, 1}, Case{MouseFlag::Shift, true, 2}}) {
        session.view.clickReplaces = c.replaces ? 1 : 0;  // as ApplyPreferences puts it in force
        session.selection.SelectAll(doc.model, false);
        Click(225, 175);
        Click(280, 175, c.flags);
        EXPECT_EQ(session.selection.PolyCount(), c.expect) << c.flags << " " << c.replaces;
    }
    // A plain click on nothing empties the selection.
    Click(20, 20);
    EXPECT_EQ(session.selection.VertexCount(), 0);
}

TEST_F(PickModes, SelectedEdgesDrawInEveryPaneOverTheWire) {
    const ColorRef edge = Rgb(255, 140, 0);
    auto persp = MakePerspective(host);
    for (ModelView* pane : {view.get(), static_cast<ModelView*>(persp.get())}) {
        PanePicture picture;
        Paint(*pane, picture);
        int before = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 500; ++x) before += picture.At(x, y) == edge;
        EXPECT_EQ(before, 0);
    }
    Mode(SelectionMode::Edge);
    session.selection.SelectEdge(doc.model, E(0, 1), true);
    PanePicture picture;
    Paint(*view, picture);
    // Two pixels wide along the bottom edge.
    EXPECT_EQ(picture.At(225, 200), edge);
    EXPECT_EQ(picture.At(225, 201), edge);
    EXPECT_NE(picture.At(225, 150), edge);
    Paint(*persp, picture);
    int drawn = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 500; ++x) drawn += picture.At(x, y) == edge;
    EXPECT_GT(drawn, 0);
}
