#pragma once
#include <optional>
#include <string>

#include "geometry/VertexTransform.h"
#include "views/CommandTable.h"

// A key that edits a value typed while a drag is under way.
struct TypedKey {
    enum class Kind { Character, Backspace, Enter };
    Kind kind = Kind::Character;
    char character = 0;  // a digit, '.', '-', 'x', 'y' or 'z' (Character only)
};

// The typed key an accelerator chord names: the digits, "Period", "Minus"
// (and the keypad's), X, Y, Z, Backspace and Enter, all without Ctrl, Alt
// or Shift.  None for any other chord.
std::optional<TypedKey> TypedKeyOfChord(const KeyChord& chord);

// Which model axes a typed value is held to: none, one, or the two other
// than one.
enum class AxisLock { None, X, Y, Z, NotX, NotY, NotZ };

// The number and the axis lock a user types during a drag, scale or turn,
// for any tool that takes a typed distance, factor or angle.  The text is
// kept as typed (so that Backspace takes back exactly one character) and
// read as a number in the C locale whatever the desktop's.
class TypedValue {
public:
    // Longer text is refused key by key: no number needs more.
    static constexpr size_t kMaxLength = 24;

    // Forgets the text and the lock (a new drag).
    void Reset();
    // Takes a key: a digit or '.' is appended (one '.' at most), '-' turns
    // the sign, Backspace takes back the last character, x / y / z lock to
    // that axis, the same letter again to the other two, a third time
    // frees it.  Enter is no edit.  Answers whether the key edited.
    bool Take(const TypedKey& key);

    // Something was typed or locked during this drag.
    bool Active() const { return !text_.empty() || negative_ || lock_ != AxisLock::None; }
    // The number typed, when the text reads as a finite one.
    std::optional<double> Number() const;
    AxisLock Lock() const { return lock_; }
    // The axes the lock holds a value to; `unlocked` when there is no lock.
    AxisMask Axes(AxisMask unlocked) const;
    // The one axis of an X, Y or Z lock (0 x, 1 y, 2 z), or -1.
    int SingleAxis() const;
    // What the status bar shows of it: "typed 10 along x", "typed -2.5",
    // "along y z"; "" when nothing was typed.
    std::string Describe() const;

private:
    std::string text_;  // digits and at most one '.', without the sign
    bool negative_ = false;
    AxisLock lock_ = AxisLock::None;
};
