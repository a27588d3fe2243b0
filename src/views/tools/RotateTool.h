#pragma once
#include "math/Matrix.h"
#include "views/tools/VertexDrag.h"

// Rotate Selection: the marked vertices turn about their centre and the
// pane's rotation axis as the mouse moves sideways; with Ctrl held the whole
// turn keeps to whole steps of 15 degrees.
class RotateTool final : public VertexDrag {
public:
    RotateTool(ToolContext& context, EditMode mode) : VertexDrag(context, mode) {}

    void Press(PixelPoint p, unsigned flags) override;
    bool Move(PixelPoint p, unsigned flags) override;
    // "Rotate: 15 degrees".
    std::string ValueText() const override;
    Point Pivot() const override { return frame_.pivot; }

private:
    // Sets the turn to `degrees` in all about the pane's axis.
    void TurnTo(double degrees);
    // Adds `degrees` to the turn.
    void TurnBy(double degrees);

    PivotFrame frame_;
    Matrix rotation_;            // the turn so far
    double angle_ = 0;           // the same in degrees
    double unsnappedAngle_ = 0;  // and before Ctrl's 15-degree steps
};
