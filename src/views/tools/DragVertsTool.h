#pragma once
#include "views/tools/VertexDrag.h"

// The four directions of the nudge keys.
enum class NudgeDirection { Right, Left, Up, Down };

// One nudge of the selection list's vertices by a pixel along the pane's
// axes (ten with `tenfold`), refused whole when a vertex would leave the
// floats.  The undo step waits until the pane leaves Drag Verts (nudged).
void Nudge(ToolContext& context, NudgeDirection direction, bool tenfold);

// Drag Verts: the marked vertices follow the mouse in whole grid steps
// along the pane's axes, and the arrow keys nudge them.  A typed distance
// moves them that far along its axes from where the press found them.
//
// With the preference for snapping in model units, the drag measures the
// mouse from the press itself: with Grid Snap the vertex nearest the press
// (the base) lands on whole multiples of the grid size, and with Ctrl held
// the base lands on the unmarked vertex under the pointer.
class DragVertsTool final : public VertexDrag {
public:
    DragVertsTool(ToolContext& context, EditMode mode) : VertexDrag(context, mode) {}

    void Press(PixelPoint p, unsigned flags) override;
    bool Move(PixelPoint p, unsigned flags) override;
    // The arrows nudge by a pixel, by ten with Shift.
    bool Key(ViewKey key, bool shift) override;
    // "Move: x 4, y 0, z 0": the offset from the press in model units.
    std::string ValueText() const override;

private:
    void Retype() override;
    bool ModelSnap() const;
    // The offset from the press that the typed value, or the mouse held to
    // the typed axes, gives for the pointer pixel `q`.
    Point OffsetFor(PixelPoint q) const;
    // The same offset snapped in model units, as the preference, Grid Snap
    // and Ctrl say.
    Point Snapped(const Point& d);
    // Places the press's locations moved by `d`.
    void PlaceOffset(const Point& d);

    // Once a key was typed (or from the press, when snapping in model
    // units) the drag places the press's locations moved by one offset,
    // instead of adding each move's step.
    bool fromPress_ = false;
    PixelPoint from_{0, 0};           // the pixel offsets are measured from
    PixelPoint pointer_{0, 0};        // the last pointer pixel
    bool ctrl_ = false;               // Ctrl was held at the last move
    int base_ = -1;                   // the base's index among the press's locations
    bool onVertex_ = false;           // the last offset put the base on a vertex
    Point offset_{0.0f, 0.0f, 0.0f};  // the offset placed last (fromPress_)
};
