/*
 * Keeps the table of pane kinds and answers lookups in it by value, script word or splitter place.
 * The table is built on the first call that needs it, and registration only appends, so a
 * ViewKind's value stays the index of its row. Lookups hand out references and pointers into the
 * table itself, which remain good as it grows. Rows with a negative splitter row are found by
 * value and by word, but are left out of word lists and place lookups.
 */
#include "views/PaneKind.h"

#include <cctype>
#include <deque>
#include <vector>

#include "math/Matrix.h"
#include "views/PaneLayout.h"

namespace {

constexpr SignedAxis kPlusX{.axis = Axis::X, .sign = 1};
constexpr SignedAxis kPlusY{.axis = Axis::Y, .sign = 1};
constexpr SignedAxis kPlusZ{.axis = Axis::Z, .sign = 1};
constexpr SignedAxis kMinusX{.axis = Axis::X, .sign = -1};
constexpr SignedAxis kMinusY{.axis = Axis::Y, .sign = -1};
constexpr SignedAxis kMinusZ{.axis = Axis::Z, .sign = -1};

// One row per ViewKind, in the order of its values, so that a kind's value
// is its row's index.  Flat panes look along their depth axis; the back
// pane sees x to the right and z up, so it looks along +y from in front of
// the model, and the right side pane looks along -x.
std::deque<PaneKind> BuiltInKinds() {
    return {
        {.kind = ViewKind::Top,
         .label = "Top",
         .word = "top",
         .jsonName = "Top",
         .horizontal = kPlusX,
         .vertical = kPlusY,
         .depth = kMinusZ,
         .rotationAxis = Axis::Z,
         .textureAxis = Axis::Z,
         .referenceSlot = 0,
         .projection = PaneProjection::Flat,
         .row = 0,
         .column = 0},
        {.kind = ViewKind::Back,
         .label = "Back",
         .word = "back",
         .jsonName = "Back",
         .horizontal = kPlusX,
         .vertical = kPlusZ,
         .depth = kPlusY,
         .rotationAxis = Axis::Y,
         .textureAxis = Axis::Y,
         .referenceSlot = 1,
         .projection = PaneProjection::Flat,
         .row = 1,
         .column = 1},
        {.kind = ViewKind::RightSide,
         .label = "Right Side",
         .word = "right",
         .jsonName = "RightSide",
         .horizontal = kPlusY,
         .vertical = kPlusZ,
         .depth = kMinusX,
         .rotationAxis = Axis::X,
         .textureAxis = Axis::X,
         .referenceSlot = 2,
         .projection = PaneProjection::Flat,
         .row = 1,
         .column = 0},
        {.kind = ViewKind::Perspective,
         .label = "Perspective",
         .word = "perspective",
         .jsonName = "Perspective",
         .horizontal = kPlusX,
         .vertical = kPlusY,
         .depth = kPlusY,
         .rotationAxis = Axis::Z,
         .textureAxis = Axis::X,
         .referenceSlot = -1,
         .projection = PaneProjection::Perspective,
         .row = 0,
         .column = 1},
    };
}

// A deque, so that rows keep their addresses when a kind is registered.
std::deque<PaneKind>& Kinds() {
    // Built on first use, so a kind can be registered even while other globals are still being
    // initialised.
    static std::deque<PaneKind> kinds = BuiltInKinds();
    return kinds;
}

bool SameWord(const std::string& a, const char* b, WordCase match) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        // Only `a` is lowered, so a word in the table must be lower case to match with
        // WordCase::Ignored. The cast to unsigned char matters because tolower is undefined for
        // negative values other than EOF.
        const char c = match == WordCase::Ignored ? static_cast<char>(std::tolower(static_cast<unsigned char>(a[i]))) : a[i];
        if (c != b[i]) return false;
    }
    // Both must end together: "to" runs out before "top" does and is refused.
    return i == a.size() && !b[i];
}

}  // namespace

const PaneKind& PaneKindOf(ViewKind kind) {
    const std::deque<PaneKind>& kinds = Kinds();
    const int i = static_cast<int>(kind);
    // An unknown value gets the first row, whose own `kind` then differs from the one asked for;
    // PaneIndexOf relies on that difference.
    return i >= 0 && static_cast<size_t>(i) < kinds.size() ? kinds[static_cast<size_t>(i)] : kinds.front();
}

const PaneKind* PaneKindByWord(const std::string& word, WordCase match) {
    // The first match wins, so a registered kind that reuses a built-in word is not reached by it.
    for (const PaneKind& k : Kinds())
        if (SameWord(word, k.word, match)) return &k;
    return nullptr;
}

namespace {

// The words of the kinds with a place in the splitter, in the table's order.
std::vector<const char*> SplitterWords() {
    std::vector<const char*> words;
    for (const PaneKind& k : Kinds())
        if (k.row >= 0) words.push_back(k.word);
    return words;
}

}  // namespace

std::string PaneWordList() {
    const std::vector<const char*> words = SplitterWords();
    std::string list;
    for (size_t i = 0; i < words.size(); ++i) {
        // The separator goes before each word but the first. With four words, i = 1 and 2 add ", "
        // and i = 3 adds " or "; two words get only " or ".
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    return list;
}

std::string PaneWordChoice() {
    std::string choice;
    for (const char* word : SplitterWords()) choice += (choice.empty() ? "" : "|") + std::string(word);
    return choice;
}

ViewKind RegisterPaneKind(const PaneKind& row) {
    std::deque<PaneKind>& kinds = Kinds();
    // The size must be read before the push: with the four built-in rows it is 4, which is the
    // index the new row is about to take.
    const ViewKind kind = static_cast<ViewKind>(kinds.size());
    kinds.push_back(row);
    kinds.back().kind = kind;
    return kind;
}

std::string AxisLabel(const PaneKind& row, const SignedAxis& axis) {
    // Needs Axis to number X, Y and Z as 0, 1 and 2, so that Axis::Z gives 'x' + 2 = 'z'.
    const char letter[2] = {static_cast<char>('x' + static_cast<int>(axis.axis)), '\0'};
    if (row.IsPerspective()) return std::string(axis.sign < 0 ? "-" : "+") + letter;
    return std::string(axis.sign < 0 ? "-" : "") + letter;
}

void RotateAbout(Matrix& m, Axis axis, double degrees) {
    switch (axis) {
        case Axis::X: m.RotateX(degrees); break;
        case Axis::Y: m.RotateY(degrees); break;
        case Axis::Z: m.RotateZ(degrees); break;
    }
}

const PaneKind& PaneKindAt(int index) {
    // Places count row by row: in two columns, row 1, column 0 is index 2. Testing the row first
    // keeps kinds without a place from matching a negative index. An index no kind holds gets the
    // first row.
    for (const PaneKind& k : Kinds())
        if (k.row >= 0 && k.row * kPaneColumns + k.column == index) return k;
    return Kinds().front();
}

int PaneIndexOf(ViewKind kind) {
    const PaneKind& k = PaneKindOf(kind);
    // Without the kind comparison, an unknown kind would be given the place of the fallback row
    // instead of -1.
    if (k.kind != kind || k.row < 0) return -1;
    return k.row * kPaneColumns + k.column;
}
