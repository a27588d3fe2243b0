#pragma once
#include "dialogs/CreationForm.h"
#include "dialogs/RememberedValues.h"

// The dialog that serves as "Create Sphere" and, with its caption changed,
// as "Create Cylinder".  Both share one remembered set of sizes (in
// `remembered`); each keeps
// its own remembered rings and sectors and its own ranges:
//   sphere:   rings 4 .. 16 (first 6), sectors 6 .. 32 (first 12)
//   cylinder: rings 1 .. 16 (first 1), sectors 3 .. 72 (first 8)
class SphereDialog : public CreationForm {
public:
    static constexpr int kResource = 140;
    static constexpr int kSectors = 1039;
    static constexpr int kRings = 1040;

    enum class Shape { Sphere, Cylinder };

    SphereDialog(RememberedValues& remembered, Shape shape);

    Shape Kind() const { return shape_; }

    int rings = 0;    // read back on OK
    int sectors = 0;

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    RememberedValues& remembered_;
    Shape shape_;
};
