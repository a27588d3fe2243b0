/*
 * Handles commands that change how the panes show the model, along with the typed transform, the
 * preferences and the reference pictures. The view toggles flip a flag in the session's
 * ViewSettings and then have the affected panes drawn again. Preference changes are stored in the
 * session first and then announced through the shell's optional preferencesChanged callback.
 * Reference pictures belong to the flat panes but are read and written as one set for the
 * document's path, each pane finding its entry through ReferenceSlot.
 */
#include "views/PreferencesDialog.h"
#include "dialogs/ReferenceDialog.h"
#include "dialogs/TransformDialog.h"
#include "geometry/FiniteCoordinates.h"
#include "geometry/Symmetry.h"
#include "model/Model.h"
#include "model/TexturePath.h"
#include "platform/MessageBox.h"
#include "platform/ShowOutcome.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/Framing.h"
#include "views/FlatPane.h"
#include "views/PerspectivePane.h"
#include "views/Preferences.h"
#include "views/ReferenceImage.h"
#include "views/TypedTransform.h"
#include "views/ViewSettings.h"

bool OnShade(const CommandCall& call) {
    // Always the perspective pane's shading, from whichever pane the command came.
    PerspectivePane& pane = call.Perspective();
    pane.SetRenderMode(call.info.renderMode);
    pane.Invalidate(true);
    return true;
}

bool OnFrameAll(const CommandCall& call) {
    // The flag is all that separates this command from Frame Selection, which passes true.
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
    call.Perspective().Invalidate(true);
    return true;
}

bool OnFlatShading(const CommandCall& call) {
    EditorSession& session = call.editor.Session();
    session.view.flatShading = !session.view.flatShading;
    // The toggle is the preference itself, so that it outlives the run and
    // the next Preferences... OK keeps it.
    session.preferences.flatShading = session.view.flatShading;
    // The shell's callbacks may be unset, so each is tested before it is called.
    if (call.editor.GetShell().preferencesChanged) call.editor.GetShell().preferencesChanged();
    call.Perspective().Invalidate(true);
    return true;
}

bool OnCancelDrag(const CommandCall& call) {
    // Drags are cancelled in all panes, not just the one the command came from, and before any
    // pane leaves its edit mode.
    for (int i = 0; i < kPaneCount; ++i) call.editor.Pane(i).CancelDrag();
    // A mode whose key only turns it on is left with Escape.
    if (call.editor.Session().view.oneDragModes)
        for (int i = 0; i < kPaneCount; ++i)
            if (ModelView* pane = call.editor.ModelPane(i)) pane->LeaveEditMode();
    return true;
}

bool OnTransform(const CommandCall& call) {
    TransformDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    VertexSet& verts = call.editor.Doc().model.verts;
    MirrorPairs mirror;
    // The pairs are looked up before ApplyTransform changes the vertices and applied after it.
    // With symmetry off, Find is skipped and mirror stays as constructed.
    if (call.editor.Session().view.symmetryX) mirror.Find(verts);
    if (ApplyTransform(verts, dialog.values)) {
        mirror.Apply(verts);
        return true;
    }
    // ApplyTransform refused the values: the mirror step is skipped, the user is told, and false
    // keeps an undo step from following.
    ShowOutcome(CoordinatesTooLarge("Transform"));
    return false;
}

bool OnSymmetryX(const CommandCall& call) {
    ViewSettings& s = call.editor.Session().view;
    s.symmetryX = !s.symmetryX;
    // The panes' labels say the mode.
    call.editor.Redraw(call.pane);
    return true;
}

bool OnKeysAndMouse(const CommandCall& call) {
    // The shell shows the list; without one there is nothing to show.
    if (call.editor.GetShell().showKeys) call.editor.GetShell().showKeys();
    return true;
}

bool OnPreferences(const CommandCall& call) {
    Editor& editor = call.editor;
    PreferencesDialog dialog(editor.Session().preferences);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    // Stored before ApplyPreferences, which is given only the editor and so has to find the new
    // values there.
    editor.Session().preferences = dialog.values;
    ApplyPreferences(editor);
    if (editor.GetShell().preferencesChanged) editor.GetShell().preferencesChanged();
    return true;
}

// Hands every flat pane that has a slot the picture the set holds for it, replacing whatever the
// pane showed for the document before. Panes that are not flat, or whose slot is negative, are
// passed over.
void LoadReferences(Editor& editor) {
    const ReferenceSet set = ReadReferenceFile(editor.Doc().PathName());
    for (int i = 0; i < kPaneCount; ++i) {
        ModelView* model = editor.ModelPane(i);
        FlatPane* pane = model ? model->AsFlat() : nullptr;
        const int slot = pane ? ReferenceSlot(*pane) : -1;
        if (slot >= 0) pane->SetReference(set.panes[slot]);
    }
}

bool OnReferenceImage(const CommandCall& call) {
    FlatPane* flat = call.ModelPane().AsFlat();
    const int slot = flat ? ReferenceSlot(*flat) : -1;
    if (slot < 0) return false;
    FlatPane& pane = *flat;
    ReferenceValues values;
    // The preferred opacity is only a starting value; a picture already in the pane overrides it
    // below with its own.
    values.opacity = call.editor.Session().preferences.referenceOpacity;
    values.folder = ModelFolderOf(call.editor.Doc().PathName());
    if (const ReferenceImage* r = pane.Reference().get()) {
        values.centreH = r->centreH;
        values.centreV = r->centreV;
        values.unitsPerPixel = r->unitsPerPixel;
        values.opacity = r->opacity;
    }
    ReferenceDialog dialog(values);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    const ReferenceValues& v = dialog.values;
    // Stays null when the user chose to remove the picture, and SetReference is then given that
    // null.
    std::shared_ptr<ReferenceImage> image;
    if (!v.remove) {
        // Works on a copy of the pane's current picture, so a failed load can return with the pane
        // still showing the old one. The copy also lets the user change position, scale or opacity
        // without choosing the file again.
        image = std::make_shared<ReferenceImage>(pane.Reference() ? *pane.Reference() : ReferenceImage());
        if (!v.picture.empty()) {
            const std::string error = LoadReferencePicture(v.picture, *image);
            if (!error.empty()) {
                ShowMessage("Reference Image: " + error, "ERROR");
                return false;
            }
            // Keeps only the last part of the path: for "refs/front.png" the slash is at 4, so
            // substr(5) gives "front.png". A path without a slash is kept whole.
            const size_t slash = v.picture.find_last_of('/');
            image->name = slash == std::string::npos ? v.picture : v.picture.substr(slash + 1);
        }
        // No picture was chosen and the pane had none to start from, so there is nothing to place.
        if (image->pixels.empty()) return false;
        image->centreH = v.centreH;
        image->centreV = v.centreV;
        image->unitsPerPixel = v.unitsPerPixel;
        image->opacity = v.opacity;
    }
    pane.SetReference(image);
    // Kept beside a saved model, so that it comes back with it.
    ReferenceSet set;
    // Collected from all panes after SetReference, because the whole set is written at once: it
    // then holds the new picture, or its removal, next to those of the other panes.
    for (int i = 0; i < kPaneCount; ++i) {
        ModelView* model = call.editor.ModelPane(i);
        const FlatPane* p = model ? model->AsFlat() : nullptr;
        const int s = p ? ReferenceSlot(*p) : -1;
        if (s >= 0) set.panes[s] = p->Reference();
    }
    WriteReferenceFile(call.editor.Doc().PathName(), set);
    pane.Invalidate(true);
    return true;
}
