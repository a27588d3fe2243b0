/*
 * Translates a Qt key press into the key name and modifier flags that accelerators are compared
 * by. Keypad signs are tested first, then letters, digits and function keys by arithmetic on the
 * key code, and the name table comes last. The caller's chord is written only on success.
 */
#include "app/KeyChords.h"

#include <QKeyEvent>

namespace {

struct NamedKey {
    int key;
    const char* name;
};

const NamedKey kNamedKeys[] = {
    {Qt::Key_Left, "Left"},       {Qt::Key_Right, "Right"},    {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},       {Qt::Key_Delete, "Delete"},  {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Tab, "Tab"},         {Qt::Key_Backtab, "Tab"},    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},     {Qt::Key_Escape, "Escape"},  {Qt::Key_Space, "Space"},
    {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},        {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Insert, "Insert"}, {Qt::Key_Period, "Period"},
    {Qt::Key_Minus, "Minus"},
};

}  // namespace

bool ChordOfKeyEvent(const QKeyEvent& event, KeyChord& chord) {
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    KeyChord result;
    result.ctrl = (mods & Qt::ControlModifier) != 0;
    // Qt reports Shift+Tab as Key_Backtab, which the table also names "Tab", so Shift is set here
    // to keep the two apart.
    result.shift = (mods & Qt::ShiftModifier) != 0 || key == Qt::Key_Backtab;
    result.alt = (mods & Qt::AltModifier) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    if (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        result.key = key == Qt::Key_Plus ? "KeypadPlus" : "KeypadMinus";
    } else if (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma)) {
        // The keypad's decimal key, whichever sign the keyboard layout prints on it.
        result.key = "KeypadPeriod";
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter codes are consecutive: Key_C is 2 past Key_A and gives "C".
        result.key = std::string(1, static_cast<char>('A' + (key - Qt::Key_A)));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && !keypad) {
        result.key = std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        result.key = "F" + std::to_string(key - Qt::Key_F1 + 1);
    } else {
        // Keypad digits end up here too and match no entry, so they give no chord.
        for (const NamedKey& k : kNamedKeys)
            if (k.key == key) result.key = k.name;
    }
    if (result.key.empty()) return false;
    chord = result;
    return true;
}
