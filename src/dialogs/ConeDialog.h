#pragma once
#include "dialogs/CreationForm.h"

// "Create Cone": a location, a size remembered for the process (its own
// set, 64, 64, 64 at first) and the number of faces, 3 .. 64, which opens
// at 4 every time.
class ConeDialog : public CreationForm {
public:
    static constexpr int kResource = 139;
    static constexpr int kFaces = 1039;
    static constexpr int kMinFaces = 3, kMaxFaces = 64;
    static constexpr int kStartFaces = 4;

    ConeDialog();

    int faces = kStartFaces;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;
};
