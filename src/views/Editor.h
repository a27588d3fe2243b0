#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Checkpoint.h"
#include "document/QuarnDoc.h"
#include "model/Selection.h"
#include "platform/PaneHost.h"
#include "views/CommandTable.h"
#include "views/EditorSession.h"
#include "views/FileCommands.h"
#include "views/PaneLayout.h"
#include "views/PerspectivePane.h"


// One session of the editor without any toolkit: the document, the editor
// session's state (selection, view settings, remembered values), the four
// panes in the splitter's order (PaneLayout.h), the active pane and the routing
// of commands to it.  The desktop shell drives the same object as session
// scripts and tests do; it only supplies the pane windows, the Ui services
// and the profile.  Two editors in one process share nothing but those.
class Editor {
public:
    // What the shell around the editor does for the framework's own
    // commands.  The defaults only remember what was asked.
    struct Shell {
        std::function<void()> showAbout;
        std::function<void()> showKeys;  // Help, Keys and Mouse
        std::function<void()> preferencesChanged;  // after Edit, Preferences... OK
        std::function<void(bool shown)> showToolbar;
        std::function<void(bool shown)> showStatusBar;
        std::function<void(int pane)> maximizePane;  // -1: all four panes again
        std::function<void(const std::string& text)> report;  // a command's result, one line in the status bar
        std::function<void()> exit;  // the user confirmed File, Exit
    };

    // `hosts` are the pane windows in pane order; without them the editor
    // keeps headless panes of 500 x 320 pixels (their status text becomes
    // the editor's).  The document starts as File, New leaves it, and the
    // session as a fresh run of the editor has it.
    explicit Editor(Profile& profile, std::array<PaneHost*, kPaneCount> hosts = {});
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    QuarnDoc& Doc() { return doc_; }
    const QuarnDoc& Doc() const { return doc_; }
    EditorSession& Session() { return session_; }
    const EditorSession& Session() const { return session_; }
    FileCommands& Files() { return files_; }
    Shell& GetShell() { return shell_; }

    // The pane in a slot.
    ::Pane& Pane(int index) { return *panes_[index]; }
    // The model pane in a slot, or nullptr when the slot holds another kind of pane.
    ModelView* ModelPane(int index) { return panes_[index]->AsModelView(); }
    // Puts a pane in a slot in place of the one there, on the slot's window.
    void PlacePane(int index, std::unique_ptr<::Pane> pane);
    PaneHost& Host(int index) { return *hosts_[index]; }
    // The headless host of a pane, or nullptr when the shell supplied one.
    RecordingPaneHost* HeadlessHost(int index) { return ownHosts_[index].get(); }
    int ActivePane() const { return active_; }
    void SetActivePane(int index);
    ::Pane& Active() { return Pane(active_); }
    // The perspective pane that camera commands reach, or nullptr when no
    // slot holds one.
    ::PerspectivePane* PerspectivePane();

    // The UV editor in place of the perspective pane (of the active pane
    // when no slot holds one), or the pane it stood in for back in its slot,
    // as it was left.
    void ToggleUvEditor();
    // The slot the UV editor stands in, or -1.
    int UvEditorSlot() const { return uvSlot_; }

    // ---- commands ---------------------------------------------------------
    // What the enabling and check rules see for a pane.
    CommandState StateFor(::Pane& pane);
    // The pane a command sent to `pane` reaches: a row that works on the
    // perspective pane goes there from any other pane.
    ::Pane& Target(const CommandInfo& info, ::Pane& pane);
    bool IsEnabled(int id);
    bool IsChecked(int id);
    // The text of a menu item as shown now: the Undo and Redo items carry
    // their labels, recent-file entries their paths.
    MenuItemText ItemText(int id);

    // NotForPane: disabled because the command works on a model pane (or the
    // perspective pane) and there is none to take it.
    enum class Outcome { Done, Disabled, NotForPane, Unknown };
    // Sends a command to the active pane.  A disabled command is not carried
    // out, wherever it comes from.  A command that runs out of memory is
    // refused ("Not enough memory for NAME"): the document and the selection
    // are put back as they were before it, unless it had already taken its
    // undo step (then its change stands whole).
    Outcome Execute(int id);
    Outcome ExecuteOn(int id, ::Pane& pane);
    // Runs an action that is no command (a mouse message, a new pane size, a
    // paint) so that running out of memory is refused as a command's is:
    // "Not enough memory " + `tail`.  Such an action keeps no checkpoint;
    // what it changed stays, and the lists follow the marks.  Answers false
    // when it was refused.
    bool RunGuarded(const std::string& tail, const std::function<void()>& work);
    // An accelerator key in the active pane; Unknown when the key is none.
    // With typed drag values on, the keys of a typed value go to the drag
    // under way first (TypeIntoDrag).
    Outcome Key(const KeyChord& chord);
    // Hands a key of a typed value (digits, '.', '-', x, y, z, Backspace,
    // Enter) to the pane whose drag is under way, when the preference for
    // typed drag values is on.  Answers whether the drag took it; a key it
    // did not take is an accelerator as ever.
    bool TypeIntoDrag(const KeyChord& chord);

    // With the one-drag modes of the view settings a drag mode is the
    // editor's, not one pane's: the mode a pane has just entered or left (by
    // a command, a key or the end of a drag) becomes every model pane's, so
    // that it serves the next drag in whichever pane that starts, and ends
    // there.  Runs after every command; the shell calls it after each mouse
    // message a pane took.
    void FollowModeChange();

    // ---- the common ends of the commands ------------------------------------
    // Recompute, PushUndo(label), redraw the pane (erasing), mark the document
    // modified, update the other panes.
    void CommitStep(::Pane& pane, const char* label);
    // Every mark and surface choice cleared, the Selection emptied.
    void ClearAll();
    // Redraw the pane (erasing) and update the other panes.
    void Redraw(::Pane& pane);
    // Every pane that follows the document redraws, except `sender`.
    void UpdateOtherPanes(::Pane& sender);
    // The session's edge index, brought up to date with the document's
    // polys (rebuilt only when their corners changed).
    const EdgeIndex& Edges();

    // ---- the shell's own state ------------------------------------------------
    bool ToolbarShown() const { return toolbarShown_; }
    bool StatusBarShown() const { return statusBarShown_; }
    void SetToolbarShown(bool shown);
    void SetStatusBarShown(bool shown);
    // The pane that fills the window, or -1 while all four are shown.  While
    // one does, the pane made active (F6) is the one shown.
    int MaximizedPane() const { return maximized_; }
    void SetMaximizedPane(int index);
    // True once File, Exit was confirmed.
    bool ExitRequested() const { return exitRequested_; }
    void RequestExit();
    // The last text of the status bar's text pane.
    const std::string& Status() const { return status_; }
    void SetStatus(const std::string& text) { status_ = text; }
    // "name - Quarn".
    std::string Title() const { return files_.Title(); }

private:
    class StatusHost;
    // What a command may change, kept before it runs.
    struct Checkpoint {
        DocumentCheckpoint document;
        Selection selection;
    };

    void RunRefusingExhaustion(const CommandInfo& info, const std::function<void()>& work);
    // The lists follow the marks and the panes redraw, as far as memory allows.
    void AfterRefusal();

    EditorSession session_;
    QuarnDoc doc_;
    FileCommands files_;
    Shell shell_;
    std::array<std::unique_ptr<RecordingPaneHost>, kPaneCount> ownHosts_;
    std::array<PaneHost*, kPaneCount> hosts_{};
    std::array<std::unique_ptr<::Pane>, kPaneCount> panes_;
    // The pane the UV editor stands in for, kept whole while it is hidden;
    // after panes_, so that it goes first, while the document is still there.
    std::unique_ptr<::Pane> displaced_;
    int uvSlot_ = -1;
    int active_ = 0;  // the splitter's first pane
    bool toolbarShown_ = true;
    bool statusBarShown_ = true;
    int maximized_ = -1;
    bool exitRequested_ = false;
    std::string status_;
    std::vector<std::unique_ptr<Checkpoint>> checkpoints_;  // one per depth of nested commands
    int depth_ = 0;
    std::array<EditMode, kPaneCount> lastModes_{};  // each pane's mode when FollowModeChange last ran
};
