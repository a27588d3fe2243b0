#include "views/Framing.h"

#include <gtest/gtest.h>

#include <set>

#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/PanePicture.h"
#include "views/PerspectivePane.h"
#include "views/Turntable.h"
#include "views/ViewSettings.h"
#include "document/UnusedVerts.h"

namespace {

namespace Id = CommandId;

// A headless editor with a box of 100 x 60 x 40 units around (300, -400, 250),
// far from the origin, so that nothing is in view until framed.
class FramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::make_unique<Editor>(profile);
        editor->Doc().model.CreateCube(Sel(), 50, 30, 20, 300, -400, 250);
        RecomputeAndAsk(editor->Doc().model);
        Sel().Clear();
        editor->Doc().ClearMarks();
    }
    void TearDown() override {
        editor.reset();
    }

    Model& M() { return editor->Doc().model; }

    // Every vertex (or every marked one) lies inside the pane less `inset` pixels on each side.
    static bool AllInside(ModelView& pane, const Model& m, int inset, bool markedOnly = false) {
        // With no vertex to test, the answer is true, so a caller must make sure that the model,
        // or the marked part of it, is not empty.
        for (int i = 0; i < m.verts.count; ++i) {
            if (markedOnly && !m.verts.selected[i]) continue;
            PixelPoint p;
            // A point that cannot be projected has no pixel and counts as outside.
            if (!pane.ModelToPixel(m.verts.location[i], p)) return false;
            // The far edges are exclusive: in a pane 500 wide with an inset of 30, x may run from
            // 30 to 469.
            if (p.x < inset || p.y < inset || p.x >= pane.ClientWidth() - inset || p.y >= pane.ClientHeight() - inset)
                return false;
        }
        return true;
    }

    Selection& Sel() { return editor->Session().selection; }
    ViewSettings& View() { return editor->Session().view; }

    HeadlessMessages messages;
    MemoryProfile profile;
    std::unique_ptr<Editor> editor;
};

}  // namespace

TEST_F(FramingTest, FrameAllFitsTheModelInEveryPaneWithAMarginAndCentresIt) {
    for (int i : {PaneIndexOf(ViewKind::Top), PaneIndexOf(ViewKind::RightSide), PaneIndexOf(ViewKind::Back)}) EXPECT_FALSE(AllInside(*editor->ModelPane(i), M(), 0)) << i;
    ASSERT_EQ(editor->Key(KeyChord{"Home"}), Editor::Outcome::Done);
    const ModelBox box = BoxOf(M(), false);
    bool fills = false;
    for (int i = 0; i < kPaneCount; ++i) {
        ModelView& pane = *editor->ModelPane(i);
        // Inside, with most of the margin left free (the zoom is whole percents).
        EXPECT_TRUE(AllInside(pane, M(), pane.IsPerspective() ? 1 : 30)) << i;
        if (pane.IsPerspective()) continue;
        const PixelPoint centre = pane.ModelToPixel(box.Centre());
        EXPECT_NEAR(centre.x, 250, 1) << i;
        EXPECT_NEAR(centre.y, 160, 1) << i;
        // The box reaches close to the margin in at least one pane and one direction.
        const PixelPoint a = pane.ModelToPixel(box.min), b = pane.ModelToPixel(box.max);
        if (std::abs(a.x - b.x) >= 390 || std::abs(a.y - b.y) >= 250) fills = true;
    }
    EXPECT_TRUE(fills);
    EXPECT_EQ(View().zoomPercent, 400);  // 400 px of 500 hold the 100 units
}

TEST_F(FramingTest, TheFramedPerspectiveCameraKeepsLookingAtTheModelWhileItTurnsAndZooms) {
    editor->Execute(Id::FrameAll);
    PerspectivePane& pane = *editor->PerspectivePane();
    const double distance = pane.CameraDistance();
    // A right-button orbit, then a wheel notch out.
    pane.OnRButtonDown(100, 100, MouseFlag::Right);
    pane.OnMouseMove(160, 130, MouseFlag::Right);
    pane.OnRButtonUp(160, 130, 0);
    EXPECT_NEAR(pane.CameraDistance(), distance, distance * 1e-6);
    EXPECT_TRUE(AllInside(pane, M(), 1));
    pane.OnMouseWheel(-120, 0, 0, 0);
    EXPECT_NEAR(pane.CameraDistance(), distance * 1.15, distance * 1e-6);
    EXPECT_TRUE(AllInside(pane, M(), 1));
}

TEST_F(FramingTest, FrameSelectionFramesTheMarkedVertsOnlyAndNeedsOne) {
    EXPECT_EQ(editor->Execute(Id::FrameSelection), Editor::Outcome::Disabled);
    // One vertex: framed as a small region around it, not at the greatest zoom.
    Sel().SelectVertex(M(), 0, true);
    ASSERT_EQ(editor->Execute(Id::FrameSelection), Editor::Outcome::Done);
    EXPECT_LT(View().zoomPercent, kZoomMaxPercent);
    const PixelPoint p = editor->ModelPane(PaneIndexOf(ViewKind::Top))->ModelToPixel(M().verts.location[0]);
    EXPECT_NEAR(p.x, 250, 1);
    EXPECT_NEAR(p.y, 160, 1);
    EXPECT_TRUE(AllInside(*editor->ModelPane(PaneIndexOf(ViewKind::Perspective)), M(), 1, true));
}

TEST_F(FramingTest, AnEmptyModelCentresTheOriginAndKeepsTheZoom) {
    editor->Files().New();
    editor->ModelPane(PaneIndexOf(ViewKind::Top))->SetOrigin(7, 9);
    SetZoomPercent(View(), 250);
    editor->Execute(Id::FrameAll);
    EXPECT_EQ(View().zoomPercent, 250);
    EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Top))->Origin(), (PixelPoint{250, 160}));
}

TEST_F(FramingTest, AResizedFlatPaneKeepsTheModelPointAtItsMiddle) {
    ModelView& pane = *editor->ModelPane(PaneIndexOf(ViewKind::Back));
    pane.SetOrigin(100, 40);
    int x0 = 0, y0 = 0;
    pane.PixelToModel(250, 160, x0, y0);
    struct Size {
        int w, h;
    };
    int w = 500, h = 320;
    for (const Size s : {Size{795, 500}, Size{301, 97}, Size{1920, 1080}, Size{500, 320}}) {
        KeepCentreOnResize(pane, w, h, s.w, s.h);
        pane.OnSize(s.w, s.h);
        w = s.w;
        h = s.h;
        int x = 0, y = 0;
        pane.PixelToModel(w / 2, h / 2, x, y);
        EXPECT_EQ(x, x0) << w;
        EXPECT_EQ(y, y0) << w;
    }
    EXPECT_EQ(pane.Origin(), (PixelPoint{100, 40}));
}

TEST_F(FramingTest, ShadingCommandsSetAndCheckThePerspectiveModeFromAnyPane) {
    const struct {
        const char* key;
        uint16_t id;
        RenderMode mode;
    } cases[] = {{"1", Id::ShadeWireframe, RenderMode::Wireframe},
                 {"2", Id::ShadeSketch, RenderMode::Sketch},
                 {"3", Id::ShadeSolid, RenderMode::Solid},
                 {"4", Id::ShadeTextured, RenderMode::Textured}};
    editor->SetActivePane(PaneIndexOf(ViewKind::Back));
    for (const auto& c : cases) {
        ASSERT_EQ(editor->Key(KeyChord{c.key}), Editor::Outcome::Done) << c.key;
        EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Perspective))->GetRenderMode(), c.mode) << c.key;
        EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Back))->GetRenderMode(), RenderMode::Wireframe);
        for (const auto& other : cases) EXPECT_EQ(editor->IsChecked(other.id), other.id == c.id) << c.key;
    }
    EXPECT_FALSE(editor->IsChecked(Id::GroundGrid));
    editor->Execute(Id::GroundGrid);
    EXPECT_TRUE(editor->IsChecked(Id::GroundGrid));
}

TEST_F(FramingTest, TheGroundGridIsDrawnBehindTheModelOnlyWhenSwitchedOn) {
    PerspectivePane& pane = *editor->PerspectivePane();
    editor->Execute(Id::FrameAll);
    for (const uint16_t shade : {Id::ShadeWireframe, Id::ShadeSketch, Id::ShadeSolid}) {
        editor->Execute(shade);
        PanePicture plain(500, 320), again(500, 320), grid(500, 320);
        PaintPane(pane, plain);
        PaintPane(pane, again);
        editor->Execute(Id::GroundGrid);
        PaintPane(pane, grid);
        editor->Execute(Id::GroundGrid);
        int changed = 0, unchanged = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 500; ++x) {
                EXPECT_EQ(plain.At(x, y), again.At(x, y));
                if (plain.At(x, y) != grid.At(x, y)) ++changed;
                else if (plain.At(x, y) != pane.BackgroundColor()) ++unchanged;
            }
        // Lines appear, and the model's own pixels stay in front of them.
        EXPECT_GT(changed, 200) << shade;
        EXPECT_GT(unchanged, 1000) << shade;
    }
}

TEST_F(FramingTest, FlatShadingFillsEachFaceWithOneColourInSolidAndTextured) {
    PerspectivePane& pane = *editor->PerspectivePane();
    // From above and in front, three faces of the box show.
    pane.SetOrbit(TurntableOrbit(kOverviewAngles));
    editor->Execute(Id::FrameAll);
    const auto paint = [&] {
        auto picture = std::make_unique<PanePicture>(500, 320);
        PaintPane(pane, *picture);
        return picture;
    };
    // The colours of the pixels the polys cover: those that differ from the
    // pane drawn with every poly hidden (background, labels).
    const auto faceColours = [&](const PanePicture& empty) {
        const auto picture = paint();
        std::set<uint32_t> seen;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 500; ++x)
                if (picture->At(x, y) != empty.At(x, y)) seen.insert(picture->At(x, y));
        return seen;
    };
    EXPECT_FALSE(editor->IsChecked(Id::FlatShading));
    for (const uint16_t shade : {Id::ShadeSolid, Id::ShadeTextured}) {
        editor->Execute(shade);
        for (int i = 0; i < M().polyCount; ++i) M().polys[i].state |= PolyState::Hidden;
        const auto empty = paint();
        for (int i = 0; i < M().polyCount; ++i) M().polys[i].state &= ~PolyState::Hidden;
        // The corners' smooth normals shade each face in a gradient.
        EXPECT_GT(faceColours(*empty).size(), 20u) << shade;
        editor->Execute(Id::FlatShading);
        EXPECT_TRUE(editor->IsChecked(Id::FlatShading));
        EXPECT_EQ(editor->Session().preferences.flatShading, 1);
        // One colour per face, and each face's own: three faces, three colours.
        EXPECT_EQ(faceColours(*empty).size(), 3u) << shade;
        editor->Execute(Id::FlatShading);
        EXPECT_FALSE(editor->IsChecked(Id::FlatShading));
    }
}

TEST_F(FramingTest, CameraResetAfterFramingLooksAtTheOriginAgainAsAPaneNeverFramed) {
    PerspectivePane& framed = *editor->PerspectivePane();
    editor->Execute(Id::FrameAll);
    const double distance = framed.CameraDistance();
    framed.ResetOrbit();

    Editor fresh(profile);
    fresh.Doc().model.CreateCube(fresh.Session().selection, 50, 30, 20, 300, -400, 250);
    RecomputeAndAsk(fresh.Doc().model);
    fresh.Session().selection.Clear();
    fresh.Doc().ClearMarks();
    PerspectivePane& plain = *fresh.PerspectivePane();
    plain.SetCameraDistance(distance);

    const Point4& a = framed.GetCamera()->position;
    const Point4& b = plain.GetCamera()->position;
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_NEAR(framed.CameraDistance(), distance, distance * 1e-9);
    PanePicture p(500, 320), q(500, 320);
    PaintPane(framed, p);
    PaintPane(plain, q);
    int differ = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 500; ++x) differ += p.At(x, y) != q.At(x, y);
    EXPECT_EQ(differ, 0);
}
