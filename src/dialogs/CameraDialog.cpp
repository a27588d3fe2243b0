/*
 * Edits its own copy of the camera settings. OnInit puts them into the list and sliders, and OnOk
 * reads those back, while the two buttons change the copy as soon as they are pressed.
 */
#include "dialogs/CameraDialog.h"

#include <cmath>

#include "platform/Ui.h"

namespace {

// Truncation toward zero, as a double becomes an int; values beyond the
// slider's range are then held at its ends by the slider itself.
int Truncated(double value) {
    // Written as a negation so that NaN, which fails both comparisons, also lands here instead of
    // reaching an undefined cast.
    if (!(value > -1e9 && value < 1e9)) return value > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(std::trunc(value));
}

}  // namespace

CameraDialog::CameraDialog(const CameraSettings& record)
    : Dialog(kResource, "Camera Properties", {0, 0, 200, 120}), settings(record) {
    AddLabel("View Mode:", {7, 9, 45, 8});
    Add(ControlKind::DropDownList, kViewMode, "", {55, 7, 80, 60}).items = {"Wireframe", "Solid", "Sketch",
                                                                             "Textured"};
    AddLabel("Distance:", {7, 30, 45, 8});
    Control& distance = Add(ControlKind::Slider, kDistance, "", {55, 28, 100, 15});
    distance.sliderMin = kMinDistance;
    distance.sliderMax = kMaxDistance;
    distance.minLabel = "near";
    distance.maxLabel = "far";
    AddLabel("Field of View:", {7, 55, 45, 8});
    Control& fov = Add(ControlKind::Slider, kFieldOfView, "", {55, 53, 100, 15});
    fov.sliderMin = kMinFieldOfView;
    fov.sliderMax = kMaxFieldOfView;
    fov.minLabel = "tight";
    fov.maxLabel = "wide";
    Add(ControlKind::PushButton, kReset, "Reset", {7, 80, 50, 14});
    Add(ControlKind::PushButton, kBackColor, "Back Color...", {62, 80, 60, 14});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {88, 100, 50, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {143, 100, 50, 14});
}

void CameraDialog::OnInit() {
    settings.reset = 0;
    SetChosen(kViewMode, {settings.renderMode});
    SetSliderPosition(kDistance, Truncated(settings.distance));
    // The slider holds whole tenths: 1.75 becomes 17.5 and shows as 17, so OK without a change
    // gives back about 1.7.
    SetSliderPosition(kFieldOfView, Truncated(settings.fieldOfView * 10.0));
}

void CameraDialog::OnClick(int id) {
    if (id == kReset) {
        // Only sets the flag; the controls keep their positions.
        settings.reset = 1;
    } else if (id == kBackColor) {
        // An empty answer keeps the present colour.
        if (std::optional<uint32_t> chosen = Ui().ChooseColor(settings.backColor)) settings.backColor = *chosen;
    }
}

bool CameraDialog::OnOk() {
    const int line = ChosenLine(kViewMode);
    // With no line chosen the earlier mode stays.
    if (line >= 0) settings.renderMode = line;
    settings.distance = SliderPosition(kDistance);
    settings.fieldOfView = SliderPosition(kFieldOfView) * kFieldOfViewStep;
    return true;
}
