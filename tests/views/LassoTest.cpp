/*
 * Checks selection with the mouse in Select mode: a press and release on one spot picks polys,
 * while a path in between is a lasso that marks vertices. Clicks and lassos add to the selection,
 * and with Ctrl they take away. Each test places vertices by pixel through VertexAtPixel, builds
 * polys and recomputes the model before sending events. The results are read both from the
 * selection's counts and from the marks in the model, since the two can differ. The last test
 * exercises the point buffer alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "views/tools/LassoPath.h"
#include "document/UnusedVerts.h"

namespace {

class Lasso : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = MakeView(ViewKind::Top, host);
    }
    // Model point of a Top pane pixel at zoom 100.
    int VertexAtPixel(int x, int y) { return AddVertex(static_cast<float>(x - 250), static_cast<float>(160 - y), 0); }

    void Click(int x, int y, unsigned flags = 0) {
        view->OnLButtonDown(x, y, flags | MouseFlag::Left);
        view->OnLButtonUp(x, y, flags);
    }
    // The first point is the press and the last is both the final move and the release, so the
    // path needs at least one point. The lasso closes itself, so callers don't repeat the first
    // point.
    void Drag(const std::vector<PixelPoint>& path, unsigned flags = 0) {
        view->OnLButtonDown(path[0].x, path[0].y, flags | MouseFlag::Left);
        for (size_t i = 1; i < path.size(); ++i) view->OnMouseMove(path[i].x, path[i].y, flags | MouseFlag::Left);
        view->OnLButtonUp(path.back().x, path.back().y, flags);
    }
    bool Marked(int v) const { return doc.model.verts.selected[v] != 0; }

    RecordingPaneHost host{500, 320};
    std::unique_ptr<ModelView> view;
};

TEST_F(Lasso, ClickReachesEveryPolyUnderThePoint) {
    const int a = VertexAtPixel(200, 200), b = VertexAtPixel(300, 200), c = VertexAtPixel(250, 100);
    const int d = VertexAtPixel(200, 120), e = VertexAtPixel(300, 120), f = VertexAtPixel(250, 220);
    const int g = VertexAtPixel(400, 250), h = VertexAtPixel(450, 250);
    AddPoly({a, b, c});
    AddPoly({d, f, e});
    AddPoly({c, g, h});  // shares c with the first
    RecomputeAndAsk(doc.model);

    Click(250, 160);
    EXPECT_EQ(session.selection.PolyCount(), 2);
    // The two triangles share no corner, so both being hit gives six vertices. The third poly lies
    // away from the click.
    EXPECT_EQ(session.selection.VertexCount(), 6);
    for (int v : {a, b, c, d, e, f}) EXPECT_TRUE(Marked(v));

    // Ctrl-click deselects both and all their vertices, the shared one too;
    // the third poly keeps its mark.
    session.selection.SelectPoly(doc.model, 2, true);
    Click(250, 160, MouseFlag::Ctrl);
    EXPECT_EQ(session.selection.PolyCount(), 1);
    EXPECT_EQ(session.selection.VertexCount(), 0);
    EXPECT_FALSE(Marked(c));
    EXPECT_EQ(doc.model.polys[2].selected, 1);

    // A click over empty space changes nothing.
    Click(20, 20);
    EXPECT_EQ(session.selection.PolyCount(), 1);
    EXPECT_EQ(doc.model.polys[0].selected, 0);
}

TEST_F(Lasso, PolysFollowAllTheirVertexMarks) {
    const int a = VertexAtPixel(250, 160), b = VertexAtPixel(290, 160), c = VertexAtPixel(290, 120),
              d = VertexAtPixel(250, 120);
    AddPoly({a, b, c, d});
    RecomputeAndAsk(doc.model);
    // Around three corners, leaving (290, 120) out.
    Drag({{240, 170}, {300, 170}, {300, 150}, {260, 110}, {240, 110}});
    EXPECT_TRUE(Marked(a) && Marked(b) && Marked(d));
    EXPECT_FALSE(Marked(c));
    // Three marked corners out of four are not enough: a poly is selected only once all its
    // vertices are.
    EXPECT_EQ(session.selection.PolyCount(), 0);
    EXPECT_EQ(doc.model.polys[0].selected, 0);
    EXPECT_FALSE(session.lasso.Active());

    // A second lasso around the fourth marks the quad too.
    Drag({{280, 110}, {300, 110}, {300, 130}, {280, 130}});
    EXPECT_TRUE(Marked(c));
    EXPECT_EQ(session.selection.PolyCount(), 1);
    EXPECT_EQ(session.selection.VertexCount(), 4);

    // A Ctrl-lasso around one corner drops it and, with it, the quad.
    Drag({{280, 110}, {300, 110}, {300, 130}, {280, 130}}, MouseFlag::Ctrl);
    EXPECT_FALSE(Marked(c));
    // Only the circled corner loses its mark; the other three stay selected although the quad no
    // longer is.
    EXPECT_EQ(session.selection.VertexCount(), 3);
    EXPECT_EQ(session.selection.PolyCount(), 0);
}

TEST_F(Lasso, HiddenAndLockedGeometryIsLeftAlone) {
    const int a = VertexAtPixel(250, 160), b = VertexAtPixel(270, 160), c = VertexAtPixel(260, 140);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    doc.model.verts.flags[b] |= VertexFlag::Hidden;
    doc.model.verts.flags[c] |= VertexFlag::Locked;
    // The path surrounds all three vertices, so only their flags can keep b and c out.
    Drag({{230, 130}, {290, 130}, {290, 170}, {230, 170}});
    EXPECT_TRUE(Marked(a));
    EXPECT_FALSE(Marked(b));
    EXPECT_FALSE(Marked(c));

    // A hidden poly keeps its mark and stays off the list; a click ignores it.
    doc.model.polys[0].state |= PolyState::Hidden;
    // The mark is set directly, bypassing the selection list, so that mark and list disagree from
    // the start.
    doc.model.polys[0].selected = 1;
    Drag({{230, 130}, {290, 130}, {290, 170}, {230, 170}});
    EXPECT_EQ(doc.model.polys[0].selected, 1);
    EXPECT_EQ(session.selection.PolyCount(), 0);
    // This point is inside the triangle, which spans x 252.5 to 267.5 at y 155, so the click
    // misses only because the poly is hidden.
    Click(258, 155);
    EXPECT_EQ(session.selection.PolyCount(), 0);
}

TEST_F(Lasso, TwoPointsEncloseNothing) {
    const int a = VertexAtPixel(250, 160), b = VertexAtPixel(260, 160), c = VertexAtPixel(255, 150);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    // The rectangle between these two points covers all three vertices, so a box selection would
    // have taken them; a lasso of two points has no area.
    Drag({{240, 150}, {270, 170}});
    EXPECT_EQ(session.selection.VertexCount(), 0);
    EXPECT_EQ(session.selection.PolyCount(), 0);
}

TEST_F(Lasso, DrawnOntoThePaneWhileMoving) {
    PanePicture picture;
    Paint(*view, picture);
    view->SetPaintTarget(&picture.GetCanvas());
    view->OnLButtonDown(100, 100, MouseFlag::Left);
    view->OnMouseMove(140, 100, MouseFlag::Left);
    const ColorRef lasso = Rgb(40, 240, 240);
    // Read before any repaint: the move itself draws the new stretch onto the paint target. (120,
    // 100) is halfway along it.
    EXPECT_EQ(picture.At(120, 100), lasso);
    // A repaint in the middle keeps it; after the release it is gone.
    Paint(*view, picture);
    EXPECT_EQ(picture.At(120, 100), lasso);
    view->OnLButtonUp(140, 100, 0);
    Paint(*view, picture);
    EXPECT_NE(picture.At(120, 100), lasso);
}

TEST_F(Lasso, PerspectivePaneClicksThroughItsProjection) {
    const int a = AddVertex(-50, 0, -50), b = AddVertex(50, 0, -50), c = AddVertex(50, 0, 50), d = AddVertex(-50, 0, 50);
    AddPoly({a, b, c, d});
    RecomputeAndAsk(doc.model);
    auto persp = MakePerspective(host);
    persp->OnLButtonDown(249, 159, MouseFlag::Left);
    persp->OnLButtonUp(249, 159, 0);
    EXPECT_EQ(session.selection.PolyCount(), 1);
    EXPECT_EQ(session.selection.VertexCount(), 4);
}

TEST(LassoPath, KeepsTheFirst8192Points) {
    LassoPath lasso;
    lasso.Begin(-1);
    for (int i = 0; i < 9000; ++i) lasso.Add(i, -i);
    EXPECT_TRUE(lasso.Active());
    EXPECT_EQ(lasso.Sign(), -1);
    ASSERT_EQ(lasso.Count(), LassoPath::kMaxPoints);
    // The last kept point is number 8191, so points beyond the limit are dropped and do not
    // replace earlier ones.
    EXPECT_EQ(lasso.Points()[8191].x, 8191);
    lasso.Begin(1);
    EXPECT_EQ(lasso.Count(), 0);
}

}  // namespace
