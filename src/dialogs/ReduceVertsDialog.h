#pragma once
#include "platform/Dialog.h"

// "Reduce Verts": the distance below which vertices are welded, 0 .. 64,
// 1.0 at every opening.
class ReduceVertsDialog : public Dialog {
public:
    static constexpr int kResource = 136;
    static constexpr int kThreshold = 1020;
    static constexpr double kMaxThreshold = 64.0;
    static constexpr double kStartThreshold = 1.0;

    ReduceVertsDialog();

    double threshold = kStartThreshold;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;
};
