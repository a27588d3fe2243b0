/*
 * Builds primitives in the model from values typed into a modal dialog. Each handler runs its
 * dialog, clears the selection through the editor, makes one Model call and hands the resulting
 * Outcome to ShowOutcome. The round and box shapes pass the session's remembered values to their
 * dialogs, while the polygon dialog starts without them. A cancelled dialog answers false before
 * the selection or the model is touched.
 */
#include "dialogs/ConeDialog.h"
#include "dialogs/CubeDialog.h"
#include "dialogs/PolyDialog.h"
#include "dialogs/SphereDialog.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"

// The Create menu.  After the dialog's OK the whole selection is emptied
// (marks and lists) and the new primitive selects its own vertices and polys,
// so that exactly the new geometry is selected afterwards; the editor then
// finishes with the row's undo label.

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }
Selection& SelectionOf(const CommandCall& call) { return call.editor.Session().selection; }

}  // namespace

bool OnCreatePoly(const CommandCall& call) {
    PolyDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    // Only after OK, so that cancelling keeps the user's selection; and before the Model call,
    // which is given the same selection to fill.
    call.editor.ClearAll();
    const double* l = dialog.location;
    ShowOutcome(ModelOf(call).CreatePoly(SelectionOf(call), dialog.sides, l[0], l[1], l[2]));
    // True whatever the outcome says, since the selection has been emptied by now.
    return true;
}

bool OnCreateCube(const CommandCall& call) {
    CubeDialog dialog(call.editor.Session().remembered);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ShowOutcome(ModelOf(call).CreateCube(SelectionOf(call), s[0], s[1], s[2], l[0], l[1], l[2]));
    return true;
}

bool OnCreateCone(const CommandCall& call) {
    ConeDialog dialog(call.editor.Session().remembered);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ShowOutcome(ModelOf(call).CreateCone(SelectionOf(call), dialog.faces, s[0], s[1], s[2], l[0], l[1], l[2]));
    return true;
}

bool OnCreateCylinder(const CommandCall& call) {
    // One dialog class serves both the cylinder and the sphere; the Shape argument tells them
    // apart, and both read sectors, rings, size and location back from it.
    SphereDialog dialog(call.editor.Session().remembered, SphereDialog::Shape::Cylinder);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ShowOutcome(ModelOf(call).CreateCylinder(SelectionOf(call), dialog.sectors, dialog.rings, s[0], s[1], s[2], l[0], l[1], l[2]));
    return true;
}

bool OnCreateSphere(const CommandCall& call) {
    SphereDialog dialog(call.editor.Session().remembered, SphereDialog::Shape::Sphere);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ShowOutcome(ModelOf(call).CreateSphere(SelectionOf(call), dialog.sectors, dialog.rings, s[0], s[1], s[2], l[0], l[1], l[2]));
    return true;
}
