/*
 * Drives a headless editor with mouse and key events and checks what a drag does to the vertices,
 * the status text, the other panes and the undo history. A drag runs in a fixed order: Execute
 * sets the mode, a button press starts it, moves change the model at once, and a release, Escape
 * or right click ends it. The transform dialog is the second way to the same changes, so its
 * results are compared with those of a drag. Tests that change the cube repeatedly undo each step
 * where they need the same start again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"
#include "dialogs/TransformDialog.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/TypedTransform.h"
#include "views/ViewSettings.h"
#include "document/UnusedVerts.h"

namespace {

namespace Id = CommandId;

// A cube with every vertex selected, in a headless editor.
class DragTest : public ::testing::Test {
protected:
    // The order sets the baseline the tests count from. The cube is recorded as the one undo step,
    // then the modified flag is cleared, so later checks see only what a drag adds. SelectAll
    // comes last because it needs the vertices to exist.
    void SetUp() override {
        editor = std::make_unique<Editor>(profile);
        editor->Doc().model.CreateCube(Sel(), 32, 20, 12, 5, -3, 7);
        RecomputeAndAsk(editor->Doc().model);
        editor->Doc().PushUndo("Cube");
        editor->Doc().SetModifiedFlag(false);
        editor->Execute(Id::SelectAll);
    }
    void TearDown() override {
        editor.reset();
    }

    std::vector<Point> Locations() {
        // Copies only the first `count` locations, the part of the array that is in use.
        const VertexSet& v = editor->Doc().model.verts;
        return std::vector<Point>(v.location.begin(), v.location.begin() + v.count);
    }
    // Compares bytes and not values, so even a difference in the last digit counts, and 0.0 and
    // -0.0 are told apart. The sizes are compared first so that memcmp never reads past the
    // shorter list.
    static bool SameBits(const std::vector<Point>& a, const std::vector<Point>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0;
    }

    Selection& Sel() { return editor->Session().selection; }
    ViewSettings& View() { return editor->Session().view; }

    // The editor is built on the profile, so the profile has to be declared before it and outlive
    // it; TearDown also destroys the editor before any member goes.
    HeadlessMessages messages;
    MemoryProfile profile;
    std::unique_ptr<Editor> editor;
};

}  // namespace

TEST_F(DragTest, EscapeOrARightClickPutsEveryVertexBackBitForBitWithoutAnUndoStep) {
    const uint16_t modes[] = {Id::DragVerts, Id::ScaleVerts, Id::RotateSelection, Id::ScaleX, Id::ScaleZ};
    for (const int pane : {PaneIndexOf(ViewKind::Top), PaneIndexOf(ViewKind::Back), PaneIndexOf(ViewKind::RightSide)}) {
        for (const uint16_t mode : modes) {
            for (const bool byKey : {true, false}) {
                editor->SetActivePane(pane);
                ModelView& view = *editor->ModelPane(pane);
                const std::vector<Point> before = Locations();
                const int undo = editor->Doc().UndoPosition();
                // The mode must be set anew for each drag, because a cancelled drag returns the
                // pane to Select.
                ASSERT_EQ(editor->Execute(mode), Editor::Outcome::Done);
                view.OnLButtonDown(200, 100, MouseFlag::Left);
                view.OnMouseMove(237, 61, MouseFlag::Left);
                // A second move makes sure that cancelling goes back to the positions at the press
                // and not just to those before the last move.
                view.OnMouseMove(263, 45, MouseFlag::Left);
                // Without a real change first, the comparison after the cancel would pass without
                // proving anything.
                ASSERT_FALSE(SameBits(Locations(), before)) << mode;
                ASSERT_TRUE(view.DragInProgress());
                if (byKey)
                    ASSERT_EQ(editor->Key(KeyChord{"Escape"}), Editor::Outcome::Done);
                else
                    view.OnRButtonDown(263, 45, MouseFlag::Left | MouseFlag::Right);
                EXPECT_TRUE(SameBits(Locations(), before)) << pane << " " << mode << " " << byKey;
                EXPECT_FALSE(view.DragInProgress());
                EXPECT_FALSE(view.HasCapture());
                EXPECT_EQ(view.GetEditMode(), EditMode::Select);
                // The release that follows does nothing more.
                view.OnLButtonUp(263, 45, 0);
                EXPECT_TRUE(SameBits(Locations(), before));
                EXPECT_EQ(editor->Doc().UndoPosition(), undo);
                EXPECT_FALSE(editor->Doc().IsModified());
            }
        }
    }
    // Without a drag, Escape changes nothing.
    const std::vector<Point> before = Locations();
    EXPECT_EQ(editor->Key(KeyChord{"Escape"}), Editor::Outcome::Done);
    EXPECT_TRUE(SameBits(Locations(), before));
    // Position 1 is the "Cube" step of SetUp: none of the thirty cancelled drags added one.
    EXPECT_EQ(editor->Doc().UndoPosition(), 1);
}

TEST_F(DragTest, TheStatusValueFollowsTheDrag) {
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    top.GetGrid().snap = 0;  // half a degree a pixel
    struct Case {
        uint16_t mode;
        int x, y;
        const char* text;
    } cases[] = {
        {Id::DragVerts, 212, 92, "Move: x 12, y 8, z 0"},
        {Id::ScaleVerts, 200, 68, "Scale: 1.5 times"},
        {Id::RotateSelection, 170, 100, "Rotate: 15 degrees"},
    };
    // The text is measured from the press at (200, 100). Moving to (212, 92) is 12 px right and 8
    // px up, and up counts as positive y. For scaling, 32 px up gives 1.5 times; for rotation, 30
    // px left gives 15 degrees. The drags are not undone, so each starts from the cube the
    // previous one left.
    for (const Case& c : cases) {
        editor->Execute(c.mode);
        EXPECT_EQ(top.DragValueText(), "");
        top.OnLButtonDown(200, 100, MouseFlag::Left);
        top.OnMouseMove(c.x, c.y, MouseFlag::Left);
        EXPECT_EQ(top.DragValueText(), c.text);
        top.OnLButtonUp(c.x, c.y, 0);
        EXPECT_EQ(top.DragValueText(), "");
    }
}

TEST_F(DragTest, CtrlKeepsARotationToWholeStepsOfFifteenDegrees) {
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    top.GetGrid().snap = 0;  // half a degree a pixel
    editor->Execute(Id::RotateSelection);
    top.OnLButtonDown(200, 100, MouseFlag::Left);
    // Half a degree a pixel: 22 px are 11 degrees, held at 15; 38 px are 19, held at 15; 52 px 26, held at 30.
    const struct {
        int x;
        const char* text;
    } steps[] = {{178, "Rotate: 15 degrees"}, {162, "Rotate: 15 degrees"}, {148, "Rotate: 30 degrees"}};
    for (const auto& s : steps) {
        // The distance counts from the press and not from the previous move: x = 162 is 38 px from
        // 200. Ctrl is passed with each move.
        top.OnMouseMove(s.x, 100, MouseFlag::Left | MouseFlag::Ctrl);
        EXPECT_EQ(top.DragValueText(), s.text) << s.x;
    }
    top.OnLButtonUp(148, 100, 0);
    EXPECT_EQ(editor->Doc().UndoLabel(), "Rotate Selection");
}

TEST_F(DragTest, TheOtherPanesFollowADragWhileItRunsUnlessTurnedOff) {
    for (const int live : {1, 0}) {
        View().livePanes = live;
        editor->Execute(Id::DragVerts);
        ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
        top.OnLButtonDown(200, 100, MouseFlag::Left);
        // Read after the press, so that only redraws caused by the move are counted.
        const int before = editor->HeadlessHost(PaneIndexOf(ViewKind::Back))->invalidations;
        top.OnMouseMove(230, 100, MouseFlag::Left);
        EXPECT_EQ(editor->HeadlessHost(PaneIndexOf(ViewKind::Back))->invalidations > before, live == 1);
        top.OnLButtonUp(230, 100, 0);
    }
}

TEST_F(DragTest, TypedTransformsLandOnTheVeryValuesOfTheDrags) {
    HeadlessUi ui;
    // The same change once by a drag in the top pane, once typed, from the same start.
    struct Case {
        uint16_t mode;
        int x, y;
        unsigned mods;
        std::vector<std::pair<int, std::string>> typed;
    } cases[] = {
        {Id::DragVerts, 212, 92, 0, {{TransformDialog::kMoveX, "12"}, {TransformDialog::kMoveY, "8"}}},
        {Id::ScaleVerts, 200, 68, 0, {{TransformDialog::kScaleX, "1.5"}, {TransformDialog::kScaleY, "1.5"},
                                       {TransformDialog::kScaleZ, "1.5"}}},
        {Id::ScaleX, 200, 36, 0, {{TransformDialog::kScaleX, "2"}}},
        {Id::RotateSelection, 160, 100, MouseFlag::Ctrl, {{TransformDialog::kAngle, "15"}}},
    };
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    for (const Case& c : cases) {
        // Both ways must begin at exactly these points, or the bitwise comparison of their results
        // would mean nothing.
        const std::vector<Point> start = Locations();
        editor->Execute(c.mode);
        top.OnLButtonDown(200, 100, MouseFlag::Left);
        // In the rotation case Ctrl holds the drag to a whole step of 15 degrees, so it can be
        // matched by typing 15.
        top.OnMouseMove(c.x, c.y, MouseFlag::Left | c.mods);
        top.OnLButtonUp(c.x, c.y, 0);
        const std::vector<Point> dragged = Locations();
        ASSERT_FALSE(SameBits(dragged, start)) << c.mode;
        editor->Execute(Id::Undo);
        ASSERT_TRUE(SameBits(Locations(), start));

        const int undo = editor->Doc().UndoPosition();
        // The driver is queued before the command because it works the dialog while Execute is
        // still running. Holding `c` by reference is fine for that reason: it outlives the call.
        ui.QueueDriver([&c](Dialog& d) {
            for (const auto& [id, text] : c.typed) d.Type(id, text);
            d.PressOk();
        });
        ASSERT_EQ(editor->Execute(Id::Transform), Editor::Outcome::Done);
        EXPECT_TRUE(SameBits(Locations(), dragged)) << c.mode;
        EXPECT_EQ(editor->Doc().UndoPosition(), undo + 1);
        EXPECT_EQ(editor->Doc().UndoLabel(), "Transform");
        // Takes the typed change back so that the next case starts from the untouched cube.
        editor->Execute(Id::Undo);
    }
    // Cancelled: nothing changes and no step is taken.
    const std::vector<Point> before = Locations();
    const int undo = editor->Doc().UndoPosition();
    ui.QueueDriver([](Dialog& d) {
        // A value is typed before cancelling, so a dialog that applied it anyway would be noticed.
        d.Type(TransformDialog::kMoveX, "5");
        d.PressCancel();
    });
    editor->Execute(Id::Transform);
    EXPECT_TRUE(SameBits(Locations(), before));
    EXPECT_EQ(editor->Doc().UndoPosition(), undo);
}

TEST_F(DragTest, ATypedTurnAboutTheOriginOrTheCentre) {
    // A quarter turn about z of the cube around (5, -3, 7).
    HeadlessUi ui;
    for (const bool aboutOrigin : {false, true}) {
        // The point and the centre are read before the turn, as the expected places are worked out
        // from them.
        const Point first = editor->Doc().model.verts.location[0];
        const Point centre = MarkedCentre(editor->Doc().model.verts);
        ui.QueueDriver([aboutOrigin](Dialog& d) {
            d.Type(TransformDialog::kAngle, "90");
            if (aboutOrigin) d.Click(TransformDialog::kAboutOrigin);
            d.PressOk();
        });
        editor->Execute(Id::Transform);
        const Point p = editor->Doc().model.verts.location[0];
        const Point c = aboutOrigin ? Point(0, 0, 0) : centre;
        // (x, y) about c turned a quarter: (c.x - (y - c.y), c.y + (x - c.x)), or the other way round.
        const float turnedX = c.x - (first.y - c.y), turnedY = c.y + (first.x - c.x);
        // For a point at (21, 7) turned about (5, -3), one way gives (-5, 13) and the other (15,
        // -19). About the origin the same point goes to (-7, 21) or (7, -21).
        const float backX = c.x + (first.y - c.y), backY = c.y - (first.x - c.x);
        const bool one = std::abs(p.x - turnedX) < 1e-3f && std::abs(p.y - turnedY) < 1e-3f;
        const bool other = std::abs(p.x - backX) < 1e-3f && std::abs(p.y - backY) < 1e-3f;
        EXPECT_TRUE(one || other) << aboutOrigin << " " << p.x << "," << p.y;
        // A turn about z leaves z alone, so it is compared exactly, while x and y are allowed a
        // small rounding error.
        EXPECT_EQ(p.z, first.z);
        editor->Execute(Id::Undo);
    }
}
