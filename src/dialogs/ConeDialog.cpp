/*
 * Adds a face count to the common location and size form; OnOk stores the size for next time but
 * not the faces.
 */
#include "dialogs/ConeDialog.h"

// `remembered` is held by reference and must outlive the dialog.
ConeDialog::ConeDialog(RememberedValues& remembered)
    : CreationForm(kResource, "Create Cone", {0, 0, 200, 116}, true), remembered_(remembered) {
    AddLabel("Faces:", {15, kExtraRow + 2, 30, 8});
    AddIntEdit(kFaces, "Faces", kMinFaces, kMaxFaces, {50, kExtraRow, 36, 12});
    AddButtons(kExtraRow + 18);
}

void ConeDialog::OnInit() {
    SetTitle("Create Cone");
    ShowFields(remembered_.coneSize);
    faces = kStartFaces;
    SetInt(kFaces, faces);
}

bool ConeDialog::OnOk() {
    ReadFields();
    ReadInt(kFaces, faces);
    for (int i = 0; i < 3; ++i) remembered_.coneSize[i] = size[i];
    return true;
}
