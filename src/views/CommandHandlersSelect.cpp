/*
 * Each handler here hands the model, the session's selection and the editor's edge index to one
 * selection routine, then redraws the calling pane and the others. Handlers shared by several
 * commands read the row in call.info to tell which was meant.
 */
#include "dialogs/SimilarNormalDialog.h"
#include "model/Selection.h"
#include "model/SelectionGrowth.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"

// The Select menu: the selection modes and the selection by structure.  A change of the selection is no
// undo step, as with Select All; the steps of edits hold it.

namespace {

void RedrawAll(const CommandCall& call) {
    call.pane.Invalidate(true);
    call.editor.UpdateOtherPanes(call.pane);
}

}  // namespace

bool OnSelectionMode(const CommandCall& call) {
    Selection& selection = call.editor.Session().selection;
    selection.SetMode(call.editor.Doc().model, call.editor.Edges(), call.info.selectionMode);
    RedrawAll(call);
    return true;
}

bool OnSelectEdgeLoop(const CommandCall& call) {
    SelectEdgeLoops(call.editor.Doc().model, call.editor.Session().selection, call.editor.Edges(),
                    call.info.id == CommandId::SelectEdgeRing);
    RedrawAll(call);
    return true;
}

bool OnGrowSelection(const CommandCall& call) {
    Model& model = call.editor.Doc().model;
    Selection& selection = call.editor.Session().selection;
    const EdgeIndex& edges = call.editor.Edges();
    // The last branch takes whatever id is neither grow nor shrink, so a further command pointed
    // at this handler needs its own test first.
    if (call.info.id == CommandId::GrowSelection) GrowSelection(model, selection, edges);
    else if (call.info.id == CommandId::ShrinkSelection) ShrinkSelection(model, selection, edges);
    else SelectLinked(model, selection, edges);
    RedrawAll(call);
    return true;
}

bool OnSelectSimilarNormal(const CommandCall& call) {
    SimilarNormalDialog dialog;
    // Leaving the dialog by anything but OK ends here, with the selection untouched and no redraw.
    if (Ui().RunModal(dialog) != kIdOk) return false;
    SelectSimilarNormal(call.editor.Doc().model, call.editor.Session().selection, call.editor.Edges(), dialog.angle);
    RedrawAll(call);
    return true;
}
