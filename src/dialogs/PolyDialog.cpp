/*
 * Adds a side count to the shared creation form, converting between list lines and sides by a
 * fixed offset.
 */
#include "dialogs/PolyDialog.h"

namespace {

// The list's lines are "3" and "4": a line's index plus this is its sides.
constexpr int kFirstSides = 3;
constexpr int kStartLine = 1;

}  // namespace

PolyDialog::PolyDialog() : CreationForm(kResource, "Create Poly", {0, 0, 200, 98}, false) {
    const int left = 7 + 86 + 7;
    AddLabel("Number of Sides:", {left, 9, 70, 8});
    Control& list = Add(ControlKind::DropDownList, kSides, "", {left, 20, 40, 40});
    list.items = {"3", "4"};
    AddButtons(kExtraRow);
}

void PolyDialog::OnInit() {
    ShowFields(size);
    SetChosen(kSides, {kStartLine});
    sides = kStartLine + kFirstSides;
}

bool PolyDialog::OnOk() {
    ReadFields();
    const int line = ChosenLine(kSides);
    sides = (line < 0 ? kStartLine : line) + kFirstSides;
    return true;
}
