#pragma once
#include "geometry/VertexTransform.h"
#include "views/tools/VertexDrag.h"

// Scale Verts and Scale X, Y, Z: the marked vertices grow or shrink about
// their centre as the mouse rises or falls, on every axis or on one.  A
// typed factor scales them so much, on the typed axes or the mode's.
class ScaleTool final : public VertexDrag {
public:
    // `mode` says the axes: ScaleVerts all three, ScaleX / Y / Z one.
    ScaleTool(ToolContext& context, EditMode mode);

    void Press(PixelPoint p, unsigned flags) override;
    bool Move(PixelPoint p, unsigned flags) override;
    // "Scale: 1.5 times".
    std::string ValueText() const override;
    Point Pivot() const override { return frame_.pivot; }

private:
    void Retype() override;
    // Scales the press's offsets by `f` on the typed axes (the mode's
    // without a lock); answers whether it placed them.
    bool ScaleBy(float f);

    const AxisMask axes_;
    PivotFrame frame_;
    float factor_ = 1.0f;       // the factor placed last
    float mouseFactor_ = 1.0f;  // the factor the mouse gives
};
