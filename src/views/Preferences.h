#pragma once

class Editor;

// Puts the session's preferences into force: the undo depth of the
// document's history, whether the panes follow drags, whether its saves
// keep NAME~ and the frame its OBJ files are written in.  The shell puts the
// autosave interval into force itself, and keeps the values between runs.
void ApplyPreferences(Editor& editor);
