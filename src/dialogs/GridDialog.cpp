/*
 * Edits a private copy of a pane's grid settings: the constructor copies them into `values`,
 * OnInit shows them, and OnOk writes the controls back and derives the second step and the major
 * line spacing from the one size.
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
    // Only stepX is shown; a differing stepY is replaced by the same size on OK.
    SetInt(kSize, values.stepX);
    SetChecked(kSnap, values.snap);
    SetChecked(kShow, values.visible);
    SetChecked(kLines, values.style == GridStyle::Lines);
    SetChecked(kDots, values.style == GridStyle::Dots);
}

bool GridDialog::OnOk() {
    int size = values.stepX;
    ReadInt(kSize, size);
    values.style = IsChecked(kDots) ? GridStyle::Dots : GridStyle::Lines;
    values.visible = IsChecked(kShow);
    values.snap = IsChecked(kSnap);
    // Lowered before the division below, so both use the even size: 7 becomes 6, and 64 / 6 gives
    // a major line every 10 steps.
    if (size % 2 != 0) --size;  // the grid keeps even steps
    values.stepX = values.stepY = size;
    values.majorEveryX = values.majorEveryY = kMajorSpan / size;
    return true;
}
