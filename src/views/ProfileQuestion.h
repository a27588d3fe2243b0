#pragma once
#include "platform/Dialog.h"
#include "views/Preferences.h"

// "Welcome to Quarn", asked once on the editor's first start: Classic or
// Modern, one line on what each means; Preferences can change it later.
// Cancel or the close box keeps Classic.
class ProfileQuestion : public Dialog {
public:
    static constexpr int kResource = 402;
    static constexpr int kClassic = 4201;
    static constexpr int kModern = 4202;

    ProfileQuestion();

    // The profile chosen (Classic until OK with Modern chosen).
    PreferenceProfile chosen = PreferenceProfile::Classic;

protected:
    void OnInit() override;
    bool OnOk() override;
};
