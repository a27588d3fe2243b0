#include <algorithm>
#include <string>

#include "dialogs/ReduceVertsDialog.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

// The Edit menu.  Rows with a CommitStep end only run their operation here; the
// editor then recomputes, takes the undo step and redraws.

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }
Selection& SelectionOf(const CommandCall& call) { return call.editor.Session().selection; }

// The end of the commands that replace the marks wholesale (Undo and Redo
// put the lists back with them): the pane and the others redraw and the
// document counts as modified.
void RedrawModified(const CommandCall& call) {
    call.pane.Invalidate(true);
    call.editor.Doc().SetModifiedFlag(true);
    call.editor.UpdateOtherPanes(call.pane);
}

}  // namespace

bool OnUndo(const CommandCall& call) {
    call.editor.Doc().Undo();
    RedrawModified(call);
    return true;
}

bool OnRedo(const CommandCall& call) {
    call.editor.Doc().Redo();
    RedrawModified(call);
    return true;
}

bool OnClone(const CommandCall& call) {
    // The step is taken whether or not the clone succeeded, and the lists
    // follow the marks either way, before the step that holds them.
    call.editor.Doc().CloneSelection();
    SelectionOf(call).Rebuild(ModelOf(call));
    call.editor.Doc().PushUndo(call.info.undoLabel);
    RedrawModified(call);
    return true;
}

bool OnDelete(const CommandCall& call) {
    ModelOf(call).DeleteSelection(SelectionOf(call));
    return true;
}

bool OnSelectAll(const CommandCall& call) {
    Selection& selection = SelectionOf(call);
    selection.SelectAll(ModelOf(call), true);
    if (selection.Mode() == SelectionMode::Edge) {
        const EdgeIndex& edges = call.editor.Edges();
        selection.EdgesFromVertexMarks(ModelOf(call), edges);
        selection.FollowEdges(ModelOf(call), edges);
    }
    call.editor.Redraw(call.pane);
    return true;
}

bool OnSelectNone(const CommandCall& call) {
    SelectionOf(call).SelectAll(ModelOf(call), false);
    call.editor.Redraw(call.pane);
    return true;
}

bool OnFlipNormal(const CommandCall& call) {
    ModelOf(call).FlipNormals(SelectionOf(call));
    return true;
}

bool OnRemovePoly(const CommandCall& call) {
    ModelOf(call).RemovePolys(SelectionOf(call));
    return true;
}

bool OnMirror(const CommandCall& call) {
    ModelOf(call).MirrorSelection(SelectionOf(call));
    return true;
}

bool OnSeal(const CommandCall& call) {
    ShowOutcome(ModelOf(call).Seal(SelectionOf(call)));
    return true;
}

bool OnMerge(const CommandCall& call) {
    // The merge purges the pairs it joined itself and rebuilds the lists, so
    // that they never name a slot the purge moved.
    ModelOf(call).MergeSelection(SelectionOf(call));
    return true;
}

bool OnReduceVerts(const CommandCall& call) {
    ReduceVertsDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    Model& model = ModelOf(call);
    const int32_t before = model.verts.count;
    const int welded = model.ReduceVerts(SelectionOf(call), dialog.threshold);
    const Outcome report = Model::ReduceVertsReport(welded, before);
    // A user who reduces again and again may have the count in the status
    // bar instead of a box to close each time.
    const Editor::Shell& shell = call.editor.GetShell();
    if (call.editor.Session().view.quietReduceVerts && shell.report && report.HasMessage()) {
        std::string line = OutcomeText(report);
        std::replace(line.begin(), line.end(), '\n', ' ');
        shell.report(line);
    } else {
        ShowOutcome(report);
    }
    model.Purge();
    return true;
}

bool OnFlatten(const CommandCall& call) {
    Axis axis = call.info.id == CommandId::FlattenX   ? Axis::X
                : call.info.id == CommandId::FlattenY ? Axis::Y
                                                      : Axis::Z;
    ModelOf(call).Flatten(SelectionOf(call), axis);
    return true;
}
