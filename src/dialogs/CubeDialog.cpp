/*
 * Opens the common form with the remembered cube size and stores the size read back on OK.
 */
#include "dialogs/CubeDialog.h"

CubeDialog::CubeDialog(RememberedValues& remembered)
    : CreationForm(kResource, "Create Cube", {0, 0, 200, 98}, true), remembered_(remembered) {
    AddButtons(kExtraRow);
}

void CubeDialog::OnInit() { ShowFields(remembered_.cubeSize); }

bool CubeDialog::OnOk() {
    ReadFields();
    for (int i = 0; i < 3; ++i) remembered_.cubeSize[i] = size[i];
    return true;
}
