#pragma once
#include "dialogs/CreationForm.h"
#include "dialogs/RememberedValues.h"

// "Create Cube": a location and a size; the size is remembered in
// `remembered` (64, 64, 64 at first).  On OK `size` and `location` hold the cube.
class CubeDialog : public CreationForm {
public:
    static constexpr int kResource = 138;

    explicit CubeDialog(RememberedValues& remembered);

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    RememberedValues& remembered_;
};
