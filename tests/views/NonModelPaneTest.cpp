// A slot may hold a pane that shows no model.  Every command sent to it is
// either refused (greyed) or carried out without asking it to be a model
// view: the commands of a model pane's own view are refused, the
// perspective pane's go to the perspective pane, and the rest work on the
// document as from any pane.

#include <gtest/gtest.h>

#include <memory>

#include "model/Model.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/CommandTable.h"
#include "views/Editor.h"
#include "views/PaneKind.h"
#include "views/PanePicture.h"
#include "views/PerspectivePane.h"
#include "StandInPane.h"

namespace {

// An editor with a selected cube whose slot `slot` holds a stand-in pane,
// which is the active pane.
struct StandInEditor {
    explicit StandInEditor(int slot) {
        editor.Doc().model.CreateCube(editor.Session().selection, 32, 32, 32, 0, 0, 0);
        editor.CommitStep(editor.Active(), "Cube");
        auto pane = std::make_unique<StandInPane>(PaneKindAt(slot).kind);
        standIn = pane.get();
        editor.PlacePane(slot, std::move(pane));
        editor.SetActivePane(slot);
    }
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor{profile};
    StandInPane* standIn = nullptr;
};

}  // namespace

TEST(NonModelPane, EveryCommandIsRefusedOrRunsWithoutTheStandIn) {
    const int perspectiveSlot = PaneIndexOf(ViewKind::Perspective);
    for (int slot = 0; slot < kPaneCount; ++slot) {
        for (const CommandInfo& row : CommandTable()) {
            SCOPED_TRACE(std::string(row.name) + " in slot " + std::to_string(slot));
            StandInEditor e(slot);
            Editor& editor = e.editor;
            ASSERT_EQ(editor.Pane(slot).AsModelView(), nullptr);
            const bool enabled = editor.IsEnabled(row.id);
            const Editor::Outcome outcome = editor.Execute(row.id);
            EXPECT_NE(outcome, Editor::Outcome::Unknown);
            EXPECT_EQ(enabled, outcome == Editor::Outcome::Done);
            const bool noPerspective = slot == perspectiveSlot;
            if (row.paneUse == PaneUse::ModelView || (row.paneUse == PaneUse::Perspective && noPerspective)) {
                EXPECT_EQ(outcome, Editor::Outcome::NotForPane);
            } else {
                EXPECT_NE(outcome, Editor::Outcome::NotForPane);
            }
            // The editor goes on: every slot still paints.
            for (int i = 0; i < kPaneCount; ++i) {
                PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
                PaintPane(editor.Pane(i), picture);
            }
        }
    }
}

TEST(NonModelPane, PerspectiveAndDocumentCommandsReachTheirPanes) {
    StandInEditor e(PaneIndexOf(ViewKind::Top));
    Editor& editor = e.editor;
    ASSERT_EQ(editor.Execute(CommandId::ShadeSolid), Editor::Outcome::Done);
    EXPECT_EQ(editor.PerspectivePane()->GetRenderMode(), RenderMode::Solid);
    EXPECT_TRUE(editor.IsChecked(CommandId::ShadeSolid));

    // The edit modes are the model panes' own: greyed, and no mark shows.
    EXPECT_FALSE(editor.IsEnabled(CommandId::DragVerts));
    EXPECT_FALSE(editor.IsChecked(CommandId::DragVerts));
    EXPECT_EQ(editor.Execute(CommandId::ZoomIn), Editor::Outcome::NotForPane);
    EXPECT_EQ(editor.Session().view.zoomPercent, 100);

    // A model edit from the stand-in is one undo step, the stand-in redrawn.
    const int invalidations = e.standIn->invalidations;
    const int undo = editor.Doc().UndoPosition();
    ASSERT_EQ(editor.Execute(CommandId::Subdivide), Editor::Outcome::Done);
    EXPECT_EQ(editor.Doc().UndoPosition(), undo + 1);
    EXPECT_GT(e.standIn->invalidations, invalidations);

    // Cancel Drag reaches every pane; Frame All frames only the model panes.
    ASSERT_EQ(editor.Execute(CommandId::CancelDrag), Editor::Outcome::Done);
    EXPECT_EQ(e.standIn->cancels, 1);
    ASSERT_EQ(editor.Execute(CommandId::FrameAll), Editor::Outcome::Done);
}

TEST(NonModelPane, WithoutAPerspectivePaneItsCommandsAreGreyed) {
    StandInEditor e(PaneIndexOf(ViewKind::Perspective));
    Editor& editor = e.editor;
    EXPECT_EQ(editor.PerspectivePane(), nullptr);
    for (int id : {CommandId::ShadeSolid, CommandId::CameraProperties, CommandId::GroundGrid, CommandId::FinalRender}) {
        EXPECT_FALSE(editor.IsEnabled(id)) << id;
        EXPECT_FALSE(editor.IsChecked(id)) << id;
    }
    // From a flat pane as well: there is no perspective pane to go to.
    editor.SetActivePane(PaneIndexOf(ViewKind::Top));
    EXPECT_EQ(editor.Execute(CommandId::CameraProperties), Editor::Outcome::NotForPane);
    EXPECT_EQ(editor.Execute(CommandId::ZoomIn), Editor::Outcome::Done);
}
