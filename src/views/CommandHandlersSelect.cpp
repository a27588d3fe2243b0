#include "model/Selection.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"

// The Select menu: the selection modes.  A change of the selection is no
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
