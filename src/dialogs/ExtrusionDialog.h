#pragma once
#include "dialogs/RememberedValues.h"
#include "platform/Dialog.h"

// "Extrusion": the distance for Extrude, Bevel and Stud, 0 .. 256, remembered
// in `remembered` (64 at first).
class ExtrusionDialog : public Dialog {
public:
    static constexpr int kResource = 146;
    static constexpr int kDistance = 1067;
    static constexpr double kMaxDistance = 256.0;

    explicit ExtrusionDialog(RememberedValues& remembered);

    double distance = 0.0;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    RememberedValues& remembered_;
};
