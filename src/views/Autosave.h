#pragma once
#include <filesystem>
#include <string>
#include <vector>

class QuarnDoc;

// Autosave and recovery.  While the document has unsaved changes the shell
// writes it now and then as a native file into the autosave folder; the
// file goes once the document is saved, replaced or closed normally, so one
// that is still there at the next start is what a crash left behind.
//
// The file's name says whose it is: "<name>-<hash of the path>-<process>.qrn"
// for a saved document, "Untitled-<process>.qrn" for an untitled one.  The
// path itself is never written anywhere: at the start the editor looks for
// the autosaves of the document it was given, whose path came from the user.

// $XDG_STATE_HOME/quarn/autosave, or ~/.local/state/quarn/autosave when the
// variable is unset or not absolute; "" when neither can be had.
std::string AutosaveFolder(const char* stateHome, const char* home);

// The file name of the autosave of a document at `documentPath` ("" when
// untitled) written by process `pid`.
std::string AutosaveFileName(const std::string& documentPath, long pid);

// Writes the document's model and surfaces to `path` (the folder made first,
// private to the user) without touching the document's path, flag or
// history, and without any message box.  Answers true when written whole.
bool WriteAutosave(const QuarnDoc& doc, const std::string& path);

// Removes an autosave; a missing file is no error.
void RemoveAutosave(const std::string& path);

struct RecoverableAutosave {
    std::string path;  // the autosave file
    long pid = 0;      // the process that wrote it
    std::filesystem::file_time_type written;
};

// The autosaves of the document at `documentPath` ("" for untitled ones)
// left by processes other than `ownPid` that are no longer running (as
// `running` tells), newer than the document's file; newest first.
std::vector<RecoverableAutosave> FindRecoverable(const std::string& folder, const std::string& documentPath,
                                                 long ownPid, bool (*running)(long pid));
