/*
 * Collects the settings of a pane's reference image without loading or removing a picture itself.
 * The constructor copies the starting values, OnInit shows them, and OnOk reads the controls back
 * into `values` for the caller to act on. Browse only fills in the picture edit, so a path that
 * was chosen and one that was typed take the same way through OnOk.
 */
#include "dialogs/ReferenceDialog.h"

#include <optional>

#include "platform/Ui.h"

ReferenceDialog::ReferenceDialog(const ReferenceValues& start)
    : Dialog(kResource, "Reference Image", {0, 0, 220, 118}), values(start) {
    AddLabel("Picture:", {7, 9, 50, 8});
    AddEdit(kPicture, {60, 7, 107, 12});
    Add(ControlKind::PushButton, kBrowse, "&Browse...", {170, 6, 43, 14});
    AddLabel("Centre across:", {7, 27, 50, 8});
    AddFloatEdit(kCentreH, "Centre across", -1e6, 1e6, {60, 25, 60, 12});
    AddLabel("Centre up:", {7, 45, 50, 8});
    AddFloatEdit(kCentreV, "Centre up", -1e6, 1e6, {60, 43, 60, 12});
    AddLabel("Scale (units per pixel):", {126, 27, 87, 8});
    // The lower limit is above zero, which keeps a zero or negative scale out of the accepted
    // range.
    AddFloatEdit(kScale, "Scale", 1e-4, 1e4, {126, 43, 60, 12});
    AddLabel("Opacity (percent):", {7, 63, 70, 8});
    AddIntEdit(kOpacity, "Opacity", 0, 100, {80, 61, 40, 12}).digitsOnly = true;
    Add(ControlKind::CheckBox, kRemove, "Remove the picture", {126, 62, 87, 10});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {111, 98, 48, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {165, 98, 48, 14});
}

void ReferenceDialog::OnInit() {
    SetText(kPicture, values.picture);
    SetFloat(kCentreH, values.centreH);
    SetFloat(kCentreV, values.centreV);
    SetFloat(kScale, values.unitsPerPixel);
    SetInt(kOpacity, values.opacity);
    SetChecked(kRemove, values.remove);
}

void ReferenceDialog::OnClick(int id) {
    // The Remove box needs no handling here, since its state is read in OnOk.
    if (id != kBrowse) return;
    FileRequest request;
    request.filters = {{"Pictures (*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX)", "*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX"},
                       {"All Files (*.*)", "*.*"}};
    request.folder = values.folder;
    // Without a chosen file the optional is empty and the edit keeps its text. `values.picture`
    // stays as it was until OK.
    if (const std::optional<std::string> path = Ui().ChooseFile(request)) SetText(kPicture, *path);
}

bool ReferenceDialog::OnOk() {
    values.picture = Text(kPicture);
    ReadFloat(kCentreH, values.centreH);
    ReadFloat(kCentreV, values.centreV);
    ReadFloat(kScale, values.unitsPerPixel);
    ReadInt(kOpacity, values.opacity);
    values.remove = IsChecked(kRemove);
    return true;
}
