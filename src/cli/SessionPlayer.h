#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/JsonState.h"
#include "cli/SessionScript.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/Editor.h"
#include "views/FileCommands.h"

class Dialog;

// Plays a session script headless: one editor with the four panes at
// 500 x 320, the Top pane active, and a fresh editor session (no surface
// id taken, default view settings, first remembered dialog values).  Every line drives the same command table, dialog presenters,
// panes and document as the desktop editor does.
class SessionPlayer {
public:
    // Exit statuses of a session.
    static constexpr int kPlayed = 0;     // played to the end (or to File, Exit)
    static constexpr int kFailed = 1;     // the script, a dump, a picture, a save or an export could not be read or written
    static constexpr int kBadScript = 2;  // an unknown line, or a dialog line with no dialog open

    // Message boxes and problems are printed to `err` ("CAPTION: TEXT");
    // nullptr prints nothing.
    explicit SessionPlayer(FILE* err = stderr);
    ~SessionPlayer();
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // The answer of a message box when none is queued, where the box offers it.
    void SetFallback(MessageAnswer answer) { messages_.SetFallback(answer); }

    // Plays the lines in order; answers the exit status.
    int Play(const std::vector<std::string>& lines);
    // Reads the script file and plays it.
    int PlayFile(const std::string& path);

    Editor& GetEditor() { return *editor_; }
    HeadlessUi& GetUi() { return ui_; }
    // "messages" as the state lists them: every box since the session
    // began, and every refused command.
    const std::vector<JsonMessage>& Messages() const { return log_; }
    // The JSON state as the "dump" line writes it.
    std::string State();
    // The reason the last Play stopped early, or "".
    const std::string& Error() const { return error_; }
    // Called before and after each line played outside a dialog (with the
    // lines of the dialog it opened), with the line's number: lets a test
    // look at the session between the user's actions.
    using LineHook = std::function<void(int number, bool after)>;
    void SetLineHook(LineHook hook) { hook_ = std::move(hook); }

private:
    // Plays one line outside a dialog; false stops the script.
    bool PlayLine(const ScriptLine& line);
    // Plays the lines after a command that opened a dialog, until it closes.
    void DriveDialog(Dialog& dialog);
    bool DialogLine(Dialog& dialog, const ScriptLine& line);
    // The lines that need no closed dialog: answers, dumps and pictures.
    bool PassiveLine(const ScriptLine& line);
    void Command(const ScriptLine& line, int id, const char* name);
    void Mouse(const ScriptLine& line);
    void Dump(const std::string& path);
    void Render(int pane, const std::string& path);
    void Note(const std::string& text);
    // Marks the run failed when the save or export of the line just played
    // failed (the document's LastWrite, forgotten before the line).
    void NoteFailedSave();
    bool Stop(const ScriptLine& line, const std::string& why);
    // `notForPane`: the command works on a model pane and the active pane is none.
    void LogDisabled(const char* name, bool notForPane);

    HeadlessMessages messages_;
    HeadlessUi ui_;
    MemoryProfile profile_;
    std::unique_ptr<Editor> editor_;
    FILE* err_;
    std::vector<JsonMessage> log_;
    std::vector<std::string> lines_;
    size_t next_ = 0;  // the line the player reads next
    // Reads the next line; false at the end or for a line that is not one
    // of the script's (the script then stops).
    bool NextLine(ScriptLine& line);
    int status_ = kPlayed;
    bool stopped_ = false;
    std::string error_;
    LineHook hook_;
};
