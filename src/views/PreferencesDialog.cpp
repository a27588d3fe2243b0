/*
 * Edits a copy of the preferences, `values`, in a dialog. The constructor takes the copy and lays
 * out the controls, OnInit fills them, and until OnOk nothing here writes to `values` again. In
 * between, the check boxes hold the state of the convention items: picking a profile sets the
 * boxes, and clicking a box works out the profile from them. One table, kItemBoxes, pairs items
 * with boxes for both directions.
 */
#include "views/PreferencesDialog.h"

#include <algorithm>
#include <iterator>

PreferencesDialog::PreferencesDialog(const PreferenceValues& start)
    : Dialog(kResource, "Preferences", {0, 0, 260, 308}), values(start) {
    AddLabel("Autosave every (minutes, 0 for never):", {7, 9, 150, 8});
    AddIntEdit(kAutosave, "Autosave", 0, kMaxAutosaveMinutes, {170, 7, 40, 12}).digitsOnly = true;
    AddLabel("Undo steps:", {7, 27, 150, 8});
    AddIntEdit(kUndoDepth, "Undo steps", kMinUndo, kMaxUndo, {170, 25, 40, 12}).digitsOnly = true;
    AddLabel("Reference image opacity (percent):", {7, 45, 150, 8});
    AddIntEdit(kOpacity, "Opacity", 0, 100, {170, 43, 40, 12}).digitsOnly = true;
    Add(ControlKind::CheckBox, kLivePanes, "Other panes follow drags", {7, 62, 203, 10});
    Add(ControlKind::CheckBox, kKeepBackups, "Keep the previous version as NAME~ when saving", {7, 76, 203, 10});
    Add(ControlKind::CheckBox, kClassicObj, "Write OBJ files in the classic frame (x, z, y)", {7, 90, 203, 10});
    // The frame spans y 106 to 280, so the last check box (264 to 274) lies inside it and the
    // buttons at 288 lie below. Another row needs this height, the buttons' y and the dialog's
    // height of 308 to grow together.
    Add(ControlKind::GroupBox, kIdStatic, "Conventions", {7, 106, 246, 174});
    AddLabel("Profile:", {13, 120, 50, 8});
    // The lines stand in the order of PreferenceProfile's values (0, 1, 2), because OnInit,
    // OnClick and OnSelChange cast between a line number and the enum.
    Add(ControlKind::DropDownList, kProfile, "", {70, 118, 80, 60}).items = {
        ProfileName(PreferenceProfile::Classic), ProfileName(PreferenceProfile::Modern),
        ProfileName(PreferenceProfile::Custom)};
    Add(ControlKind::CheckBox, kFrameOnOpen, "Frame the model when a file is opened", {13, 136, 194, 10});
    Add(ControlKind::CheckBox, kTurntable, "Turntable orbit (the horizon stays level)", {13, 150, 194, 10});
    AddLabel("Turntable degrees per pixel:", {23, 165, 130, 8});
    // Not digitsOnly like the whole-number fields: the value is a fraction, 0.4 by default.
    AddFloatEdit(kOrbitSpeed, "Turntable degrees per pixel", kMinOrbitDegreesPerPixel, kMaxOrbitDegreesPerPixel,
                 {160, 163, 40, 12});
    Add(ControlKind::CheckBox, kKeepUndo, "Keep the undo history when saving", {13, 180, 194, 10});
    Add(ControlKind::CheckBox, kOneDragModes, "Mode keys only turn a mode on (Escape leaves it)", {13, 194, 234, 10});
    Add(ControlKind::CheckBox, kClickReplaces, "Click and lasso replace the selection (Shift adds, Ctrl removes)",
        {13, 208, 234, 10});
    Add(ControlKind::CheckBox, kFlatShading, "Flat shading (each poly lit by its own plane)", {13, 222, 234, 10});
    Add(ControlKind::CheckBox, kTypedDragValues, "Keys typed during a drag set its value", {13, 236, 234, 10});
    Add(ControlKind::CheckBox, kModelSnap, "Drags snap in model units (Ctrl: to a vertex)", {13, 250, 234, 10});
    Add(ControlKind::CheckBox, kQuietReduceVerts, "Reduce Verts reports in the status bar, not a box",
        {13, 264, 234, 10});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {148, 288, 48, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {202, 288, 48, 14});
}

void PreferencesDialog::OnInit() {
    SetInt(kAutosave, values.autosaveMinutes);
    SetInt(kUndoDepth, values.undoDepth);
    SetInt(kOpacity, values.referenceOpacity);
    SetChecked(kLivePanes, values.livePanes != 0);
    SetChecked(kKeepBackups, values.keepBackups != 0);
    SetChecked(kClassicObj, values.classicObj != 0);
    SetFloat(kOrbitSpeed, values.orbitDegreesPerPixel);
    ShowItems(values);
    // The line shown is worked out from the items, not taken from values.profile, so it agrees
    // with the boxes even if the stored profile does not.
    SetChosen(kProfile, {static_cast<int>(ProfileOf(values))});
}

namespace {

// Each convention item beside its check box.
struct ItemBox {
    // A pointer to member, so one table serves to read or write the item in whichever
    // PreferenceValues is at hand.
    int PreferenceValues::*item;
    int box;
};
constexpr ItemBox kItemBoxes[] = {
    {&PreferenceValues::frameOnOpen, PreferencesDialog::kFrameOnOpen},
    {&PreferenceValues::turntableOrbit, PreferencesDialog::kTurntable},
    {&PreferenceValues::keepUndoOnSave, PreferencesDialog::kKeepUndo},
    {&PreferenceValues::oneDragModes, PreferencesDialog::kOneDragModes},
    {&PreferenceValues::clickReplaces, PreferencesDialog::kClickReplaces},
    {&PreferenceValues::flatShading, PreferencesDialog::kFlatShading},
    {&PreferenceValues::typedDragValues, PreferencesDialog::kTypedDragValues},
    {&PreferenceValues::modelSnap, PreferencesDialog::kModelSnap},
    {&PreferenceValues::quietReduceVerts, PreferencesDialog::kQuietReduceVerts},
};
// Only the number of entries is compared. A new convention item needs a row here naming that item
// and its own box.
static_assert(std::size(kItemBoxes) == std::size(kConventionItems), "every convention item has its check box");

bool IsItemBox(int id) {
    return std::any_of(std::begin(kItemBoxes), std::end(kItemBoxes), [id](const ItemBox& b) { return b.box == id; });
}

}  // namespace

void PreferencesDialog::ShowItems(const PreferenceValues& items) {
    for (const ItemBox& b : kItemBoxes) SetChecked(b.box, items.*b.item != 0);
}

// Writes plain 0 or 1, the values WithProfile uses, so that ProfileOf can match them exactly.
void PreferencesDialog::ReadItems(PreferenceValues& items) const {
    for (const ItemBox& b : kItemBoxes) items.*b.item = IsChecked(b.box) ? 1 : 0;
}

void PreferencesDialog::OnSelChange(int id) {
    if (id != kProfile) return;
    const int line = ChosenLine(kProfile);
    // No line chosen, or Custom: the boxes stay as they are, since Custom stands for no particular
    // set of items.
    if (line < 0 || line == static_cast<int>(PreferenceProfile::Custom)) return;
    // Only the boxes change. WithProfile works on a copy, and `values` keeps its old items until
    // OK.
    ShowItems(WithProfile(values, static_cast<PreferenceProfile>(line)));
}

// Clicks on other controls, such as the backup or OBJ boxes, have no bearing on the profile. For
// an item's box the present state of all the item boxes is read into a scratch copy: with Modern
// showing, clearing one box moves the list to Custom, and ticking it again brings Modern back.
void PreferencesDialog::OnClick(int id) {
    if (!IsItemBox(id)) return;
    PreferenceValues items = values;
    ReadItems(items);
    SetChosen(kProfile, {static_cast<int>(ProfileOf(items))});
}

bool PreferencesDialog::OnOk() {
    ReadInt(kAutosave, values.autosaveMinutes);
    ReadInt(kUndoDepth, values.undoDepth);
    ReadInt(kOpacity, values.referenceOpacity);
    ReadFloat(kOrbitSpeed, values.orbitDegreesPerPixel);
    values.livePanes = IsChecked(kLivePanes) ? 1 : 0;
    values.keepBackups = IsChecked(kKeepBackups) ? 1 : 0;
    values.classicObj = IsChecked(kClassicObj) ? 1 : 0;
    ReadItems(values);
    // Must follow ReadItems, as it judges the items just read. The list's own line is not
    // consulted: with Custom chosen but all the item boxes ticked, Modern is recorded.
    values.profile = static_cast<int>(ProfileOf(values));
    return true;
}
