// The texture layout commands as a user reaches them: each is one undo step.

#include <gtest/gtest.h>

#include <vector>

#include "model/Model.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "uv/ProjectFromView.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/PaneKind.h"

namespace {

// A headless editor holding one selected cube. The cube is committed as its own step, so a single
// Undo after a command comes back to the cube with its first layout.
struct CubeEditor {
    CubeEditor() {
        editor.Doc().model.CreateCube(editor.Session().selection, 32, 32, 32, 0, 0, 0);
        editor.CommitStep(editor.Active(), "Cube");
    }
    // Copies u, v of each corner in polygon order. Being a copy, the list outlives later commands,
    // and comparing two lists shows a change in any corner.
    std::vector<float> Uv() {
        std::vector<float> out;
        const Model& m = editor.Doc().model;
        for (int32_t i = 0; i < m.polyCount; ++i)
            for (int k = 0; k < m.polys[static_cast<size_t>(i)].count; ++k)
                out.push_back(m.polys[static_cast<size_t>(i)].u[k]), out.push_back(m.polys[static_cast<size_t>(i)].v[k]);
        return out;
    }
    // One bit mask per polygon, with a bit for each of its edges.
    std::vector<int> Seams() {
        std::vector<int> out;
        const Model& m = editor.Doc().model;
        for (int32_t i = 0; i < m.polyCount; ++i) out.push_back(m.polys[static_cast<size_t>(i)].seamEdges);
        return out;
    }
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    // Declared last because members are built in order: the profile must exist before the editor
    // takes it, and it outlives the editor on the way out.
    Editor editor{profile};
};

}  // namespace

TEST(UvCommands, UnwrapLaysTheSelectionOutInOneUndoStep) {
    CubeEditor e;
    const std::vector<float> before = e.Uv();
    ASSERT_EQ(e.editor.Execute(CommandId::Unwrap), Editor::Outcome::Done);
    const std::vector<float> after = e.Uv();
    EXPECT_NE(after, before);
    for (const float c : after) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 1.0f);
    }
    EXPECT_TRUE(e.editor.Doc().IsModified());
    ASSERT_EQ(e.editor.Execute(CommandId::Undo), Editor::Outcome::Done);
    EXPECT_EQ(e.Uv(), before);
    ASSERT_EQ(e.editor.Execute(CommandId::SelectNone), Editor::Outcome::Done);
    EXPECT_EQ(e.editor.Execute(CommandId::Unwrap), Editor::Outcome::Disabled);
}

TEST(UvCommands, MarkAndClearSeamOnTheSelectedEdgesEachTakeAStep) {
    CubeEditor e;
    ASSERT_EQ(e.editor.Execute(CommandId::MarkSeam), Editor::Outcome::Disabled) << "no edge in Vertex mode";
    ASSERT_EQ(e.editor.Execute(CommandId::EdgeMode), Editor::Outcome::Done);
    // The whole cube was selected, and the switch to Edge mode carries that over to its 12 edges.
    ASSERT_EQ(e.editor.Session().selection.EdgeCount(), 12);
    ASSERT_EQ(e.editor.Execute(CommandId::MarkSeam), Editor::Outcome::Done);
    // Each of the 6 faces has 4 edges, so a full mask is 0xF. An edge is marked in both faces that
    // share it: 12 edges fill 24 bits.
    EXPECT_EQ(e.Seams(), std::vector<int>(6, 0xF));
    ASSERT_EQ(e.editor.Execute(CommandId::ClearSeam), Editor::Outcome::Done);
    EXPECT_EQ(e.Seams(), std::vector<int>(6, 0));
    ASSERT_EQ(e.editor.Execute(CommandId::Undo), Editor::Outcome::Done);
    // The first Undo takes back only the clearing. Had both commands shared a step, the masks
    // would already be 0 here.
    EXPECT_EQ(e.Seams(), std::vector<int>(6, 0xF));
    ASSERT_EQ(e.editor.Execute(CommandId::Undo), Editor::Outcome::Done);
    EXPECT_EQ(e.Seams(), std::vector<int>(6, 0));
}

TEST(UvCommands, ProjectFromViewMapsAsTheActiveFlatPaneShows) {
    CubeEditor e;
    const int right = PaneIndexOf(ViewKind::RightSide);
    e.editor.SetActivePane(right);
    ASSERT_EQ(e.editor.Execute(CommandId::ProjectFromView), Editor::Outcome::Done);
    const std::vector<float> projected = e.Uv();
    // The same projection straight from the pane's row.
    ASSERT_EQ(e.editor.Execute(CommandId::Undo), Editor::Outcome::Done);
    const PaneKind& row = PaneKindOf(ViewKind::RightSide);
    // Turns an axis and its sign into a direction: Axis::Y with sign -1 gives (0, -1, 0).
    const auto unit = [](const SignedAxis& a) {
        Point4 d(0, 0, 0);
        (a.axis == Axis::X ? d.x : a.axis == Axis::Y ? d.y : d.z) = a.sign;
        return d;
    };
    // Called directly, past the command. The Undo above put the first layout back, so both
    // projections start from the same model and the floats can be compared exactly.
    ProjectFromView(e.editor.Doc().model, e.editor.Session().selection.Polys(), unit(row.horizontal),
                    unit(row.vertical));
    EXPECT_EQ(e.Uv(), projected);
    e.editor.SetActivePane(PaneIndexOf(ViewKind::Perspective));
    // The perspective pane is not a flat one, so the command is off while it is active.
    EXPECT_FALSE(e.editor.IsEnabled(CommandId::ProjectFromView));
}

TEST(UvCommands, MirrorFlipAndPinEachTakeOneStepAndUndo) {
    for (const int id : {CommandId::MirrorUv, CommandId::FlipUv, CommandId::PinUv}) {
        SCOPED_TRACE(id);
        // A fresh editor for each command, so that no layout or pin carries over from the one
        // before.
        CubeEditor e;
        ASSERT_EQ(e.editor.Execute(CommandId::Unwrap), Editor::Outcome::Done);
        const std::vector<float> uv = e.Uv();
        const int before = e.editor.Doc().model.polys[0].pinnedCorners;
        ASSERT_EQ(e.editor.Execute(id), Editor::Outcome::Done);
        if (id == CommandId::PinUv) {
            // One bit for each of the face's four corners.
            EXPECT_EQ(e.editor.Doc().model.polys[0].pinnedCorners, 0xF);
        } else {
            EXPECT_NE(e.Uv(), uv);
        }
        ASSERT_EQ(e.editor.Execute(CommandId::Undo), Editor::Outcome::Done);
        // Back to the unwrapped layout, not the cube's first one: the command's step is separate
        // from Unwrap's.
        EXPECT_EQ(e.Uv(), uv);
        EXPECT_EQ(e.editor.Doc().model.polys[0].pinnedCorners, before);
    }
}
