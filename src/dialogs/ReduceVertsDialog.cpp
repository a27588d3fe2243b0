/*
 * Asks for one distance and leaves it in `threshold` for the caller to read.
 */
#include "dialogs/ReduceVertsDialog.h"

ReduceVertsDialog::ReduceVertsDialog() : Dialog(kResource, "Reduce Verts", {0, 0, 180, 50}) {
    AddLabel("Distance Threshold:", {7, 9, 68, 8});
    AddFloatEdit(kThreshold, "Distance Threshold", 0.0, kMaxThreshold, {78, 7, 45, 12});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {130, 7, 43, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {130, 25, 43, 14});
}

void ReduceVertsDialog::OnInit() {
    // Resets the member too, so a reused dialog object does not carry over its last distance.
    threshold = kStartThreshold;
    SetFloat(kThreshold, threshold);
}

bool ReduceVertsDialog::OnOk() {
    ReadFloat(kThreshold, threshold);
    return true;
}
