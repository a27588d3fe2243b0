#pragma once
#include "platform/Dialog.h"

// "Select Similar Normal": the largest angle, 0 to 180 degrees, between a
// poly's facing and a selected poly's for it to be selected; 5 at every
// opening.
class SimilarNormalDialog : public Dialog {
public:
    static constexpr int kResource = 152;
    static constexpr int kAngle = 1521;
    static constexpr double kMaxAngle = 180.0;
    static constexpr double kStartAngle = 5.0;

    SimilarNormalDialog();

    double angle = kStartAngle;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;
};
