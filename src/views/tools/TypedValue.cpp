/*
 * Turns keys pressed during a drag into a number and an axis lock. TypedKeyOfChord translates an
 * accelerator chord, Take applies the key to the text, the sign or the lock, and the const methods
 * read the result back. Text, sign and lock are independent, so a minus may come before the first
 * digit and a lock may stand without a number.
 */
#include "views/tools/TypedValue.h"

#include <charconv>
#include <cmath>

namespace {

// The lock after pressing the letter of `axis` (0 x, 1 y, 2 z): that axis,
// then the other two, then none.
AxisLock NextLock(AxisLock lock, int axis) {
    // Relies on AxisLock listing X, Y, Z and NotX, NotY, NotZ in axis order. Axis 1 gives Y (2)
    // and NotY (5). A different letter starts afresh: pressing y under NotX gives Y.
    const AxisLock single = static_cast<AxisLock>(static_cast<int>(AxisLock::X) + axis);
    const AxisLock others = static_cast<AxisLock>(static_cast<int>(AxisLock::NotX) + axis);
    if (lock == single) return others;
    if (lock == others) return AxisLock::None;
    return single;
}

const char* LockWords(AxisLock lock) {
    switch (lock) {
        case AxisLock::None: return "";
        case AxisLock::X: return "x";
        case AxisLock::Y: return "y";
        case AxisLock::Z: return "z";
        case AxisLock::NotX: return "y z";
        case AxisLock::NotY: return "x z";
        case AxisLock::NotZ: return "x y";
    }
    return "";
}

}  // namespace

std::optional<TypedKey> TypedKeyOfChord(const KeyChord& chord) {
    if (chord.ctrl || chord.alt || chord.shift) return std::nullopt;
    const std::string& k = chord.key;
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') return TypedKey{.character = k[0]};
    if (k == "X" || k == "Y" || k == "Z") return TypedKey{.character = static_cast<char>(k[0] - 'X' + 'x')};
    if (k == "Period" || k == "KeypadPeriod") return TypedKey{.character = '.'};
    if (k == "Minus" || k == "KeypadMinus") return TypedKey{.character = '-'};
    if (k == "Backspace") return TypedKey{.kind = TypedKey::Kind::Backspace};
    if (k == "Enter") return TypedKey{.kind = TypedKey::Kind::Enter};
    return std::nullopt;
}

void TypedValue::Reset() {
    text_.clear();
    negative_ = false;
    lock_ = AxisLock::None;
}

bool TypedValue::Take(const TypedKey& key) {
    switch (key.kind) {
        case TypedKey::Kind::Enter: return false;
        case TypedKey::Kind::Backspace:
            // Digits go first, then the sign: "-5" takes two Backspaces, and a third answers
            // false. The lock stays.
            if (!text_.empty()) text_.pop_back();
            else if (negative_) negative_ = false;
            else return false;
            return true;
        case TypedKey::Kind::Character: break;
    }
    const char c = key.character;
    if (c == '-') {
        negative_ = !negative_;
        return true;
    }
    if (c == 'x' || c == 'y' || c == 'z') {
        lock_ = NextLock(lock_, c - 'x');
        return true;
    }
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '.') return false;
    if (c == '.' && text_.find('.') != std::string::npos) return false;
    if (text_.size() >= kMaxLength) return false;
    text_ += c;
    return true;
}

std::optional<double> TypedValue::Number() const {
    // "." alone or nothing is no number yet; "5." and ".5" are.
    if (text_.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    double value = 0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, error] = std::from_chars(text_.data(), end, value);
    // The whole text has to be consumed, so a partly read number counts as none.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return negative_ ? -value : value;
}

AxisMask TypedValue::Axes(AxisMask unlocked) const {
    switch (lock_) {
        case AxisLock::None: return unlocked;
        case AxisLock::X: return AxisMask::Only(0);
        case AxisLock::Y: return AxisMask::Only(1);
        case AxisLock::Z: return AxisMask::Only(2);
        // Only the excluded axis is named; the other two keep AxisMask's default member values.
        case AxisLock::NotX: return {.x = false};
        case AxisLock::NotY: return {.y = false};
        case AxisLock::NotZ: return {.z = false};
    }
    return unlocked;
}

int TypedValue::SingleAxis() const {
    switch (lock_) {
        case AxisLock::X: return 0;
        case AxisLock::Y: return 1;
        case AxisLock::Z: return 2;
        default: return -1;
    }
}

std::string TypedValue::Describe() const {
    std::string text;
    // A minus alone already shows, as "typed -". With text 2.5, the sign set and NotX locked, the
    // result is "typed -2.5 along y z".
    if (!text_.empty() || negative_) text = "typed " + std::string(negative_ ? "-" : "") + text_;
    if (lock_ != AxisLock::None) text += std::string(text.empty() ? "" : " ") + "along " + LockWords(lock_);
    return text;
}
