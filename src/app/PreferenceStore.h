#pragma once
#include "views/PreferencesDialog.h"

// The preferences in the settings store (group "Preferences"); values that
// are missing or out of range read as the defaults.  A convention item that
// is missing reads as the stored profile has it (Classic when none is
// stored), so an item added later comes as the user's profile wants it.
PreferenceValues ReadPreferences();
void WritePreferences(const PreferenceValues& values);

// True when the settings store holds no key at all: the editor's very first
// start for this user.
bool SettingsAreEmpty();

class UiServices;
// On the first start (SettingsAreEmpty) asks which profile to follow and
// stores the preferences it gives; answers whether it asked.  Whatever the
// answer, the store then holds keys, so the question comes only once.
bool AskProfileOnFirstStart(UiServices& ui);
