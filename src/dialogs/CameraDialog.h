#pragma once
#include <cstdint>

#include "platform/Dialog.h"

// What "Camera Properties" edits: the Camera command fills it from the
// perspective pane and applies it on OK.
struct CameraSettings {
    double distance = 512.0;     // of the camera from the origin
    double fieldOfView = 1.7;    // the perspective divisor
    int32_t renderMode = 2;      // RenderMode: Wireframe, Solid, Sketch, Textured
    int32_t reset = 0;           // 1 when "Reset" was pressed
    uint32_t backColor = 0;      // the window system's 0x00BBGGRR
};

// "Camera Properties": the view mode list, the distance slider (256 .. 1024)
// and the field-of-view slider (3 .. 30 tenths), "Reset" and "Back Color...".
class CameraDialog : public Dialog {
public:
    static constexpr int kResource = 131;
    static constexpr int kViewMode = 1008;
    static constexpr int kDistance = 1006;
    static constexpr int kFieldOfView = 1007;
    static constexpr int kReset = 3;
    static constexpr int kBackColor = 4;
    static constexpr int kMinDistance = 256, kMaxDistance = 1024;
    static constexpr int kMinFieldOfView = 3, kMaxFieldOfView = 30;
    // The field-of-view slider moves in tenths of the factor.
    static constexpr double kFieldOfViewStep = 0.1;

    explicit CameraDialog(const CameraSettings& settings);

    // The record as the dialog leaves it; the command applies it on OK only.
    CameraSettings settings;

protected:
    void OnInit() override;
    void OnClick(int id) override;
    bool OnOk() override;
};
