/*
 * Checks how a typed value grows key by key, apart from any tool or pane. The first three tests
 * feed TypedKey values into a TypedValue through Take, then read back the number, the axis lock,
 * the status words and the axes they lead to. The last covers the step before that, where
 * TypedKeyOfChord turns a keyboard chord into a TypedKey or into nothing. A TypedValue keeps what
 * earlier keys left, so the order of keys in a script matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "views/tools/TypedValue.h"

namespace {

// Keys as a script writes them: one character each, '<' for Backspace.
TypedValue Typed(const std::string& keys) {
    TypedValue value;
    for (char c : keys) {
        // The result of Take is dropped here, so a script may hold refused keys, such as the
        // second point of "1.2.5" or the q of "2q", and go on with the next one.
        if (c == '<') value.Take({.kind = TypedKey::Kind::Backspace});
        else value.Take({.character = c});
    }
    return value;
}

}  // namespace

TEST(TypedValue, KeysMakeTheNumberTheLockAndTheStatusWords) {
    const struct {
        const char* keys;
        std::optional<double> number;
        AxisLock lock;
        const char* described;
    } cases[] = {
        {"", std::nullopt, AxisLock::None, ""},
        {"10", 10.0, AxisLock::None, "typed 10"},
        {"12.5", 12.5, AxisLock::None, "typed 12.5"},
        {"1.2.5", 1.25, AxisLock::None, "typed 1.25"},  // a second point is refused
        {".", std::nullopt, AxisLock::None, "typed ."},
        {".5", 0.5, AxisLock::None, "typed .5"},
        {"5.", 5.0, AxisLock::None, "typed 5."},
        {"-", std::nullopt, AxisLock::None, "typed -"},
        {"8-", -8.0, AxisLock::None, "typed -8"},  // '-' turns the sign wherever it comes
        {"-8-", 8.0, AxisLock::None, "typed 8"},
        {"64<", 6.0, AxisLock::None, "typed 6"},
        {"-6<<", std::nullopt, AxisLock::None, ""},  // the last Backspace takes the sign
        {"x", std::nullopt, AxisLock::X, "along x"},
        {"3y", 3.0, AxisLock::Y, "typed 3 along y"},
        {"zz4", 4.0, AxisLock::NotZ, "typed 4 along x y"},
        {"xxx", std::nullopt, AxisLock::None, ""},
        {"xy", std::nullopt, AxisLock::Y, "along y"},  // another letter locks afresh
        {"2q", 2.0, AxisLock::None, "typed 2"},         // not a key of a value
    };
    for (const auto& c : cases) {
        const TypedValue v = Typed(c.keys);
        EXPECT_EQ(v.Number(), c.number) << c.keys;
        EXPECT_EQ(v.Lock(), c.lock) << c.keys;
        EXPECT_EQ(v.Describe(), c.described) << c.keys;
        // Active goes with the words, not with the number: "." and "x" give no number yet count as
        // active, while "xxx" and "-6<<" end with nothing to describe.
        EXPECT_EQ(v.Active(), std::string(c.described) != "") << c.keys;
    }
}

TEST(TypedValue, TheTextStopsAtItsLengthAndEnterIsNoEdit) {
    TypedValue v;
    for (size_t i = 0; i < TypedValue::kMaxLength; ++i) EXPECT_TRUE(v.Take({.character = '9'}));
    EXPECT_FALSE(v.Take({.character = '9'}));
    // False means that the value did not change. A drag tool may still use the key: DragVertsTool
    // answers true to Enter.
    EXPECT_FALSE(v.Take({.kind = TypedKey::Kind::Enter}));
    ASSERT_TRUE(v.Number());
    // This figure holds only for a limit of 24 characters. Twenty-four nines are 1e24 - 1, and
    // doubles of that size lie more than a hundred million apart, so the parsed number cannot be
    // told from 1e24.
    EXPECT_DOUBLE_EQ(*v.Number(), 1e24);
    // A lock and the sign still take their keys at the limit.
    EXPECT_TRUE(v.Take({.character = 'x'}));
    EXPECT_TRUE(v.Take({.character = '-'}));
    EXPECT_LT(*v.Number(), 0);
    // Nothing to take back is refused.
    TypedValue empty;
    EXPECT_FALSE(empty.Take({.kind = TypedKey::Kind::Backspace}));
}

TEST(TypedValue, LocksGiveTheirAxes) {
    // The mode allows z alone. Without a lock Axes hands this mask back; a lock replaces it, so
    // "yy" gives x and z although the mode has no x.
    const AxisMask mode = AxisMask::Only(2);
    EXPECT_EQ(Typed("").Axes(mode).z, true);
    EXPECT_EQ(Typed("").Axes(mode).x, false);
    const AxisMask notY = Typed("yy").Axes(mode);
    EXPECT_TRUE(notY.x && !notY.y && notY.z);
    const AxisMask x = Typed("x").Axes(mode);
    EXPECT_TRUE(x.x && !x.y && !x.z);
    EXPECT_EQ(Typed("z").SingleAxis(), 2);
    // A lock on two axes has no single axis, hence -1.
    EXPECT_EQ(Typed("zz").SingleAxis(), -1);
}

TEST(TypedValue, ChordsThatTypeAndThoseThatDoNot) {
    const struct {
        KeyChord chord;
        std::optional<char> character;  // nullopt: Backspace, Enter or none, below
        // The numbers rest on the order of the enumerators: 0 a character, 1 Backspace, 2 Enter.
        int kind;                       // -1 none, else the TypedKey::Kind
    } cases[] = {
        {{.key = "0"}, '0', 0},
        {{.key = "9"}, '9', 0},
        {{.key = "X"}, 'x', 0},
        {{.key = "Z"}, 'z', 0},
        {{.key = "Period"}, '.', 0},
        {{.key = "KeypadPeriod"}, '.', 0},
        {{.key = "Minus"}, '-', 0},
        {{.key = "KeypadMinus"}, '-', 0},
        {{.key = "Backspace"}, std::nullopt, 1},
        {{.key = "Enter"}, std::nullopt, 2},
        {{.key = "X", .shift = true}, std::nullopt, -1},  // Scale X
        {{.key = "1", .ctrl = true}, std::nullopt, -1},
        {{.key = "Backspace", .alt = true}, std::nullopt, -1},  // Undo
        {{.key = "A"}, std::nullopt, -1},
        {{.key = "F2"}, std::nullopt, -1},
    };
    for (const auto& c : cases) {
        const std::optional<TypedKey> key = TypedKeyOfChord(c.chord);
        ASSERT_EQ(key.has_value(), c.kind >= 0) << KeyChordText(c.chord);
        if (!key) continue;
        EXPECT_EQ(static_cast<int>(key->kind), c.kind) << KeyChordText(c.chord);
        if (c.character) {
            EXPECT_EQ(key->character, *c.character) << KeyChordText(c.chord);
        }
    }
}
