#pragma once
#include "views/tools/VertexDrag.h"

// Drag Verts: the marked vertices follow the mouse in whole grid steps
// along the pane's axes.
class DragVertsTool final : public VertexDrag {
public:
    DragVertsTool(ToolContext& context, EditMode mode) : VertexDrag(context, mode) {}

    void Press(PixelPoint p, unsigned flags) override;
    bool Move(PixelPoint p, unsigned flags) override;
    // "Move: x 4, y 0, z 0": the offset from the press in model units.
    std::string ValueText() const override;
};
