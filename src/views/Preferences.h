#pragma once

class Editor;

// Puts the session's preferences into force: the undo depth of the
// document's history and whether the panes follow drags.  The shell puts the
// autosave interval into force itself, and keeps the values between runs.
void ApplyPreferences(Editor& editor);
