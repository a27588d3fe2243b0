#pragma once
#include "dialogs/CreationForm.h"
#include "dialogs/RememberedValues.h"

// "Create Cone": a location, a size remembered in `remembered` (its own
// set, 64, 64, 64 at first) and the number of faces, 3 .. 64, which opens
// at 4 every time.
class ConeDialog : public CreationForm {
public:
    static constexpr int kResource = 139;
    static constexpr int kFaces = 1039;
    static constexpr int kMinFaces = 3, kMaxFaces = 64;
    static constexpr int kStartFaces = 4;

    explicit ConeDialog(RememberedValues& remembered);

    int faces = kStartFaces;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    RememberedValues& remembered_;
};
