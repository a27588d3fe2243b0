#include "dialogs/PreferencesDialog.h"
#include "dialogs/TransformDialog.h"
#include "model/Model.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/Framing.h"
#include "views/ModelView.h"
#include "views/Preferences.h"
#include "views/TypedTransform.h"
#include "views/ViewSettings.h"

bool OnShade(const CommandCall& call) {
    // Always the perspective pane's shading, from whichever pane the command came.
    ModelView& pane = call.editor.PerspectivePane();
    pane.SetRenderMode(static_cast<RenderMode>(call.info.id - CommandId::ShadeWireframe));
    pane.Invalidate(true);
    return true;
}

bool OnFrameAll(const CommandCall& call) {
    FrameBox(call.editor, BoxOf(call.editor.Doc().model, false));
    return true;
}

bool OnFrameSelection(const CommandCall& call) {
    FrameBox(call.editor, BoxOf(call.editor.Doc().model, true));
    return true;
}

bool OnGroundGrid(const CommandCall& call) {
    ViewSettings& s = call.editor.Session().view;
    s.groundGrid = !s.groundGrid;
    call.editor.PerspectivePane().Invalidate(true);
    return true;
}

bool OnCancelDrag(const CommandCall& call) {
    for (int i = 0; i < kPaneCount; ++i) call.editor.Pane(i).CancelDrag();
    return true;
}

bool OnTransform(const CommandCall& call) {
    TransformDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    ApplyTransform(call.editor.Doc().model.verts, dialog.values);
    return true;
}

bool OnKeysAndMouse(const CommandCall& call) {
    // The shell shows the list; without one there is nothing to show.
    if (call.editor.GetShell().showKeys) call.editor.GetShell().showKeys();
    return true;
}

void ApplyPreferences(Editor& editor) {
    const PreferenceValues& p = editor.Session().preferences;
    editor.Doc().history.SetDepth(p.undoDepth);
    editor.Session().view.livePanes = p.livePanes;
}

bool OnPreferences(const CommandCall& call) {
    Editor& editor = call.editor;
    PreferencesDialog dialog(editor.Session().preferences);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    editor.Session().preferences = dialog.values;
    ApplyPreferences(editor);
    if (editor.GetShell().preferencesChanged) editor.GetShell().preferencesChanged();
    return true;
}
