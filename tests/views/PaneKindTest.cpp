#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "views/PaneKind.h"
#include "views/PaneLayout.h"
#include "document/UnusedVerts.h"

namespace {

// A flat pane looking up +z from under the model: x to the right, so y runs
// down the screen.  It is registered once for the whole test program.
ViewKind BottomKind() {
    static const ViewKind kind = RegisterPaneKind({
        .label = "Bottom",
        .word = "bottom",
        .jsonName = "Bottom",
        .horizontal = {.axis = Axis::X, .sign = 1},
        .vertical = {.axis = Axis::Y, .sign = -1},
        .depth = {.axis = Axis::Z, .sign = 1},
        .rotationAxis = Axis::Z,
        .textureAxis = Axis::Z,
        .projection = PaneProjection::Flat,
    });
    return kind;
}

class PaneKindTest : public ViewTest {};

// The model direction of a signed axis as a vector.
Point Direction(const SignedAxis& a) {
    Point d(0, 0, 0);
    a.Add(d, 1.0f);
    return d;
}

TEST(PaneKindTable, FlatKindsLookIntoTheScreenAndOpenTheTextureDialogOnTheirAxis) {
    struct Case {
        ViewKind kind;
        Axis textureAxis;
    };
    const Case cases[] = {
        {ViewKind::Top, Axis::Z},
        {ViewKind::Back, Axis::Y},
        {ViewKind::RightSide, Axis::X},
        {ViewKind::Perspective, Axis::X},
        {BottomKind(), Axis::Z},
    };
    for (const Case& c : cases) {
        const PaneKind& k = PaneKindOf(c.kind);
        EXPECT_EQ(k.textureAxis, c.textureAxis) << k.label;
        if (!k.IsFlat()) continue;
        // Right cross up points out of the screen, towards the viewer.
        const Point h = Direction(k.horizontal), v = Direction(k.vertical), d = Direction(k.depth);
        const Point out(h.y * v.z - h.z * v.y, h.z * v.x - h.x * v.z, h.x * v.y - h.y * v.x);
        EXPECT_EQ(out, Point(-d.x, -d.y, -d.z)) << k.label;
    }
}

TEST_F(PaneKindTest, ARegisteredBottomKindDrawsTheModelSeenFromBelowAndNamesItself) {
    const ViewKind bottom = BottomKind();
    ASSERT_EQ(PaneKindByWord("BOTTOM", WordCase::Ignored), &PaneKindOf(bottom));
    EXPECT_EQ(PaneIndexOf(bottom), -1);  // no place in the splitter
    EXPECT_EQ(PaneWordList(), "top, back, right or perspective");
    EXPECT_EQ(PaneWordChoice(), "top|back|right|perspective");  // the usage's --view

    const int a = AddVertex(40, 30, 5), b = AddVertex(0, 0, 5), c = AddVertex(0, 30, 5);
    AddPoly({a, b, c});
    RecomputeAndAsk(doc.model);
    RecordingPaneHost host(500, 320);
    auto view = MakeView(bottom, host);
    auto top = MakeView(ViewKind::Top, host);
    EXPECT_STREQ(view->KindRow().label, "Bottom");
    EXPECT_EQ(view->GetGrid().verticalLabel, "-y");

    PanePicture picture, topPicture;
    Paint(*view, picture);
    Paint(*top, topPicture);
    // At zoom 100 the origin is at (250, 160); y = 30 is 30 pixels below it.
    EXPECT_EQ(view->ModelToPixel(doc.model.verts.location[a]), (PixelPoint{290, 190}));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(picture.At(290 + dx, 190 + dy), kWhite);
    EXPECT_EQ(picture.At(250, 175), kWhite);  // the outline along x = 0
    EXPECT_NE(picture.At(290, 130), kWhite);  // where the top pane has it
    EXPECT_EQ(topPicture.At(290, 130), kWhite);

    // The corner label is drawn from the row, so it differs from Top's.
    bool labelDiffers = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) labelDiffers = labelDiffers || picture.At(x, y) != topPicture.At(x, y);
    EXPECT_TRUE(labelDiffers);
}

TEST_F(PaneKindTest, AReversedAxisTurnsPaneDirectionsIntoNegativeModelSteps) {
    const int v = AddVertex(10, 10, 0);
    AddPoly({v, AddVertex(20, 10, 0), AddVertex(10, 20, 0)});
    RecomputeAndAsk(doc.model);
    session.selection.SelectVertex(doc.model, v, true);
    RecordingPaneHost host(500, 320);
    auto view = MakeView(BottomKind(), host);

    // Up the screen is -y here, for a mouse move and for the arrow keys alike.
    const Point d = view->PixelDeltaToModel(3, -4);
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, -4.0f);
    EXPECT_EQ(d.z, 0.0f);
    view->Nudge(NudgeDirection::Up, false);
    EXPECT_EQ(doc.model.verts.location[v].y, 9.0f);
    view->Nudge(NudgeDirection::Right, true);
    EXPECT_EQ(doc.model.verts.location[v].x, 20.0f);
}

}  // namespace
