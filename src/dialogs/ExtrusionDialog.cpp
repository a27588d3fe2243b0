#include "dialogs/ExtrusionDialog.h"

#include "dialogs/RememberedValues.h"

ExtrusionDialog::ExtrusionDialog() : Dialog(kResource, "Extrusion", {0, 0, 160, 50}) {
    AddLabel("Distance:", {7, 9, 40, 8});
    AddFloatEdit(kDistance, "Distance", 0.0, kMaxDistance, {50, 7, 50, 12});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {110, 7, 43, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {110, 25, 43, 14});
}

void ExtrusionDialog::OnInit() {
    distance = Remembered().extrusionDistance;
    SetFloat(kDistance, distance);
}

bool ExtrusionDialog::OnOk() {
    ReadFloat(kDistance, distance);
    Remembered().extrusionDistance = distance;
    return true;
}
