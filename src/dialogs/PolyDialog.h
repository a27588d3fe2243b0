#pragma once
#include "dialogs/CreationForm.h"

// "Create Poly": a location and the number of sides, 3 or 4, from a
// drop-down list that opens on "4" every time.
class PolyDialog : public CreationForm {
public:
    static constexpr int kResource = 144;
    static constexpr int kSides = 1057;

    PolyDialog();

    int sides = 4;  // read back on OK

protected:
    void OnInit() override;
    bool OnOk() override;
};
