#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "views/DepthSort.h"
#include "document/UnusedVerts.h"

namespace {

class Drawing : public ViewTest {
protected:
    // The box's right and bottom are not included, so the default takes in a whole pane of 500 x
    // 320.
    int CountColour(const PanePicture& picture, ColorRef colour, PixelRect box = {0, 0, 500, 320}) {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) n += picture.At(x, y) == colour;
        return n;
    }
    // A quad facing the perspective camera (normal -y) at depth y, half size h.
    int FacingQuad(float y, float h, uint32_t colour) {
        // The order of the corners sets the side the poly faces: going first along +x and then
        // along +z gives the normal -y. In the reverse order the quad would face away and be
        // culled.
        const int a = AddVertex(-h, y, -h), b = AddVertex(h, y, -h), c = AddVertex(h, y, h), d = AddVertex(-h, y, h);
        return AddPoly({a, b, c, d}, colour);
    }
};

TEST_F(Drawing, OrthographicMarksOutlinesAndSelection) {
    // Pixels (250,160), (290,160), (250,120) in Top.
    const int a = AddVertex(0, 0, 0), b = AddVertex(40, 0, 0), c = AddVertex(0, 40, 0);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::Top, host);
    PanePicture picture;
    Paint(*view, picture);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(picture.At(290 + dx, 160 + dy), kWhite);
    EXPECT_NE(picture.At(292, 162), kWhite);
    EXPECT_EQ(picture.At(270, 160), kWhite);  // the outline along y = 0
    EXPECT_EQ(picture.At(260, 130), kWhite);  // the slanted edge

    session.selection.SelectVertex(doc.model, b, true);
    Paint(*view, picture);
    EXPECT_EQ(picture.At(291, 161), kYellow);
    EXPECT_EQ(picture.At(249, 161), kWhite);
    EXPECT_EQ(picture.At(270, 160), kWhite);  // the poly itself is not selected

    session.selection.SelectPoly(doc.model, 0, true);
    Paint(*view, picture);
    EXPECT_EQ(picture.At(270, 160), kYellow);
}

TEST_F(Drawing, LockedPolysInBlackHiddenPolysAbsent) {
    const int a = AddVertex(0, 0, 0), b = AddVertex(40, 0, 0), c = AddVertex(0, 40, 0);
    const int d = AddVertex(-40, 0, 0), e = AddVertex(-40, -40, 0), f = AddVertex(0, -40, 0);
    const int locked = AddPoly({a, b, c});
    const int hidden = AddPoly({d, e, f});
    RecomputeAndAsk(doc.model);
    Model& m = doc.model;
    m.polys[locked].state |= PolyState::Locked;
    m.polys[hidden].state |= PolyState::Hidden;
    for (int v : {b, c}) m.verts.flags[v] |= VertexFlag::Locked;
    for (int v : {d, e, f}) m.verts.flags[v] |= VertexFlag::Hidden;
    // Selected marks on hidden and locked things show no yellow.
    session.selection.SelectAll(m, true);

    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::Top, host);
    PanePicture picture;
    Paint(*view, picture);
    EXPECT_EQ(picture.At(270, 160), kBlack);      // locked outline
    // A locked vertex has no mark: around its corner only the outline.
    for (PixelPoint p : {PixelPoint{291, 159}, PixelPoint{291, 161}, PixelPoint{289, 161}}) {
        EXPECT_NE(picture.At(p.x, p.y), kWhite);
        EXPECT_NE(picture.At(p.x, p.y), kYellow);
    }
    EXPECT_EQ(picture.At(249, 159), kYellow);     // a free selected vertex
    // The hidden poly and its vertices leave only the background and the grid.
    EXPECT_EQ(CountColour(picture, kWhite, {205, 165, 250, 205}), 0);
    EXPECT_EQ(CountColour(picture, kYellow, {205, 165, 249, 205}), 0);
    EXPECT_EQ(CountColour(picture, kYellow, {252, 100, 300, 159}), 0);
}

TEST_F(Drawing, NormalsOnlyInSelectMode) {
    // In Back the triangle is a line along y = 160 and its normal (+z) points up.
    const int a = AddVertex(0, 0, 0), b = AddVertex(40, 0, 0), c = AddVertex(0, 40, 0);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    session.selection.SelectPoly(doc.model, 0, true);
    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::Back, host);
    PanePicture picture;
    Paint(*view, picture);
    const int cx = view->ModelToPixel(doc.model.polys[0].centroid).x;
    EXPECT_EQ(picture.At(cx, 150), kGreen);
    EXPECT_EQ(CountColour(picture, kBlueGrey), 0);  // a triangle has no corner planes

    view->SetEditMode(EditMode::DragVerts);
    Paint(*view, picture);
    EXPECT_EQ(CountColour(picture, kGreen), 0);

    // Vertex normals: a selected vertex shows its own, unless it is locked.
    view->SetEditMode(EditMode::Select);
    session.view.showVertexNormals = 1;
    session.selection.SelectVertex(doc.model, b, true);
    Paint(*view, picture);
    EXPECT_EQ(picture.At(290, 150), kGreen);
    EXPECT_NE(picture.At(cx, 150), kGreen);
    doc.model.verts.flags[b] |= VertexFlag::Locked;
    Paint(*view, picture);
    EXPECT_EQ(CountColour(picture, kGreen), 0);
}

TEST_F(Drawing, WarpedQuadShowsCornerPlaneNormals) {
    const int a = AddVertex(0, 0, 0), b = AddVertex(40, 0, 0), c = AddVertex(40, 40, 20), d = AddVertex(0, 40, 0);
    AddPoly({a, b, c, d});
    RecomputeAndAsk(doc.model);
    session.selection.SelectPoly(doc.model, 0, true);
    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::Back, host);
    PanePicture picture;
    Paint(*view, picture);
    EXPECT_GT(CountColour(picture, kBlueGrey), 0);
    EXPECT_GT(CountColour(picture, kGreen), 0);
}

TEST_F(Drawing, LabelWithDropShadow) {
    RecordingPaneHost host(500, 320);
    auto view = MakeView(ViewKind::RightSide, host);
    PanePicture picture;
    Paint(*view, picture);
    const PixelRect label{0, 0, 80, 16};
    int whites = 0, shadowed = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x) {
            if (picture.At(x, y) != kWhite) continue;
            ++whites;
            const ColorRef below = picture.At(x + 1, y + 1);
            // The shadow lies one pixel right and down. Where that pixel belongs to a letter it is
            // white instead, since the text covers its shadow.
            shadowed += below == kBlack || below == kWhite;
        }
    // Makes sure there is text at all; without any white pixel the comparison of the two counts
    // would hold at 0.
    EXPECT_GT(whites, 20);
    EXPECT_EQ(shadowed, whites);
    EXPECT_GT(CountColour(picture, kBlack, label), 0);
}

TEST_F(Drawing, SketchShadesByFacing) {
    struct Case {
        Point corners[4];
        int level;  // 200 x the shade
    };
    const Case cases[] = {
        // facing the camera (0,-1,0): 0.75
        {{Point(-50, 0, -50), Point(50, 0, -50), Point(50, 0, 50), Point(-50, 0, 50)}, 150},
        // facing up (0,0,1), below the eye: 0.75
        {{Point(-50, 0, -100), Point(50, 0, -100), Point(50, 100, -100), Point(-50, 100, -100)}, 150},
        // facing right (1,0,0), left of the eye: 0.5
        {{Point(-100, 0, -50), Point(-100, 100, -50), Point(-100, 100, 50), Point(-100, 0, 50)}, 100},
    };
    for (const Case& c : cases) {
        doc.OnNewDocument();
        int v[4];
        for (int i = 0; i < 4; ++i) v[i] = AddVertex(c.corners[i].x, c.corners[i].y, c.corners[i].z);
        AddPoly({v[0], v[1], v[2], v[3]}, 0xC8C8C8);
        RecomputeAndAsk(doc.model);
        RecordingPaneHost host(500, 320);
        auto view = MakePerspective(host);
        ASSERT_EQ(view->GetRenderMode(), RenderMode::Sketch);
        PanePicture picture;
        Paint(*view, picture);
        const PixelPoint centre = view->ModelToPixel(doc.model.polys[0].centroid);
        EXPECT_EQ(picture.At(centre.x, centre.y), Rgb(c.level, c.level, c.level)) << c.level;
    }
}

TEST_F(Drawing, SketchCullsPolysFacingAway) {
    const int a = AddVertex(-50, 0, -50), b = AddVertex(-50, 0, 50), c = AddVertex(50, 0, 50), d = AddVertex(50, 0, -50);
    AddPoly({a, b, c, d}, 0xC8C8C8);  // normal +y: away from the camera
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    auto view = MakePerspective(host);
    PanePicture picture;
    Paint(*view, picture);
    EXPECT_EQ(picture.At(249, 159), Rgb(20, 20, 150));
}

TEST_F(Drawing, DepthBiasWithinFivePercent) {
    EXPECT_EQ(CompareDepth(1.03f, true, 1.0f, false), 1);
    EXPECT_EQ(CompareDepth(1.06f, true, 1.0f, false), -1);
    EXPECT_EQ(CompareDepth(1.0f, false, 1.06f, false), 1);  // B farther: A after B
    EXPECT_EQ(CompareDepth(1.0f, false, 1.03f, false), -1);
    EXPECT_EQ(CompareDepth(1.03f, false, 1.0f, true), -1);
    EXPECT_EQ(CompareDepth(1.0f, false, 1.0f, false), -1);  // never "equal"

    // End to end: a biased quad slightly behind a plain one is drawn on top.
    for (const float behind : {7.0f, 16.0f}) {  // about 3 and 6 percent in squared distance
        doc.OnNewDocument();
        const int front = FacingQuad(0, 50, 0x0000C8);
        const int back = FacingQuad(behind, 50, 0xC80000);
        doc.model.polys[back].flags |= PolyFlag::DepthBias;
        RecomputeAndAsk(doc.model);
        (void)front;
        RecordingPaneHost host(500, 320);
        auto view = MakePerspective(host);
        PanePicture picture;
        Paint(*view, picture);
        const ColorRef seen = picture.At(249, 159);
        if (behind < 10)
            EXPECT_EQ(seen, Rgb(150, 0, 0)) << "biased poly on top";
        else
            EXPECT_EQ(seen, Rgb(0, 0, 150)) << "nearer poly on top";
    }
}

TEST_F(Drawing, MergeSortSurvivesAnyComparison) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 3, 17, 1000, 4097}) {
        std::vector<int32_t> order(n), scratch(n);
        std::iota(order.begin(), order.end(), 0);
        // The answers contradict each other, which std::sort does not permit. The sort must still
        // end and keep every slot; the sizes include none, one, odd ones and 4097, one more than a
        // power of two.
        MergeSortSlots(order.data(), scratch.data(), n, [&](int32_t, int32_t) { return random() % 2 ? 1 : -1; });
        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[i], i);  // a permutation: nothing lost or doubled
    }
    // With an honest comparison it sorts far before near.
    std::vector<float> dist = {3, 9, 1, 7, 5};
    std::vector<int32_t> order = {0, 1, 2, 3, 4}, scratch(5);
    MergeSortSlots(order.data(), scratch.data(), 5,
                   [&](int32_t a, int32_t b) { return CompareDepth(dist[a], false, dist[b], false); });
    // Slots, not distances: 9, 7, 5, 3 and 1 are found at 1, 3, 4, 0 and 2. Neighbours differ by
    // far more than 5 percent, so the tolerance plays no part.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 4, 0, 2}));
}

TEST_F(Drawing, SolidModeRendersLitPolys) {
    FacingQuad(0, 50, 0xC8C8C8);
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    auto view = MakePerspective(host);
    view->SetRenderMode(RenderMode::Solid);
    PanePicture picture;
    Paint(*view, picture);
    EXPECT_NE(picture.At(249, 159), Rgb(20, 20, 150));
    EXPECT_EQ(picture.At(10, 300), Rgb(20, 20, 150));
    EXPECT_EQ(host.presents, 1);
    // The facing quad's shade: (0 - (0 - 1)) x 192 + 64 = 255.
    EXPECT_EQ(std::as_const(doc.model).polys[0].shade, 255);
    EXPECT_EQ(doc.model.verts.renderState[0], 3);
}

// A frame writes only the light, which undo steps do not keep: the lists
// an undo step shares with the model stay unmarked, so the next step
// copies nothing for the frame.
TEST_F(Drawing, AFrameLeavesTheKeptListsUnmarked) {
    FacingQuad(0, 50, 0xC8C8C8);
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    auto view = MakePerspective(host);
    PanePicture picture;
    for (RenderMode mode : {RenderMode::Sketch, RenderMode::Solid, RenderMode::Textured}) {
        view->SetRenderMode(mode);
        Model& m = doc.model;
        (void)m.polys.Freeze(static_cast<size_t>(m.polyCount));
        (void)m.verts.normal.Freeze(static_cast<size_t>(m.verts.count));
        (void)m.verts.location.Freeze(static_cast<size_t>(m.verts.count));
        Paint(*view, picture);
        EXPECT_EQ(m.polys.TouchedBlocks(), 0u) << static_cast<int>(mode);
        EXPECT_EQ(m.verts.normal.TouchedBlocks(), 0u) << static_cast<int>(mode);
        EXPECT_EQ(m.verts.location.TouchedBlocks(), 0u) << static_cast<int>(mode);
    }
    EXPECT_EQ(std::as_const(doc.model).polys[0].shade, 255);
}

TEST_F(Drawing, PerspectiveWithoutSurfaceDrawsOnlyItsLabel) {
    FacingQuad(0, 50, 0xC8C8C8);
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    PerspectivePane view(session, doc, ViewKind::Perspective, &host);  // no window: no display surface
    view.OnSize(500, 320);
    PanePicture picture;
    for (RenderMode mode : {RenderMode::Sketch, RenderMode::Solid, RenderMode::Textured}) {
        view.SetRenderMode(mode);
        Paint(view, picture);
        EXPECT_EQ(picture.At(249, 159), Rgb(20, 20, 150));
        EXPECT_GT(CountColour(picture, kWhite, {0, 0, 100, 16}), 0);
    }
    view.SetRenderMode(RenderMode::Wireframe);
    Paint(view, picture);
    EXPECT_GT(CountColour(picture, kWhite, {100, 50, 400, 270}), 0);
}

}  // namespace

// A pane that follows a drag draws the normals where the poly is now, not
// where the last recompute left its centroid.
TEST_F(Drawing, NormalsFollowADragInTheOtherPanes) {
    const int a = AddVertex(0, 0, 0), b = AddVertex(40, 0, 0), c = AddVertex(0, 40, 0);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    session.selection.SelectAll(doc.model, true);
    RecordingPaneHost topHost(500, 320), backHost(500, 320);
    auto top = MakeView(ViewKind::Top, topHost);
    auto back = MakeView(ViewKind::Back, backHost);
    PanePicture picture;
    const int cx = back->ModelToPixel(doc.model.polys[0].centroid).x;
    top->SetEditMode(EditMode::DragVerts);
    top->OnLButtonDown(250, 160, MouseFlag::Left);
    top->OnMouseMove(290, 160, MouseFlag::Left);
    ASSERT_EQ(doc.model.verts.location[a].x, 40.0f);
    Paint(*back, picture);
    EXPECT_EQ(picture.At(cx + 40, 150), kGreen);
    EXPECT_NE(picture.At(cx, 150), kGreen);
    top->OnLButtonUp(290, 160, 0);
    Paint(*back, picture);
    EXPECT_EQ(picture.At(cx + 40, 150), kGreen);
}
