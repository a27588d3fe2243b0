/*
 * Shows the preferences in a form and hands back the edited set. The constructor copies the
 * caller's values, OnInit fills the controls from that copy and OnOk reads them back into it, so
 * the caller's own struct is not touched and the result has to be taken from `values` after OK. A
 * new preference needs a control here and a line in both OnInit and OnOk.
 */
#include "dialogs/PreferencesDialog.h"

PreferencesDialog::PreferencesDialog(const PreferenceValues& start)
    : Dialog(kResource, "Preferences", {0, 0, 200, 160}), values(start) {
    AddLabel("Autosave every (minutes, 0 for never):", {7, 9, 140, 8});
    // The range starts at 0 because 0 is the setting for no autosave; the undo steps below start
    // at kMinUndo, so at least one step is asked for.
    AddIntEdit(kAutosave, "Autosave", 0, kMaxAutosaveMinutes, {150, 7, 40, 12}).digitsOnly = true;
    AddLabel("Undo steps:", {7, 27, 140, 8});
    AddIntEdit(kUndoDepth, "Undo steps", kMinUndo, kMaxUndo, {150, 25, 40, 12}).digitsOnly = true;
    AddLabel("Reference image opacity (percent):", {7, 45, 140, 8});
    AddIntEdit(kOpacity, "Opacity", 0, 100, {150, 43, 40, 12}).digitsOnly = true;
    Add(ControlKind::CheckBox, kLivePanes, "Other panes follow drags", {7, 62, 183, 10});
    Add(ControlKind::CheckBox, kKeepBackups, "Keep the previous version as NAME~ when saving", {7, 76, 183, 10});
    Add(ControlKind::CheckBox, kClassicObj, "Write OBJ files in the classic frame (x, z, y)", {7, 90, 183, 10});
    Add(ControlKind::CheckBox, kTypedDragValues, "Keys typed during a drag set its value", {7, 104, 183, 10});
    Add(ControlKind::CheckBox, kModelSnap, "Drags snap in model units (Ctrl: to a vertex)", {7, 118, 183, 10});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {88, 140, 48, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {142, 140, 48, 14});
}

void PreferencesDialog::OnInit() {
    SetInt(kAutosave, values.autosaveMinutes);
    SetInt(kUndoDepth, values.undoDepth);
    SetInt(kOpacity, values.referenceOpacity);
    // The switches are ints, and any nonzero value shows as checked.
    SetChecked(kLivePanes, values.livePanes != 0);
    SetChecked(kKeepBackups, values.keepBackups != 0);
    SetChecked(kClassicObj, values.classicObj != 0);
    SetChecked(kTypedDragValues, values.typedDragValues != 0);
    SetChecked(kModelSnap, values.modelSnap != 0);
}

bool PreferencesDialog::OnOk() {
    ReadInt(kAutosave, values.autosaveMinutes);
    ReadInt(kUndoDepth, values.undoDepth);
    ReadInt(kOpacity, values.referenceOpacity);
    // Written back as exactly 1 or 0, so a switch that came in as 5 leaves as 1 if its box stays
    // checked.
    values.livePanes = IsChecked(kLivePanes) ? 1 : 0;
    values.keepBackups = IsChecked(kKeepBackups) ? 1 : 0;
    values.classicObj = IsChecked(kClassicObj) ? 1 : 0;
    values.typedDragValues = IsChecked(kTypedDragValues) ? 1 : 0;
    values.modelSnap = IsChecked(kModelSnap) ? 1 : 0;
    return true;
}
