#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/ViewSettings.h"

namespace {

namespace Id = CommandId;

// A cube with every vertex selected, in a headless editor.
class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::make_unique<Editor>(profile);
        editor->Doc().model.CreateCube(Sel(), 32, 20, 12, 5, -3, 7);
        editor->Doc().model.Recompute();
        editor->Doc().PushUndo("Cube");
        editor->Doc().SetModifiedFlag(false);
        editor->Execute(Id::SelectAll);
    }
    void TearDown() override {
        editor.reset();
    }

    std::vector<Point> Locations() {
        const VertexSet& v = editor->Doc().model.verts;
        return std::vector<Point>(v.location.begin(), v.location.begin() + v.count);
    }
    static bool SameBits(const std::vector<Point>& a, const std::vector<Point>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0;
    }

    Selection& Sel() { return editor->Session().selection; }
    ViewSettings& View() { return editor->Session().view; }

    HeadlessMessages messages;
    MemoryProfile profile;
    std::unique_ptr<Editor> editor;
};

}  // namespace

TEST_F(DragTest, EscapeOrARightClickPutsEveryVertexBackBitForBitWithoutAnUndoStep) {
    const uint16_t modes[] = {Id::DragVerts, Id::ScaleVerts, Id::RotateSelection, Id::ScaleX, Id::ScaleZ};
    for (const int pane : {Editor::kTop, Editor::kBack, Editor::kRightSide}) {
        for (const uint16_t mode : modes) {
            for (const bool byKey : {true, false}) {
                editor->SetActivePane(pane);
                ModelView& view = editor->Pane(pane);
                const std::vector<Point> before = Locations();
                const int undo = editor->Doc().UndoPosition();
                ASSERT_EQ(editor->Execute(mode), Editor::Outcome::Done);
                view.OnLButtonDown(200, 100, MouseFlag::Left);
                view.OnMouseMove(237, 61, MouseFlag::Left);
                view.OnMouseMove(263, 45, MouseFlag::Left);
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
    EXPECT_EQ(editor->Doc().UndoPosition(), 1);
}

TEST_F(DragTest, TheStatusValueFollowsTheDrag) {
    ModelView& top = editor->Pane(Editor::kTop);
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
    ModelView& top = editor->Pane(Editor::kTop);
    top.GetGrid().snap = 0;  // half a degree a pixel
    editor->Execute(Id::RotateSelection);
    top.OnLButtonDown(200, 100, MouseFlag::Left);
    // Half a degree a pixel: 22 px are 11 degrees, held at 15; 38 px are 19, held at 15; 52 px 26, held at 30.
    const struct {
        int x;
        const char* text;
    } steps[] = {{178, "Rotate: 15 degrees"}, {162, "Rotate: 15 degrees"}, {148, "Rotate: 30 degrees"}};
    for (const auto& s : steps) {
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
        ModelView& top = editor->Pane(Editor::kTop);
        top.OnLButtonDown(200, 100, MouseFlag::Left);
        const int before = editor->HeadlessHost(Editor::kBack)->invalidations;
        top.OnMouseMove(230, 100, MouseFlag::Left);
        EXPECT_EQ(editor->HeadlessHost(Editor::kBack)->invalidations > before, live == 1);
        top.OnLButtonUp(230, 100, 0);
    }
}
