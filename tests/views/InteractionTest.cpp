/*
 * Drives panes with synthetic mouse and key events and checks the results: vertex positions, undo
 * steps, edit mode, mouse capture and status text. A test usually builds its selection with
 * SelectedPoints, sets an edit mode, then presses, moves and releases in that order. The press
 * fixes the anchor and, for scaling, the pivot; the moves change the model, and the release takes
 * the undo step and returns to Select. In the 500 x 320 host the model origin starts at pixel
 * (250, 160), and at zoom 100 one pixel is one model unit, with model y growing upward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ViewFixture.h"
#include "document/UnusedVerts.h"

namespace {

class Interaction : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = MakeView(ViewKind::Top, host);
    }
    // Vertices at the given points, all used by one poly so that Recompute
    // keeps them, all selected.
    void SelectedPoints(std::initializer_list<Point> points) {
        std::vector<int> ids;
        for (const Point& p : points) ids.push_back(AddVertex(p.x, p.y, p.z));
        Poly& poly = doc.model.polys[doc.model.polyCount++];
        poly.Reset();
        for (int v : ids) poly.verts[poly.count++] = v;
        // The order matters: the poly must already hold the ids when this runs, and the selection
        // is made last, on vertices that have survived it.
        RecomputeAndAsk(doc.model);
        for (int v : ids) session.selection.SelectVertex(doc.model, v, true);
    }
    const Point& At(int v) const { return doc.model.verts.location[v]; }

    // Members are destroyed in reverse order, so the host, declared first, outlives the view that
    // reports to it.
    RecordingPaneHost host{500, 320};
    std::unique_ptr<ModelView> view;
};

TEST_F(Interaction, DragMovesInWholeGridSteps) {
    for (const int zoom : {100, 200}) {
        // Each zoom needs an empty model so that vertex 0 is again the first point. The selection
        // lives in the session, not in the document, and is cleared separately.
        doc.OnNewDocument();
        session.selection.Clear();
        SetZoomPercent(session.view, zoom);
        SelectedPoints({Point(0, 0, 0), Point(1, 1, 0), Point(0, 1, 0)});
        // One grid step is 4 pixels at both zooms, which is 4 model units at 100 percent and 2 at
        // 200.
        const float unit = zoom == 100 ? 4.0f : 2.0f;
        view->DragVertsCommand();
        ASSERT_EQ(view->GetEditMode(), EditMode::DragVerts);
        view->OnLButtonDown(251, 161, MouseFlag::Left);
        // The anchor is the press rounded to the 4 pixel grid, 251 to 252 and 161 to 160, so
        // offsets between snapped points are whole steps.
        EXPECT_EQ(view->Anchor(), (PixelPoint{252, 160}));
        view->OnMouseMove(257, 158, MouseFlag::Left);  // snaps to (256, 160)
        EXPECT_EQ(At(0), Point(unit, 0, 0));
        // From the anchor (252, 160) this is 12 pixels right and 8 up: three steps in x and two in
        // y, counted from the press and not from the previous move.
        view->OnMouseMove(262, 153, MouseFlag::Left);  // (264, 152)
        EXPECT_EQ(At(0), Point(3 * unit, 2 * unit, 0));
        // Read after the moves and just before the release, so the extra step can only come from
        // the release.
        const int position = doc.UndoPosition();
        view->OnLButtonUp(262, 153, 0);
        EXPECT_EQ(doc.UndoPosition(), position + 1);
        EXPECT_EQ(doc.UndoLabel(), "Drag Verts");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(view->GetEditMode(), EditMode::Select);
        EXPECT_FALSE(host.mouseCaptured);
    }
}

TEST_F(Interaction, ScaleAboutThePivot) {
    SelectedPoints({Point(-10, 0, 0), Point(10, 0, 4), Point(0, 6, -4)});
    // Pivot (0, 2, 0); moving 32 pixels up scales by 1.5, 64 down by 0.
    view->ToggleEditMode(EditMode::ScaleVerts);
    view->OnLButtonDown(250, 160, MouseFlag::Left);
    // The pivot is the mean of the vertices: y is (0 + 0 + 6) / 3 = 2, where the middle of the
    // bounding box would give 3.
    EXPECT_EQ(view->Pivot(), Point(0, 2, 0));
    view->OnMouseMove(250, 128, MouseFlag::Left);
    // The factor is 1 + 32 / 64 = 1.5, applied to the distance from the pivot: y becomes 2 + (0 -
    // 2) * 1.5 = -1.
    EXPECT_EQ(At(0), Point(-15, -1, 0));
    EXPECT_EQ(At(1), Point(15, -1, 6));
    view->OnMouseMove(250, 224, MouseFlag::Left);
    // The factor counts from the press, 1 - 64 / 64 = 0, so every vertex falls onto the pivot.
    // Counting the 96 pixels from the last move would not give 0.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(At(v), Point(0, 2, 0));
    view->OnLButtonUp(250, 224, 0);
    EXPECT_EQ(doc.UndoLabel(), "Scale Verts");
}

TEST_F(Interaction, ScaleAlongOneAxisOfAFlatSelection) {
    SelectedPoints({Point(10, 0, 0), Point(10, 20, 5), Point(10, -7, 3)});
    view->ToggleEditMode(EditMode::ScaleX);
    view->OnLButtonDown(250, 160, MouseFlag::Left);
    // With every x at 10 the mean would also be 10, and scaling about it would move nothing. About
    // 0 the factor 1.5 takes x from 10 to 15 and leaves y and z alone.
    EXPECT_EQ(view->Pivot(), Point(0, 0, 0));  // flat along x: scaled about x = 0
    view->OnMouseMove(250, 128, MouseFlag::Left);
    EXPECT_EQ(At(0), Point(15, 0, 0));
    EXPECT_EQ(At(1), Point(15, 20, 5));
    view->OnLButtonUp(250, 128, 0);
    EXPECT_EQ(doc.UndoLabel(), "Scale X");
}

TEST_F(Interaction, RotateBySnappedStepsOrByPixels) {
    // The points balance around the origin, so the pivot is (0, 0, 0) and the expected values are
    // a plain sine and cosine of radius 10.
    SelectedPoints({Point(10, 0, 0), Point(-10, 0, 0), Point(0, 0, 0)});
    view->ToggleEditMode(EditMode::RotateSelection);
    view->OnLButtonDown(250, 160, MouseFlag::Left);  // anchor (252, 160)
    view->OnMouseMove(240, 160, MouseFlag::Left);    // 12 pixels left: one step
    const double a = 7.5 * M_PI / 180;
    EXPECT_NEAR(At(0).x, 10 * std::cos(a), 1e-4);
    EXPECT_NEAR(At(0).y, 10 * std::sin(a), 1e-4);  // counter-clockwise on screen
    view->OnMouseMove(240, 170, MouseFlag::Left);    // no horizontal step: nothing
    EXPECT_NEAR(At(0).y, 10 * std::sin(a), 1e-4);
    view->OnLButtonUp(240, 170, 0);
    EXPECT_EQ(doc.UndoLabel(), "Rotate Selection");

    // Without snap, 20 pixels left turn by 10 degrees.
    doc.model.verts.location[0] = Point(10, 0, 0);
    doc.model.verts.location[1] = Point(-10, 0, 0);
    view->GetGrid().snap = 0;
    view->ToggleEditMode(EditMode::RotateSelection);
    view->OnLButtonDown(250, 160, MouseFlag::Left);
    view->OnMouseMove(240, 160, MouseFlag::Left);
    // Two moves of 10 pixels add up to 20, at half a degree per pixel. With snap off the anchor is
    // the press itself, 250 and not 252.
    view->OnMouseMove(230, 160, MouseFlag::Left);
    const double b = 10 * M_PI / 180;
    EXPECT_NEAR(At(0).x, 10 * std::cos(b), 1e-4);
    EXPECT_NEAR(At(0).y, 10 * std::sin(b), 1e-4);
}

// Each orthographic pane turns about its own view axis; moving left turns
// counter-clockwise on the screen in Top and Right Side, clockwise in Back.
TEST_F(Interaction, RotationAxisAndSenseByPane) {
    struct Case {
        ViewKind kind;
        Point start, turned;  // a point 10 from the pivot, then after +7.5 degrees
    };
    const double c = 10 * std::cos(7.5 * M_PI / 180), s = 10 * std::sin(7.5 * M_PI / 180);
    const Case cases[] = {
        {ViewKind::Top, Point(10, 0, 0), Point(float(c), float(s), 0)},
        {ViewKind::Back, Point(10, 0, 0), Point(float(c), 0, float(-s))},
        {ViewKind::RightSide, Point(0, 10, 0), Point(0, float(c), float(s))},
    };
    for (const Case& k : cases) {
        doc.OnNewDocument();
        session.selection.Clear();
        // The opposite point b keeps the mean of the three at the origin, whichever axis the case
        // turns about.
        const Point a = k.start, b(-a.x, -a.y, -a.z);
        SelectedPoints({a, b, Point(0, 0, 0)});
        auto pane = MakeView(k.kind, host);
        PanePicture picture;
        Paint(*pane, picture);  // the grid takes the snap setting
        pane->ToggleEditMode(EditMode::RotateSelection);
        pane->OnLButtonDown(250, 160, MouseFlag::Left);
        // The pointer goes 52 pixels left of the anchor in a single move, yet the turn is 7.5
        // degrees: one move event gives one step at most, however far it goes.
        pane->OnMouseMove(200, 160, MouseFlag::Left);  // far left: still one step
        EXPECT_NEAR(At(0).x, k.turned.x, 1e-4) << PaneKindOf(k.kind).label;
        EXPECT_NEAR(At(0).y, k.turned.y, 1e-4) << PaneKindOf(k.kind).label;
        EXPECT_NEAR(At(0).z, k.turned.z, 1e-4) << PaneKindOf(k.kind).label;
        pane->OnLButtonUp(200, 160, 0);
    }
}

// A drag mode serves one press and release: the release takes its undo
// step even when the mouse never moved, and the pane is back in Select.
TEST_F(Interaction, ReleaseWithoutMovementStillTakesTheStep) {
    SelectedPoints({Point(0, 0, 0), Point(8, 0, 0), Point(0, 8, 0)});
    doc.PushUndo("Create Poly");
    const struct {
        EditMode mode;
        const char* label;
    } cases[] = {{EditMode::DragVerts, "Drag Verts"}, {EditMode::ScaleVerts, "Scale Verts"},
                 {EditMode::RotateSelection, "Rotate Selection"}, {EditMode::ScaleX, "Scale X"},
                 {EditMode::ScaleY, "Scale Y"}, {EditMode::ScaleZ, "Scale Z"}};
    for (const auto& c : cases) {
        const int position = doc.UndoPosition();
        // The mode is set again for each case because the release before it has put the pane back
        // in Select.
        view->SetEditMode(c.mode);
        view->OnLButtonDown(300, 100, MouseFlag::Left);
        view->OnLButtonUp(300, 100, 0);
        EXPECT_EQ(doc.UndoPosition(), position + 1) << c.label;
        EXPECT_EQ(doc.UndoLabel(), c.label);
        EXPECT_EQ(view->GetEditMode(), EditMode::Select);
        EXPECT_EQ(At(1), Point(8, 0, 0)) << c.label;
    }
}

TEST_F(Interaction, DoubleClickInADragModeOnlyEndsTheCapture) {
    SelectedPoints({Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)});
    view->DragVertsCommand();
    view->OnLButtonDown(250, 160, MouseFlag::Left);
    view->OnLButtonDblClk(250, 160, MouseFlag::Left);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_FALSE(host.mouseCaptured);
    // The mode and the selection survive here, whereas a double click in Select clears the
    // selection, as PanningAndDoubleClick checks.
    EXPECT_EQ(view->GetEditMode(), EditMode::DragVerts);
    EXPECT_EQ(session.selection.VertexCount(), 3);
    EXPECT_EQ(doc.model.verts.selected[0], 1);
}

TEST_F(Interaction, DragModeWithNothingSelectedFallsBackToSelect) {
    view->DragVertsCommand();
    view->OnLButtonDown(260, 150, MouseFlag::Left);
    EXPECT_EQ(view->GetEditMode(), EditMode::Select);
    // The press ends the mode before it sets an anchor, so the anchor is still (0, 0) and not the
    // pressed point.
    EXPECT_EQ(view->Anchor(), (PixelPoint{0, 0}));
}

TEST_F(Interaction, NudgesAndTheirOneUndoStep) {
    SelectedPoints({Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)});
    // This step is taken once the points exist, so the Undo further down has a state to return to
    // in which they stand unmoved.
    doc.PushUndo("Create Poly");  // as a creating command leaves it
    EXPECT_FALSE(view->OnKeyDown(ViewKey::Right, 0));  // only in Drag Verts
    EXPECT_EQ(At(0), Point(0, 0, 0));

    SetZoomPercent(session.view, 50);
    ASSERT_TRUE(view->OnKeyDown(ViewKey::F2, 0));
    const int position = doc.UndoPosition();
    ASSERT_TRUE(view->OnKeyDown(ViewKey::Right, 0));
    // A nudge is one screen pixel, which is 2 model units at 50 percent and 1 at 100; Shift makes
    // it ten times as long.
    EXPECT_EQ(At(0), Point(2, 0, 0));
    SetZoomPercent(session.view, 100);
    ASSERT_TRUE(view->OnKeyDown(ViewKey::Up, KeyMod::Shift));
    EXPECT_EQ(At(0), Point(2, 10, 0));
    ASSERT_TRUE(view->OnKeyDown(ViewKey::Left, 0));
    EXPECT_EQ(At(0), Point(1, 10, 0));
    EXPECT_EQ(doc.UndoPosition(), position);  // nudges take no step of their own
    EXPECT_TRUE(doc.IsModified());

    ASSERT_TRUE(view->OnKeyDown(ViewKey::F2, 0));
    EXPECT_EQ(view->GetEditMode(), EditMode::Select);
    // Leaving the mode turns the three nudges into one step, so a single Undo takes back the whole
    // move to (1, 10, 0).
    EXPECT_EQ(doc.UndoPosition(), position + 1);
    EXPECT_EQ(doc.UndoLabel(), "Nudge");
    EXPECT_EQ(session.view.nudged, 0);
    doc.Undo();
    EXPECT_EQ(At(0), Point(0, 0, 0));

    // F2 twice without nudging records nothing.
    view->DragVertsCommand();
    view->DragVertsCommand();
    EXPECT_EQ(doc.UndoPosition(), position);
}

TEST_F(Interaction, NudgeAxesByPane) {
    SelectedPoints({Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)});
    auto back = MakeView(ViewKind::Back, host);
    auto right = MakeView(ViewKind::RightSide, host);
    // Nudge called directly moves the selection in any edit mode; the Drag Verts condition belongs
    // to OnKeyDown. In Back, down is -z; in Right Side, right is +y and up is +z.
    back->Nudge(NudgeDirection::Down, true);
    EXPECT_EQ(At(0), Point(0, 0, -10));
    right->Nudge(NudgeDirection::Right, false);
    EXPECT_EQ(At(0), Point(0, 1, -10));
    // The list decides, not the marks.
    doc.model.verts.selected[0] = 0;
    // Vertex 0 still moves although its mark is gone, because it is still on the selection list.
    right->Nudge(NudgeDirection::Up, false);
    EXPECT_EQ(At(0), Point(0, 1, -9));
}

TEST_F(Interaction, StatusTexts) {
    view->OnMouseMove(260, 140, 0);
    EXPECT_EQ(host.status, "(00010,00020)");
    SelectedPoints({Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)});
    view->OnMouseMove(240, 170, 0);
    // The minus sign counts towards the five characters, hence -0010. The selection counts are
    // added only when something is selected.
    EXPECT_EQ(host.status, "(-0010,-0010)  Verts:3 Polys:0");
    EXPECT_EQ(view->LastPointer(), (PixelPoint{-10, -10}));
    view->OnMouseMove(300, 100, MouseFlag::Ctrl);  // rule 8: no text
    EXPECT_EQ(host.status, "(-0010,-0010)  Verts:3 Polys:0");
    view->OnLButtonDown(240, 170, MouseFlag::Left);
    view->OnMouseMove(260, 140, MouseFlag::Left);
    // The text gives the start, the current point and the size between them: 10 - (-10) = 20 wide
    // and 20 - (-10) = 30 high.
    EXPECT_EQ(host.status, "(-0010,-0010) -> (00010,00020) = [00020 x 00030]");
    view->OnLButtonUp(260, 140, 0);
}

TEST_F(Interaction, PanningAndDoubleClick) {
    view->OnRButtonDown(100, 100, MouseFlag::Right);
    view->OnMouseMove(110, 95, MouseFlag::Right);
    EXPECT_EQ(view->Origin(), (PixelPoint{260, 155}));
    view->OnRButtonUp(120, 95, 0);
    // The release pans as well: its x is 10 pixels beyond the last move, so the origin goes from
    // 260 to 270.
    EXPECT_EQ(view->Origin(), (PixelPoint{270, 155}));
    EXPECT_EQ(view->GetGrid().originX, 270);
    EXPECT_FALSE(view->HasCapture());

    SelectedPoints({Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)});
    session.selection.SelectPoly(doc.model, 0, true);
    view->OnLButtonDblClk(10, 10, MouseFlag::Left);
    EXPECT_EQ(session.selection.VertexCount(), 0);
    EXPECT_EQ(session.selection.PolyCount(), 0);
    EXPECT_EQ(doc.model.verts.selected[0], 0);
    EXPECT_EQ(doc.model.polys[0].selected, 0);
}

TEST_F(Interaction, PerspectiveOrbitAndNoStatus) {
    auto persp = MakePerspective(host);
    host.status = "before";
    persp->OnRButtonDown(100, 100, MouseFlag::Right);
    persp->OnMouseMove(190, 100, MouseFlag::Right);
    persp->OnRButtonUp(190, 100, 0);
    Matrix expected;
    // The 90 pixels to the right turn the orbit by 90 degrees about z, one degree per pixel. No
    // vertical movement means no turn about x.
    expected.RotateZ(90);
    expected.RotateX(0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(persp->Orbit().m[r][c], expected.m[r][c], 1e-12);
    persp->OnMouseMove(50, 50, 0);
    EXPECT_EQ(host.status, "before");
}

}  // namespace

TEST_F(Interaction, DragsSnapInModelUnitsWithTheirPreference) {
    // 130 percent: a pixel is no whole number of model units, so the pixel
    // grid alone would give offsets such as 38.4615.
    SetZoomPercent(session.view, 130);
    session.view.modelSnap = 1;
    SelectedPoints({Point(1, 1, 0), Point(9, 1, 0), Point(1, 5, 0)});
    const int other = AddVertex(100, 50, 7);
    doc.model.polys[0].verts[doc.model.polys[0].count++] = other;  // kept, not selected
    const PixelPoint base = view->ModelToPixel(At(0));
    view->DragVertsCommand();
    view->OnLButtonDown(base.x + 1, base.y, MouseFlag::Left);  // the nearest is the base
    view->OnMouseMove(base.x + 51, base.y - 20, MouseFlag::Left);
    // The base lands on the grid of 4 units; the rest keep their places to it.
    EXPECT_EQ(At(0), Point(40, 16, 0));
    EXPECT_EQ(At(1), Point(48, 16, 0));
    EXPECT_EQ(At(2), Point(40, 20, 0));
    EXPECT_EQ(view->DragValueText(), "Move: x 39, y 15, z 0");
    // Ctrl puts the base on the vertex under the pointer, depth and all.
    const PixelPoint target = view->ModelToPixel(At(other));
    view->OnMouseMove(target.x + 2, target.y - 3, MouseFlag::Left | MouseFlag::Ctrl);
    // The offset is now (99, 49, 7). Being 2 and 3 pixels off the target still counts as near, and
    // the other selected points take the same offset, depth included.
    EXPECT_EQ(At(0), Point(100, 50, 7));
    EXPECT_EQ(At(1), Point(108, 50, 7));
    EXPECT_EQ(view->DragValueText(), "Move: x 99, y 49, z 7 onto a vertex");
    // With no vertex near, Ctrl leaves the grid to snap.
    view->OnMouseMove(base.x + 51, base.y - 20, MouseFlag::Left | MouseFlag::Ctrl);
    EXPECT_EQ(At(0), Point(40, 16, 0));
    // Without Grid Snap the offset is the mouse's own.
    session.view.gridSnap = false;
    // The grid keeps its own copy of the setting, taken over when a pane is painted. Nothing is
    // painted here, so it is copied by hand.
    view->GetGrid().snap = session.view.gridSnap;
    view->OnMouseMove(base.x + 14, base.y, MouseFlag::Left);
    // The press was at base.x + 1, so the pointer has gone 13 pixels, which is 10 units at 130
    // percent.
    EXPECT_FLOAT_EQ(At(0).x, 1 + 13 / 1.3f);
    EXPECT_EQ(At(0).y, 1);
    view->OnLButtonUp(base.x + 14, base.y, 0);
    EXPECT_EQ(doc.UndoLabel(), "Drag Verts");

    // Snapping is the base's alone: a typed number moves by itself.
    session.view.gridSnap = true;
    view->GetGrid().snap = session.view.gridSnap;
    view->DragVertsCommand();
    view->OnLButtonDown(base.x, base.y, MouseFlag::Left);
    EXPECT_TRUE(view->TypeIntoDrag({.character = '3'}));
    // The earlier drag left this point at 19, and the typed 3 takes it to 22. The first point goes
    // from 11 to 14, which is off the 4 unit grid.
    EXPECT_FLOAT_EQ(At(1).x, 9 + 13 / 1.3f + 3);
}
