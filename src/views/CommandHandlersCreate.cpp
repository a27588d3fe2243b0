#include "dialogs/ConeDialog.h"
#include "dialogs/CubeDialog.h"
#include "dialogs/PolyDialog.h"
#include "dialogs/SphereDialog.h"
#include "model/Selection.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"

// The Create menu.  After the dialog's OK the whole selection is emptied
// (marks and lists) and the new primitive selects its own vertices and polys,
// so that exactly the new geometry is selected afterwards; the editor then
// finishes with the row's undo label.

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }

}  // namespace

bool OnCreatePoly(const CommandCall& call) {
    PolyDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* l = dialog.location;
    ModelOf(call).CreatePoly(TheSelection(), dialog.sides, l[0], l[1], l[2]);
    return true;
}

bool OnCreateCube(const CommandCall& call) {
    CubeDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ModelOf(call).CreateCube(TheSelection(), s[0], s[1], s[2], l[0], l[1], l[2]);
    return true;
}

bool OnCreateCone(const CommandCall& call) {
    ConeDialog dialog;
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ModelOf(call).CreateCone(TheSelection(), dialog.faces, s[0], s[1], s[2], l[0], l[1], l[2]);
    return true;
}

bool OnCreateCylinder(const CommandCall& call) {
    SphereDialog dialog(SphereDialog::Shape::Cylinder);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ModelOf(call).CreateCylinder(TheSelection(), dialog.sectors, dialog.rings, s[0], s[1], s[2], l[0], l[1], l[2]);
    return true;
}

bool OnCreateSphere(const CommandCall& call) {
    SphereDialog dialog(SphereDialog::Shape::Sphere);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    call.editor.ClearAll();
    const double* s = dialog.size;
    const double* l = dialog.location;
    ModelOf(call).CreateSphere(TheSelection(), dialog.sectors, dialog.rings, s[0], s[1], s[2], l[0], l[1], l[2]);
    return true;
}
