/*
 * One form serves both the sphere and the cylinder. The shape given at construction selects the
 * accepted ranges, the title and the remembered ring and sector counts, while the three sizes are
 * shared. Values go back to the remembered set in OnOk only.
 */
#include "dialogs/SphereDialog.h"

namespace {

struct Ranges {
    int minRings, maxRings, minSectors, maxSectors;
};

constexpr Ranges kSphere{4, 16, 6, 32};
constexpr Ranges kCylinder{1, 16, 3, 72};

}  // namespace

SphereDialog::SphereDialog(RememberedValues& remembered, Shape shape)
    : CreationForm(kResource, "Create Sphere", {0, 0, 200, 116}, true), remembered_(remembered), shape_(shape) {
    // The ranges are fixed here: a cylinder accepts 1 ring and 3 sectors where a sphere needs at
    // least 4 and 6.
    const Ranges& r = shape == Shape::Sphere ? kSphere : kCylinder;
    AddLabel("Sectors:", {15, kExtraRow + 2, 30, 8});
    AddIntEdit(kSectors, "Sectors", r.minSectors, r.maxSectors, {50, kExtraRow, 36, 12});
    AddLabel("Rings:", {106, kExtraRow + 2, 30, 8});
    AddIntEdit(kRings, "Rings", r.minRings, r.maxRings, {138, kExtraRow, 36, 12});
    AddButtons(kExtraRow + 18);
}

void SphereDialog::OnInit() {
    const RememberedValues& m = remembered_;
    if (shape_ == Shape::Cylinder) SetTitle("Create Cylinder");
    ShowFields(m.roundSize);
    rings = shape_ == Shape::Sphere ? m.sphereRings : m.cylinderRings;
    sectors = shape_ == Shape::Sphere ? m.sphereSectors : m.cylinderSectors;
    SetInt(kRings, rings);
    SetInt(kSectors, sectors);
}

bool SphereDialog::OnOk() {
    ReadFields();
    ReadInt(kRings, rings);
    ReadInt(kSectors, sectors);
    RememberedValues& m = remembered_;
    // Shared by both shapes: a size accepted for a sphere is the one a cylinder opens with next.
    for (int i = 0; i < 3; ++i) m.roundSize[i] = size[i];
    (shape_ == Shape::Sphere ? m.sphereRings : m.cylinderRings) = rings;
    (shape_ == Shape::Sphere ? m.sphereSectors : m.cylinderSectors) = sectors;
    return true;
}
