#pragma once
#include <string>
#include <vector>

// What Help, Keys and Mouse lists, read from the command table, the menus
// and the accelerators so that it can never disagree with them: one row per
// command that has a key, a menu item or a toolbar button, and the mouse
// controls of the panes.

struct KeyHelpRow {
    std::string command;  // the command's name, as scripts use it
    std::string keys;     // every key that reaches it, "Ctrl+Z, Alt+Backspace"; "" when none
    std::string menu;     // "Edit > Undo"; several places joined by "; "; "toolbar" for a button only
};
std::vector<KeyHelpRow> KeyHelpRows();

struct MouseHelpRow {
    const char* action;  // "Left drag"
    const char* effect;
};
const std::vector<MouseHelpRow>& MouseHelpRows();

// The rows as the README's controls section shows them: two Markdown tables.
std::string KeyHelpMarkdown();
