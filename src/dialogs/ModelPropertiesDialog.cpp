/*
 * Lays out labelled fields and fills them once, at opening, from a model held by const reference.
 * The counts are a snapshot, and the model must outlive the dialog.
 */
#include "dialogs/ModelPropertiesDialog.h"

#include <cstdio>

#include "model/Model.h"

ModelPropertiesDialog::ModelPropertiesDialog(const Model& model)
    : Dialog(kResource, "Model Properties", {0, 0, 160, 80}), model_(model) {
    AddLabel("Surface:", {7, 9, 35, 8});
    Add(ControlKind::DropDownCombo, kSurface, "", {45, 7, 80, 50});
    AddLabel("Verts:", {7, 26, 35, 8});
    Add(ControlKind::Label, kVerts, "", {45, 26, 60, 8});
    AddLabel("Polys:", {7, 38, 35, 8});
    Add(ControlKind::Label, kPolys, "", {45, 38, 60, 8});
    AddLabel("Color:", {7, 50, 35, 8});
    Add(ControlKind::Label, kColor, "", {45, 50, 60, 8});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {50, 62, 50, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {103, 62, 50, 14});
}

void ModelPropertiesDialog::OnInit() {
    // The surface field shows this fixed text whatever the model.
    SetText(kSurface, "main");
    SetInt(kVerts, model_.verts.count);
    SetInt(kPolys, model_.polyCount);
    // The model keeps no colour of its own; the field shows 0.
    char colour[16];
    // Padding to eight digits gives 00000000, which with its terminator takes 9 of the 16 bytes.
    std::snprintf(colour, sizeof colour, "%08x", 0u);
    SetText(kColor, colour);
}
