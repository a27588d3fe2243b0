#pragma once
#include "dialogs/CreationForm.h"

// "Create Cube": a location and a size; the size is remembered for the
// process (64, 64, 64 at first).  On OK `size` and `location` hold the cube.
class CubeDialog : public CreationForm {
public:
    static constexpr int kResource = 138;

    CubeDialog();

protected:
    void OnInit() override;
    bool OnOk() override;
};
