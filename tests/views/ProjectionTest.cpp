/*
 * Checks how the flat panes and the perspective pane turn model points into pixels and back, and
 * how zoom, grid and centring feed into that. The panes are built on the fixture's session and doc
 * plus a host of a given client size, mostly 500 x 320, which puts the origin at pixel (250, 160).
 * Zoom and grid settings sit in the session, so a change there shows in panes already built. Grid
 * lines are tested by the colour of single painted pixels, and the perspective mapping is compared
 * with the camera functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ViewFixture.h"
#include "views/Grid.h"
#include "views/PaneLayout.h"
#include "document/UnusedVerts.h"

namespace {

using Projection = ViewTest;

// Pixel y grows downwards, so the vertical axis is subtracted: Top puts (10, 20) at 250 + 10 and
// 160 - 20. Back shows x and z, RightSide y and z. The last case gives 249.5 and 159.5, cut to 249
// and 159.
TEST_F(Projection, OrthographicPanesMapModelPointsToPixels) {
    RecordingPaneHost host(500, 320);
    struct Case {
        ViewKind kind;
        Point p;
        PixelPoint pixel;
    };
    const Case cases[] = {
        {ViewKind::Top, Point(10, 20, 5), {260, 140}},
        {ViewKind::Back, Point(10, 20, 5), {260, 155}},
        {ViewKind::RightSide, Point(3, 10, 5), {260, 155}},
        // Truncation toward zero of the floating value, on both sides of the origin.
        {ViewKind::Top, Point(-0.5f, 0.5f, 0), {249, 159}},
    };
    for (const Case& c : cases) {
        FlatPane view(session, doc, c.kind, &host);
        EXPECT_EQ(view.ModelToPixel(c.p), c.pixel) << PaneKindOf(c.kind).label;
    }
}

TEST_F(Projection, PixelToModelAndMovementInverse) {
    RecordingPaneHost host(500, 320);
    FlatPane top(session, doc, ViewKind::Top, &host);
    int X = 0, Y = 0;
    top.PixelToModel(240, 170, X, Y);
    EXPECT_EQ(X, -10);
    EXPECT_EQ(Y, -10);

    SetZoomPercent(session.view, 120);
    top.PixelToModel(250 + 7, 160, X, Y);
    EXPECT_EQ(X, 5);  // 7 x 0.8333 truncates

    SetZoomPercent(session.view, 50);
    // At zoom 50 a pixel is 2 units, so 3 right and 4 down become +6 and -8 along the pane's two
    // axes; the third stays 0.
    EXPECT_EQ(top.PixelDeltaToModel(3, 4), Point(6, -8, 0));
    FlatPane back(session, doc, ViewKind::Back, &host), right(session, doc, ViewKind::RightSide, &host);
    PerspectivePane persp(session, doc, ViewKind::Perspective, &host);
    EXPECT_EQ(back.PixelDeltaToModel(3, 4), Point(6, 0, -8));
    EXPECT_EQ(right.PixelDeltaToModel(3, 4), Point(0, 6, -8));
    // A pixel in perspective has no fixed size in model units, so this pane reports no movement.
    EXPECT_EQ(persp.PixelDeltaToModel(3, 4), Point(0, 0, 0));
}

TEST_F(Projection, ZoomSequencesAndLimits) {
    // A step in multiplies by 1.2 and cuts the fraction: 144 gives 172.8, so 172, and 882 would
    // give 1058 but stops at 1000. A step out multiplies by 0.8: 64 gives 51.2, so 51, and 12
    // would give 9.6 but stops at 10.
    const std::vector<int> in = {120, 144, 172, 206, 247, 296, 355, 426, 511, 613, 735, 882, 1000, 1000};
    const std::vector<int> out = {80, 64, 51, 40, 32, 25, 20, 16, 12, 10, 10};
    RecordingPaneHost host(500, 320);
    FlatPane view(session, doc, ViewKind::Top, &host);
    for (int expected : in) {
        view.ZoomIn();
        EXPECT_EQ(session.view.zoomPercent, expected);
    }
    view.ZoomNormal();
    EXPECT_EQ(session.view.zoomPercent, 100);
    EXPECT_EQ(session.view.unitsPerPixel, 1.0f);
    for (int expected : out) {
        view.ZoomOut();
        EXPECT_EQ(session.view.zoomPercent, expected);
    }
    EXPECT_EQ(ZoomOutPercent(13), 10);
    EXPECT_FLOAT_EQ(session.view.unitsPerPixel, 10.0f);

    // The wheel in an orthographic pane zooms: negative out, anything else in.
    view.ZoomNormal();
    view.OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(session.view.zoomPercent, 80);
    // A delta of 0 counts as zooming in: 80 x 1.2 = 96.
    view.OnMouseWheel(0, 0, 0, 0);
    EXPECT_EQ(session.view.zoomPercent, 96);
}

TEST_F(Projection, GridSnapRoundsPanePixels) {
    Grid grid;
    // A second step of 0 stands for the same step both ways, as the equal pairs expected below
    // show.
    grid.SetStep(4, 0);
    // The results fit adding half a step and dividing with truncation toward zero: 6 gives 8 / 4 =
    // 2 steps, -6 gives -4 / 4 = -1 step and -3 gives -1 / 4 = 0. Negative values therefore do not
    // mirror the positive ones.
    const int cases[][2] = {{5, 4}, {6, 8}, {0, 0}, {-3, 0}, {-6, -4}, {2, 4}, {-2, 0}};
    for (const auto& c : cases) EXPECT_EQ(grid.Snap({c[0], c[0]}), (PixelPoint{c[1], c[1]})) << c[0];
    grid.snap = false;
    EXPECT_EQ(grid.Snap({5, -3}), (PixelPoint{5, -3}));
    grid.snap = true;
    grid.SetStep(4, 6);
    EXPECT_EQ(grid.Snap({5, 5}), (PixelPoint{4, 6}));
}

// The columns of one row that carry a colour.
std::vector<int> ColumnsOf(const PanePicture& picture, int y, ColorRef colour) {
    std::vector<int> xs;
    // Scans from left to right, so the columns come back in ascending order, which the spacing
    // check relies on.
    for (int x = 0; x < picture.Width(); ++x)
        if (picture.At(x, y) == colour) xs.push_back(x);
    return xs;
}

TEST_F(Projection, GridLinesFollowSizeAndZoom) {
    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::Top, host);
    PanePicture picture;
    Paint(*view, picture);
    // Size 4: fine lines every 4 pixels through the origin, major every 64,
    // the axis at the origin.
    const ColorRef minor = Rgb(150, 150, 150), major = Rgb(128, 128, 128), axis = Rgb(64, 64, 64);
    // Row 101 is 59 pixels above the origin. 59 is no multiple of 4 or 8, and 2048 + 59 is none of
    // 6, so the row serves all the grids below.
    const int y = 101;  // on no horizontal line
    EXPECT_EQ(picture.At(246, y), minor);
    EXPECT_EQ(picture.At(247, y), kGrey);
    EXPECT_EQ(picture.At(250, y), axis);
    EXPECT_EQ(picture.At(250 + 64, y), major);
    EXPECT_EQ(picture.At(250 - 128, y), major);
    EXPECT_EQ(picture.At(250, 320 - 1), axis);

    // Size 6: major lines every 10 steps (60 units) counted from -2048, so
    // neither kind passes through the origin.
    session.view.gridSize = 6;
    Paint(*view, picture);
    const std::vector<int> majors = ColumnsOf(picture, y, major);
    // With fewer than two majors the loop below would pass without checking anything.
    ASSERT_GE(majors.size(), 3u);
    for (size_t i = 1; i < majors.size(); ++i) EXPECT_EQ(majors[i] - majors[i - 1], 60);
    // -2048 + 60k: majors at -8 and +52, none at the origin.
    EXPECT_NE(std::find(majors.begin(), majors.end(), 250 - 8), majors.end());
    EXPECT_NE(std::find(majors.begin(), majors.end(), 250 + 52), majors.end());
    EXPECT_EQ(picture.At(250 - 2, y), minor);  // -2048 + 6 x 341 = -2
    EXPECT_EQ(picture.At(250 + 4, y), minor);

    // Zoom 200 doubles the spacing; without "Show" no line at all.
    session.view.gridSize = 4;
    SetZoomPercent(session.view, 200);
    Paint(*view, picture);
    EXPECT_EQ(picture.At(250 + 8, y), minor);
    EXPECT_EQ(picture.At(250 + 4, y), kGrey);
    session.view.gridShow = false;
    Paint(*view, picture);
    EXPECT_EQ(picture.At(250, y), kGrey);
}

TEST_F(Projection, CenterViewAndPanesLayout) {
    // Odd sizes show the rounding: 501 / 2 and 321 / 2 are cut to 250 and 160. The origin is moved
    // away first so that CenterView has something to put right, and the grid's origin must follow
    // it.
    RecordingPaneHost host(501, 321);
    FlatPane view(session, doc, ViewKind::Back, &host);
    view.SetOrigin(10, 10);
    view.CenterView();
    EXPECT_EQ(view.Origin(), (PixelPoint{250, 160}));
    EXPECT_EQ(view.GetGrid().originX, 250);
    EXPECT_EQ(view.GetGrid().originY, 160);

    EXPECT_EQ(PaneKindAt(0).kind, ViewKind::Top);
    EXPECT_EQ(PaneKindAt(1).kind, ViewKind::Perspective);
    EXPECT_EQ(PaneKindAt(2).kind, ViewKind::RightSide);
    EXPECT_EQ(PaneKindAt(3).kind, ViewKind::Back);
    EXPECT_EQ(kPaneInitialWidth, 500);
    EXPECT_EQ(kPaneInitialHeight, 320);
}

TEST_F(Projection, PerspectivePaneStateAndProjection) {
    RecordingPaneHost host(500, 320);
    auto view = MakePerspective(host);
    EXPECT_EQ(view->GetRenderMode(), RenderMode::Sketch);
    EXPECT_EQ(session.view.perspectiveView, view.get());
    EXPECT_DOUBLE_EQ(view->CameraDistance(), 512.0);
    EXPECT_DOUBLE_EQ(view->ProjectionScale(), 500 / 1.7);
    EXPECT_DOUBLE_EQ(view->CenterX(), 249.5);
    EXPECT_DOUBLE_EQ(view->CenterY(), 160.5);
    ASSERT_NE(view->Video(), nullptr);
    EXPECT_EQ(view->Video()->GetWidth(), 500);

    // Camera x is model x, camera up is model z, depth grows along model y.
    const Point q = view->ToCamera(Point(10, 20, 5));
    // The camera sits 512 units out along negative y, so the depth is 20 + 512 = 532. The point at
    // y = -600 further down gets 512 - 600 = -88, which is behind the eye.
    EXPECT_EQ(q, Point(10, 5, 532));
    EXPECT_EQ(view->ModelToPixel(Point(0, 0, 0)), (PixelPoint{249, 159}));
    PixelPoint right;
    ASSERT_TRUE(view->ModelToPixel(Point(51.2f, 0, 0), right));
    EXPECT_GT(right.x, 249);
    // A point behind the eye has no pixel.
    EXPECT_FALSE(view->ModelToPixel(Point(0, -600, 0), right));

    // The wheel moves the camera; the next redraw keeps it 1.1 radii out.
    AddVertex(0, 0, 400);
    AddVertex(0, 0, -400);
    AddVertex(400, 0, 0);
    AddPoly({0, 1, 2});
    RecomputeAndAsk(doc.model);
    view->OnMouseWheel(-120, 0, 0, 0);
    EXPECT_NEAR(view->CameraDistance(), 512 * 1.15, 1e-9);
    view->OnMouseWheel(120, 0, 0, 0);
    view->OnMouseWheel(120, 0, 0, 0);
    view->OnMouseWheel(120, 0, 0, 0);
    // This is about 361.6, closer than 1.1 x 400 = 440 for corners 400 units out. The wheel does
    // not apply the limit itself; the repaint pushes the camera back to 440.
    EXPECT_NEAR(view->CameraDistance(), 512 * 1.15 * 0.85 * 0.85 * 0.85, 1e-9);
    PanePicture picture;
    Paint(*view, picture);
    EXPECT_NEAR(view->CameraDistance(), 440.0, 1e-9);
    EXPECT_NEAR(view->GetCamera()->position.z, -440.0, 1e-9);
}

// The pane's own two halves of the perspective mapping must give the same
// bits as the math library's, whatever the orbit, camera distance, field of
// view and client size (an odd size puts the centre off the half pixel).
TEST_F(Projection, PerspectiveMappingAgreesWithTheCameraMath) {
    RecordingPaneHost host(333, 211);
    auto view = MakePerspective(host);
    Matrix orbit;
    orbit.RotateZ(37);
    orbit.RotateX(-112);
    view->SetOrbit(orbit);
    view->SetCameraDistance(700.25);
    view->SetFieldOfView(2.3);
    const Point points[] = {Point(0, 0, 0), Point(10.5f, -20.25f, 5), Point(-300.1f, 123.7f, -88.8f),
                            Point(1e-3f, 450, 17)};
    for (const Point& p : points) {
        const Point expected = ProjectToCamera(orbit, *view->GetCamera(), p);
        const Point q = view->ToCamera(p);
        EXPECT_EQ(q, expected) << p.x;
        ScreenPoint mine, theirs;
        ASSERT_EQ(view->ProjectCamera(q, mine), ProjectToScreen(expected, 333, 211, 2.3, theirs));
        EXPECT_EQ(mine.x, theirs.x);
        EXPECT_EQ(mine.y, theirs.y);
        EXPECT_EQ(mine.depth, theirs.depth);
        EXPECT_EQ(mine.rhw, theirs.rhw);
    }
}

TEST_F(Projection, SecondPerspectivePaneDoesNotReplaceTheFirst) {
    RecordingPaneHost host(500, 320);
    {
        // The first pane built claims the session's pointer. That pointer has to be null again
        // once the block has destroyed both panes, or later users would follow it to a dead
        // object.
        PerspectivePane first(session, doc, ViewKind::Perspective, &host);
        PerspectivePane second(session, doc, ViewKind::Perspective, &host);
        EXPECT_EQ(session.view.perspectiveView, &first);
    }
    EXPECT_EQ(session.view.perspectiveView, nullptr);
}

TEST_F(Projection, CopyPolyReversedTurnsCornersAndCoordinates) {
    RecordingPaneHost host(500, 320);
    PerspectivePane view(session, doc, ViewKind::Perspective, &host);
    Poly src;
    src.count = 4;
    for (int i = 0; i < 4; ++i) {
        src.verts[i] = 10 + i;
        src.u[i] = 0.1f * i;
        src.v[i] = 1.0f + i;
    }
    src.colour = 0x123456;
    src.flags = PolyFlag::Luminous;
    Poly dst;
    view.CopyPolyReversed(dst, src);
    EXPECT_EQ(dst.count, 4);
    EXPECT_EQ(dst.colour, 0x123456u);
    EXPECT_EQ(dst.flags, PolyFlag::Luminous);
    for (int i = 0; i < 4; ++i) {
        // Corner i lands at 3 - i and takes its u and v along, so the texture stays on the same
        // corners while the winding turns.
        EXPECT_EQ(dst.verts[3 - i], src.verts[i]);
        EXPECT_EQ(dst.u[3 - i], src.u[i]);
        EXPECT_EQ(dst.v[3 - i], src.v[i]);
    }
    // Onto itself: turned, not half overwritten.
    view.CopyPolyReversed(dst, dst);
    // With source and target the same, a plain forward copy would read corners it had already
    // replaced: 13, 12, 11, 10 would become 10, 11, 11, 10. A proper second turn brings back the
    // original order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dst.verts[i], src.verts[i]);
        EXPECT_EQ(dst.u[i], src.u[i]);
        EXPECT_EQ(dst.v[i], src.v[i]);
    }
}

}  // namespace
