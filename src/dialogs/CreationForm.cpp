/*
 * Lays out and serves the fields the creation dialogs share. A derived constructor adds its own
 * rows and the buttons, its OnInit calls ShowFields, and its OnOk calls ReadFields before using
 * `location` and `size`.
 */
#include "dialogs/CreationForm.h"

namespace {

// Layout of the two groups, in dialog units.
constexpr int kGroupTop = 7;
constexpr int kGroupWidth = 86;
constexpr int kGroupHeight = 62;
constexpr int kRowStep = 16;

}  // namespace

CreationForm::CreationForm(int resourceId, const char* title, DialogRect frame, bool withSize)
    : Dialog(resourceId, title, frame), withSize_(withSize) {
    static const char* const kAxes[3] = {"X:", "Y:", "Z:"};
    static const char* const kLocationFields[3] = {"Location X", "Location Y", "Location Z"};
    static const char* const kSizeFields[3] = {"Size X", "Size Y", "Size Z"};

    Add(ControlKind::GroupBox, kIdStatic, "Location", {7, kGroupTop, kGroupWidth, kGroupHeight});
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 20, 36 and 52.
        const int y = kGroupTop + 13 + i * kRowStep;
        AddLabel(kAxes[i], {15, y + 2, 12, 8});
        // Adding i works because the X, Y and Z ids are consecutive.
        AddFloatEdit(CreationId::LocationX + i, kLocationFields[i], {30, y, 56, 12});
    }
    // Without a size group its controls do not exist, so ShowFields and ReadFields stop at the
    // same test.
    if (!withSize_) return;
    const int left = 7 + kGroupWidth + 7;
    Add(ControlKind::GroupBox, kIdStatic, "Size", {left, kGroupTop, kGroupWidth, kGroupHeight});
    for (int i = 0; i < 3; ++i) {
        const int y = kGroupTop + 13 + i * kRowStep;
        AddLabel(kAxes[i], {left + 8, y + 2, 12, 8});
        AddFloatEdit(CreationId::SizeX + i, kSizeFields[i], 0.0, kMaxSize, {left + 23, y, 56, 12});
    }
}

void CreationForm::AddButtons(int y) {
    // Placed from the right edge: a frame 200 wide puts OK at 85 and Cancel at 143.
    const int right = Frame().width - 7;
    Add(ControlKind::DefaultButton, kIdOk, "OK", {right - 108, y, 50, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {right - 50, y, 50, 14});
}

// `shownSize` is not read when the form has no size group.
void CreationForm::ShowFields(const double shownSize[3]) {
    for (int i = 0; i < 3; ++i) {
        location[i] = 0.0;
        SetFloat(CreationId::LocationX + i, 0.0);
    }
    if (!withSize_) return;
    for (int i = 0; i < 3; ++i) {
        size[i] = shownSize[i];
        SetFloat(CreationId::SizeX + i, shownSize[i]);
    }
}

void CreationForm::ReadFields() {
    for (int i = 0; i < 3; ++i) ReadFloat(CreationId::LocationX + i, location[i]);
    if (!withSize_) return;
    for (int i = 0; i < 3; ++i) ReadFloat(CreationId::SizeX + i, size[i]);
}
