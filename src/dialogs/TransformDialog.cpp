/*
 * Builds a form for moving, scaling and rotating, fills it from a set of values and writes the
 * edited ones back on OK. The dialog works on its own copy of the starting values, which stays
 * unchanged until OnOk. The id arrays in the three methods run in X, Y, Z order, so one index
 * picks the control and the matching array element.
 */
#include "dialogs/TransformDialog.h"

namespace {

constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};

}  // namespace

TransformDialog::TransformDialog(const TransformValues& start)
    : Dialog(kResource, "Transform", {0, 0, 236, 142}), values(start) {
    const int moveIds[3] = {kMoveX, kMoveY, kMoveZ};
    const int scaleIds[3] = {kScaleX, kScaleY, kScaleZ};
    Add(ControlKind::GroupBox, kIdStatic, "Move by", {7, 7, 108, 58});
    Add(ControlKind::GroupBox, kIdStatic, "Scale by", {121, 7, 108, 58});
    for (int i = 0; i < 3; ++i) {
        const std::string axis = kAxisNames[i];
        // Rows are 14 units apart, at 20, 34 and 48.
        const int y = 20 + i * 14;
        AddLabel(axis + ":", {14, y + 2, 12, 8});
        AddFloatEdit(moveIds[i], "Move " + axis, -kMaxMove, kMaxMove, {28, y, 80, 12});
        AddLabel(axis + ":", {128, y + 2, 12, 8});
        // The range is symmetric about zero, so negative factors are accepted too.
        AddFloatEdit(scaleIds[i], "Scale " + axis, -kMaxFactor, kMaxFactor, {142, y, 80, 12});
    }
    Add(ControlKind::GroupBox, kIdStatic, "Rotate", {7, 69, 108, 48});
    AddLabel("Angle:", {14, 84, 24, 8});
    AddFloatEdit(kAngle, "Angle", -kMaxAngle, kMaxAngle, {40, 82, 68, 12});
    const int axisIds[3] = {kAxisX, kAxisY, kAxisZ};
    for (int i = 0; i < 3; ++i)
        Add(ControlKind::RadioButton, axisIds[i], std::string(kAxisNames[i]) + " axis", {14 + i * 33, 100, 32, 10})
            .group = 1;
    Add(ControlKind::GroupBox, kIdStatic, "About", {121, 69, 108, 48});
    // Group 2 keeps this pair apart from the axis buttons in group 1.
    Add(ControlKind::RadioButton, kAboutCentre, "Selection centre", {128, 82, 95, 10}).group = 2;
    Add(ControlKind::RadioButton, kAboutOrigin, "Origin", {128, 98, 95, 10}).group = 2;
    Add(ControlKind::DefaultButton, kIdOk, "OK", {127, 123, 48, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {181, 123, 48, 14});
}

void TransformDialog::OnInit() {
    const int moveIds[3] = {kMoveX, kMoveY, kMoveZ};
    const int scaleIds[3] = {kScaleX, kScaleY, kScaleZ};
    for (int i = 0; i < 3; ++i) {
        SetFloat(moveIds[i], values.move[i]);
        SetFloat(scaleIds[i], values.scale[i]);
    }
    SetFloat(kAngle, values.angle);
    SetChecked(kAxisX, values.axis == Axis::X);
    SetChecked(kAxisY, values.axis == Axis::Y);
    SetChecked(kAxisZ, values.axis == Axis::Z);
    // Both buttons are set from one flag, so exactly one of them starts checked.
    SetChecked(kAboutCentre, !values.aboutOrigin);
    SetChecked(kAboutOrigin, values.aboutOrigin);
}

bool TransformDialog::OnOk() {
    // The number checks have passed: every edit holds a number in range.
    const int moveIds[3] = {kMoveX, kMoveY, kMoveZ};
    const int scaleIds[3] = {kScaleX, kScaleY, kScaleZ};
    for (int i = 0; i < 3; ++i) {
        ReadFloat(moveIds[i], values.move[i]);
        ReadFloat(scaleIds[i], values.scale[i]);
    }
    ReadFloat(kAngle, values.angle);
    // Z is what remains when neither X nor Y is checked.
    values.axis = IsChecked(kAxisX) ? Axis::X : IsChecked(kAxisY) ? Axis::Y : Axis::Z;
    // Reading one button is enough: if Origin is not checked, the selection centre is meant.
    values.aboutOrigin = IsChecked(kAboutOrigin);
    return true;
}
