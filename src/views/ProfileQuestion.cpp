/*
 * Asks for Classic or Modern with two radio buttons and leaves the answer in `chosen`, which
 * starts as Classic and is written here only by OnOk.
 */
#include "views/ProfileQuestion.h"

ProfileQuestion::ProfileQuestion() : Dialog(kResource, "Welcome to Quarn", {0, 0, 250, 128}) {
    AddLabel("How should the editor behave?  Edit > Preferences can change this and each item later.",
             {7, 7, 236, 18});
    // Both radio buttons carry the same group number, as they are two answers to one question.
    Add(ControlKind::RadioButton, kClassic, "&Classic", {7, 30, 236, 10}).group = 1;
    AddLabel("Quarn's own behaviour, as its earlier versions and its scripts have it.", {19, 42, 224, 16});
    Add(ControlKind::RadioButton, kModern, "&Modern", {7, 62, 236, 10}).group = 1;
    AddLabel("As today's modellers: frame on opening, turntable orbit, keep undo on save, mode keys that "
             "only turn a mode on, clicks that replace the selection, flat shading, values typed in drags.",
             {19, 74, 224, 24});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {195, 106, 48, 14});
}

void ProfileQuestion::OnInit() { SetChecked(kClassic, true); }

bool ProfileQuestion::OnOk() {
    // Only a ticked Modern button gives Modern; any other state counts as Classic.
    chosen = IsChecked(kModern) ? PreferenceProfile::Modern : PreferenceProfile::Classic;
    return true;
}
