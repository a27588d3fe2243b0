#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SelectionMode.h"
#include "views/CommandIds.h"
#include "views/ViewTypes.h"

class Editor;
class ModelView;
class Pane;
class PerspectivePane;
struct CommandInfo;

// What the enabling and check rules look at, read for the pane a command
// goes to.  Rules only read these values; they change nothing.
struct CommandState {
    int selectedVerts = 0;        // the Selection's vertex count
    int selectedPolys = 0;        // the Selection's poly count
    EditMode editMode = EditMode::Select;  // the pane's
    bool gridSnap = false;        // the session snaps to the grid
    bool paneIsPerspective = false;
    bool paneShowsModel = true;   // the pane is a model view (not, say, a UV editor)
    bool perspectiveExists = false;  // a perspective pane is registered
    int chosenSurfaces = 0;       // surfaces whose selected flag is set
    int modelVerts = 0;           // the Model's vertex count
    int undoPosition = 0;
    int redoCount = 0;
    bool toolbarShown = true;
    bool statusBarShown = true;
    bool paneMaximized = false;   // one pane fills the window
    int recentFiles = 0;          // entries in the recent-file list
    RenderMode perspectiveMode = RenderMode::Wireframe;  // the perspective pane's
    bool groundGrid = false;      // the perspective pane draws its ground grid
    bool flatShading = false;     // the perspective pane lights each poly by its plane
    bool uvStretch = false;       // the UV pane fills its faces with their stretch colour
    SelectionMode selectionMode = SelectionMode::Vertex;  // the session's
    int selectedEdges = 0;        // the Selection's edge count
    bool symmetryX = false;       // edits move the counterparts across x = 0 mirrored
};

enum class EnableRule {
    Always,
    Never,               // no handler anywhere (Cut, Copy, Paste)
    VertsAtLeast1,
    VertsAtLeast2,
    VertsThreeOrFour,
    PolysAtLeast1,
    VertsOrPolys,
    Mergeable,           // at least 4 verts and 2 polys
    InDragVerts,         // the pane is in DragVerts (the nudge keys)
    OneSurfaceChosen,
    ModelHasVertex,
    UndoAvailable,
    RedoAvailable,
    RecentFileEntry,     // the recent-file list has an entry for this number
    FlatPane,            // the command goes to a Top, Back or Right Side pane
    EdgesAtLeast1,
    EdgesOrPolys,        // at least one edge or poly selected
};

enum class CheckRule { None, EditMode, GridSnap, ToolbarShown, StatusBarShown, PerspectiveMode, GroundGrid,
                       SelectionMode, SymmetryX, PaneMaximized, FlatShading, UvStretch };

// Which pane a command works on.  The rules of a row that needs a kind of
// pane the editor cannot give it are not asked: the command is greyed.
enum class PaneUse {
    Any,          // the document, the session or the frame; the pane is only redrawn
    ModelView,    // the pane's own view of the model (zoom, modes, nudges, grid, reference picture)
    Perspective,  // the perspective pane, from whichever pane the command came
};

// How a command ends after its handler reported that it was carried out.
enum class CommandEnd {
    Own,         // the handler does everything itself (view commands, dialogs that always finish, ...)
    CommitStep,  // Model::Recompute, PushUndo with the row's label, redraw, modified, update the other panes
};

// Everything a handler gets: the editor session, the pane the command went
// to and the row it was found in.
struct CommandCall {
    Editor& editor;
    Pane& pane;
    const CommandInfo& info;

    // The pane as a model view; only for rows whose PaneUse is ModelView or
    // Perspective, which the editor sends to a model pane only.
    ModelView& ModelPane() const;
    // The perspective pane; only for rows whose PaneUse is Perspective.
    PerspectivePane& Perspective() const;
};

// Carries the command out; answers false when nothing was done (a dialog
// cancelled, a file dialog dismissed), so that a CommitStep end is skipped.
using CommandHandler = bool (*)(const CommandCall& call);

// Whether a menu item shows its command's key after the label.
enum class KeyInMenu { Shown, Hidden };

// One command.  A row names only what differs from these defaults: no key,
// no menu item, no toolbar button, always enabled, no check mark, ending on
// its own.
struct CommandInfo {
    uint16_t id = 0;
    const char* name = "";     // the menu text without '&', "..." and key text; scripts use it
    const char* menu = "";     // the menu label with its '&', without the key ("" when in no menu)
    const char* key = "";      // the key the menu shows and Help lists first ("" when none)
    KeyInMenu keyInMenu = KeyInMenu::Shown;
    bool toolbar = false;      // has a toolbar button
    const char* strings = nullptr;  // string-table entry: prompt, '\n', tooltip; nullptr when none
    PaneUse paneUse = PaneUse::Any;
    EnableRule enable = EnableRule::Always;
    CheckRule check = CheckRule::None;
    EditMode editMode = EditMode::Select;  // for CheckRule::EditMode: the mode it turns on and that shows the mark
    RenderMode renderMode = RenderMode::Wireframe;  // for CheckRule::PerspectiveMode: likewise, the shading
    SelectionMode selectionMode = SelectionMode::Vertex;  // for CheckRule::SelectionMode: likewise, the mode
    CommandHandler handler = nullptr;  // nullptr: no handler anywhere (always greyed)
    CommandEnd end = CommandEnd::Own;
    const char* undoLabel = nullptr;   // label pushed by a CommitStep end, or nullptr
    // A topology edit: with Symmetry X on, the selection first takes in its
    // mirror images (geometry/MirrorSelection.h), so the edit is made on
    // both halves.
    bool bothHalves = false;
    // The menu item's text, made from the label and the key when the table
    // is built ("&New\tCtrl+N"); "" when in no menu.
    std::string menuText = {};
};

// ---- the table ------------------------------------------------------------
const std::vector<CommandInfo>& CommandTable();
// The row of a command number, or nullptr.
const CommandInfo* FindCommand(int id);
// The row whose name matches (case does not matter), or nullptr.
const CommandInfo* FindCommandByName(const std::string& name);

// Whether the pane the command goes to is of the kind its PaneUse asks for.
bool PaneFits(const CommandInfo& info, const CommandState& state);
// Whether the command can be carried out now: its pane fits and its rule holds.
bool IsEnabled(const CommandInfo& info, const CommandState& state);
// Whether the command's mark shows: its pane fits and its check rule holds.
bool IsChecked(const CommandInfo& info, const CommandState& state);

// The status-bar prompt: the string-table text before '\n' (all of it when
// there is no '\n').  Empty when the command has no string.
std::string StatusPrompt(const CommandInfo& info);
// The tooltip: the text after '\n', or empty.
std::string Tooltip(const CommandInfo& info);

// ---- Undo and Redo items --------------------------------------------------
struct MenuItemText {
    std::string text;
    bool enabled;
};
// "Undo <label>\tCtrl+Z", or greyed "Can't Undo\tCtrl+Z" at position 0 or less.
MenuItemText UndoItemText(int undoPosition, const std::string& undoLabel);
// "Redo <label>", or greyed "Can't Redo" with no redo step; no key text.
MenuItemText RedoItemText(int redoCount, const std::string& redoLabel);

// ---- menu bar and toolbar -------------------------------------------------
struct MenuItem {
    enum class Kind { Command, Separator, Submenu, Placeholder };
    Kind kind = Kind::Command;
    uint16_t id = 0;            // Command and Placeholder
    const char* text = "";     // Command, Submenu and Placeholder
    std::vector<MenuItem> items;  // Submenu
};

struct Menu {
    const char* title;
    std::vector<MenuItem> items;
};

// The menu bar in its order.
const std::vector<Menu>& MenuBar();
// The toolbar buttons in their order; 0 stands for a separator.
const std::vector<uint16_t>& ToolbarButtons();

// ---- accelerators ---------------------------------------------------------
// A key with its modifiers.  Keys are named by their canonical names: "A" ..
// "Z", "0" .. "9", "F1" .. "F12", "Left", "Right", "Up", "Down", "Delete",
// "Backspace", "Tab", "KeypadPlus", "KeypadMinus", "Enter", "Escape", "Space",
// "Home", "End", "PageUp", "PageDown", "Insert".
struct KeyChord {
    std::string key;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    bool operator==(const KeyChord& other) const = default;
};

struct Accelerator {
    KeyChord chord;
    uint16_t id;
};

const std::vector<Accelerator>& Accelerators();
// The command of a key, or 0 when the key is no accelerator.
int FindAccelerator(const KeyChord& chord);
// Reads "Ctrl+Shift+X", "F2", "Delete", "Alt+Backspace" (case does not
// matter; "Num+" and "Num-" name the keypad keys).  Answers 1, or 0 for text
// that names no key.
int ParseKeyChord(const std::string& text, KeyChord& chord);
// "Ctrl+Shift+X" for a chord.
std::string KeyChordText(const KeyChord& chord);
// The chord as menus and Help show it: the keypad keys as "Num+", "Num-" and
// "Num .", which read better than their canonical names.
std::string ShownKeyText(const KeyChord& chord);
