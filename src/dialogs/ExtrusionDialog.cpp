/*
 * Asks for one distance, opening at the remembered value.
 */
#include "dialogs/ExtrusionDialog.h"

ExtrusionDialog::ExtrusionDialog(RememberedValues& remembered)
    : Dialog(kResource, "Extrusion", {0, 0, 160, 50}), remembered_(remembered) {
    AddLabel("Distance:", {7, 9, 40, 8});
    AddFloatEdit(kDistance, "Distance", 0.0, kMaxDistance, {50, 7, 50, 12});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {110, 7, 43, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {110, 25, 43, 14});
}

void ExtrusionDialog::OnInit() {
    distance = remembered_.extrusionDistance;
    SetFloat(kDistance, distance);
}

bool ExtrusionDialog::OnOk() {
    ReadFloat(kDistance, distance);
    // The remembered distance is written only here, so it changes on OK and not while the user is
    // editing.
    remembered_.extrusionDistance = distance;
    return true;
}
