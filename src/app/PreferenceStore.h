#pragma once
#include "dialogs/PreferencesDialog.h"

// The preferences in the settings store (group "Preferences"); values that
// are missing or out of range read as the defaults.
PreferenceValues ReadPreferences();
void WritePreferences(const PreferenceValues& values);
