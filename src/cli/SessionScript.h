#pragma once
#include <string>
#include <vector>

#include "views/CommandTable.h"

// One line of a session script, read but not yet played.  A session is what
// a user does in one run of the editor, one action a line.
struct ScriptLine {
    enum class Kind {
        Blank,  // empty or only a comment
        New, Open, Save, SaveAs, Import, Export,
        Pane,
        Command,
        Set, Click, Choose, Slide, Ok, Cancel,  // act on the open dialog
        Answer, File, Color,                    // queue an answer
        Key,
        Mouse, Wheel, Resize,
        Dump, Render,
    };
    enum class MouseAction { Down, Up, Move, DoubleClick, RightDown, RightUp };

    Kind kind = Kind::Blank;
    int number = 0;           // the line number in the script, from 1
    std::string source;       // the line as written, without its comment
    std::string text;         // path, command name, edit text, answer word
    int id = 0;               // command number (0: by name) or control id
    int pane = 0;             // index in the order Top, Perspective, RightSide, Back
    std::vector<int> values;  // chosen lines; slider position; x, y; delta; width, height
    MouseAction mouse = MouseAction::Move;
    bool left = false, right = false, shift = false, ctrl = false;  // mouse modifiers
    KeyChord chord;
    bool cancelled = false;   // "file cancel", "color cancel"
    unsigned colour = 0;      // "color RRGGBB" as 0xRRGGBB

    // True for the lines that act on an open dialog.
    bool IsDialogLine() const;
};

// The pane index of a pane kind's script word, in any case, or -1.
int PaneIndexByName(const std::string& name);

// Reads one line.  Answers 1 and fills `out` (Kind::Blank for an empty line
// or a comment), or 0 with a reason in `error` for a line that is not one of
// the script's lines.  '#' starts a comment at the start of the line or
// after a blank.
int ParseScriptLine(const std::string& line, int number, ScriptLine& out, std::string& error);
