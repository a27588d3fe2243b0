/*
 * Asks for one angle, which OnOk reads back into `angle` for the caller.
 */
#include "dialogs/SimilarNormalDialog.h"

SimilarNormalDialog::SimilarNormalDialog() : Dialog(kResource, "Select Similar Normal", {0, 0, 180, 50}) {
    AddLabel("Angle (degrees):", {7, 9, 68, 8});
    AddFloatEdit(kAngle, "Angle", 0.0, kMaxAngle, {78, 7, 45, 12});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {130, 7, 43, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {130, 25, 43, 14});
}

void SimilarNormalDialog::OnInit() {
    // Set again here, so that reopening the same object starts from kStartAngle and not from the
    // last answer.
    angle = kStartAngle;
    SetFloat(kAngle, angle);
}

bool SimilarNormalDialog::OnOk() {
    ReadFloat(kAngle, angle);
    return true;
}
