/*
 * Works on its own copy of the caller's grid: the controls are filled from it at opening, and on
 * OK the chosen settings are written back into it for the caller to collect. Only the X step is
 * shown, and it stands for both axes afterwards.
 */
#include "dialogs/GridDialog.h"

GridDialog::GridDialog(const GridValues& grid) : Dialog(kResource, "Grid Properties", {0, 0, 170, 86}), values(grid) {
    AddLabel("Size:", {7, 9, 22, 8});
    AddIntEdit(kSize, "Size", kMinSize, kMaxSize, {32, 7, 30, 12}).digitsOnly = true;
    Add(ControlKind::GroupBox, kIdStatic, "Properties", {7, 25, 75, 40});
    Add(ControlKind::CheckBox, kSnap, "Snap", {14, 36, 50, 10});
    Add(ControlKind::CheckBox, kShow, "Show", {14, 50, 50, 10});
    Add(ControlKind::GroupBox, kIdStatic, "Style", {88, 25, 75, 40});
    Add(ControlKind::RadioButton, kLines, "Lines", {95, 36, 50, 10}).group = 1;
    Add(ControlKind::RadioButton, kDots, "Dots", {95, 50, 50, 10}).group = 1;
    Add(ControlKind::DefaultButton, kIdOk, "OK", {63, 68, 48, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {115, 68, 48, 14});
}

void GridDialog::OnInit() {
    SetInt(kSize, values.stepX);
    SetChecked(kSnap, values.snap != 0);
    SetChecked(kShow, values.visible != 0);
    // A style other than 0 or 1 leaves both buttons off; OnOk then stores 0 if Dots is still off.
    SetChecked(kLines, values.style == 0);
    SetChecked(kDots, values.style == 1);
}

bool GridDialog::OnOk() {
    int size = values.stepX;
    ReadInt(kSize, size);
    values.style = IsChecked(kDots) ? 1 : 0;
    values.visible = IsChecked(kShow) ? 1 : 0;
    values.snap = IsChecked(kSnap) ? 1 : 0;
    // Lowering comes before the division: 5 becomes 4 and gives 64 / 4 = 16, where 5 itself would
    // give 12.
    if (size % 2 != 0) --size;  // the grid keeps even steps
    values.stepX = values.stepY = size;
    values.majorEveryX = values.majorEveryY = kMajorSpan / size;
    return true;
}
