#pragma once
#include "math/Matrix.h"
#include "views/tools/VertexDrag.h"

// Rotate Selection: the marked vertices turn about their centre and the
// pane's rotation axis as the mouse moves sideways; with Ctrl held the whole
// turn keeps to whole steps of 15 degrees.  A typed angle turns them so
// far, about the typed axis (x, y or z; a lock to two axes means the
// pane's own) or the pane's.
class RotateTool final : public VertexDrag {
public:
    RotateTool(ToolContext& context, EditMode mode) : VertexDrag(context, mode) {}

    void Press(PixelPoint p, unsigned flags) override;
    bool Move(PixelPoint p, unsigned flags) override;
    // "Rotate: 15 degrees".
    std::string ValueText() const override;
    Point Pivot() const override { return frame_.pivot; }

private:
    void Retype() override;
    // The axis the turn goes about, and whether the pane can turn about it
    // (a perspective pane only about a typed axis).
    Axis TurnAxis() const;
    bool CanTurn() const;
    // Sets the turn to `degrees` in all about the turn's axis.
    void TurnTo(double degrees);
    // Adds `degrees` to the turn.
    void TurnBy(double degrees);
    // Places the offsets turned by the turn so far; answers whether it did.
    bool PlaceTurn();

    PivotFrame frame_;
    Matrix rotation_;            // the turn so far
    double angle_ = 0;           // the same in degrees
    double unsnappedAngle_ = 0;  // and before Ctrl's 15-degree steps
    double mouseAngle_ = 0;      // the turn the mouse gives, beside a typed one
};
