#pragma once
#include <string>

#include "math/Axis.h"
#include "math/Point.h"
#include "views/ViewTypes.h"

class Matrix;

// A model axis as a pane direction shows it: sign +1 when the model value
// grows along the pane direction, -1 when it shrinks.
struct SignedAxis {
    Axis axis = Axis::X;
    int sign = 1;

    // The model coordinate along the axis, signed as the pane sees it.
    float Of(const Point& p) const {
        const float v = axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z;
        return sign < 0 ? -v : v;
    }
    // `p` moved by `amount` along the pane direction.
    void Add(Point& p, float amount) const {
        if (sign < 0) amount = -amount;
        (axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z) += amount;
    }
};

// How a pane maps the model onto the screen.
enum class PaneProjection { Flat, Perspective };

// Everything that tells one kind of pane from another, as one row of data:
// every piece of code that behaves differently per kind reads its row, so a
// new flat kind is one more row.
struct PaneKind {
    ViewKind kind = ViewKind::Top;
    const char* label = "";     // drawn in the pane's corner: "Top", "Right Side"
    const char* word = "";      // the command line's and the session scripts' name: "right"
    const char* jsonName = "";  // the name in the JSON state: "RightSide"
    // The model axes along the pane's right, up and into-the-screen
    // directions.  A perspective pane uses the first two for the arrow
    // nudges and its framing box.
    SignedAxis horizontal, vertical, depth;
    Axis rotationAxis = Axis::Z;  // a rotate drag turns about it (flat kinds)
    Axis textureAxis = Axis::X;   // the Texture dialog's alignment opens with it
    int referenceSlot = -1;       // the document's reference picture slot, or -1
    PaneProjection projection = PaneProjection::Flat;
    // The place in the main window's 2 x 2 splitter, or -1 for a kind that
    // has none.
    int row = -1, column = -1;

    bool IsFlat() const { return projection == PaneProjection::Flat; }
    bool IsPerspective() const { return projection == PaneProjection::Perspective; }
};

// The row of a kind.  A kind that was never defined gets the Top row.
const PaneKind& PaneKindOf(ViewKind kind);
// Whether a word must match a kind's word letter for letter.
enum class WordCase { Exact, Ignored };
// The row whose script word is `word`, or nullptr.
const PaneKind* PaneKindByWord(const std::string& word, WordCase match);
// The script words of the kinds with a place in the splitter, for messages:
// "top, back, right or perspective".
std::string PaneWordList();
// The same as the usage text offers them: "top|back|right|perspective".
std::string PaneWordChoice();
// Adds a kind the built-in table does not have and answers its ViewKind
// (the row's own `kind` is ignored).  The row's strings must outlive it.
ViewKind RegisterPaneKind(const PaneKind& row);
// The label of the horizontal or vertical grid axis of a kind: "x", "-y";
// perspective kinds mark every axis with its sign ("+x").
std::string AxisLabel(const PaneKind& row, const SignedAxis& axis);
// Turns `m` by `degrees` about a model axis.
void RotateAbout(Matrix& m, Axis axis, double degrees);
