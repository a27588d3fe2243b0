#include "dialogs/CubeDialog.h"

#include "dialogs/RememberedValues.h"

CubeDialog::CubeDialog() : CreationForm(kResource, "Create Cube", {0, 0, 200, 98}, true) { AddButtons(kExtraRow); }

void CubeDialog::OnInit() { ShowFields(Remembered().cubeSize); }

bool CubeDialog::OnOk() {
    ReadFields();
    for (int i = 0; i < 3; ++i) Remembered().cubeSize[i] = size[i];
    return true;
}
