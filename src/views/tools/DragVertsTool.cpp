#include "views/tools/DragVertsTool.h"

#include <algorithm>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"

void DragVertsTool::Press(PixelPoint p, unsigned /*flags*/) {
    if (EndsWithoutVertices()) return;
    context_.Anchor() = context_.Snap(p);
    Begin(context_.Anchor());
}

bool DragVertsTool::Move(PixelPoint p, unsigned /*flags*/) {
    if (!TakesMove()) return false;
    const VertexSet& verts = context_.Document().model.verts;
    PixelPoint& anchor = context_.Anchor();
    const PixelPoint q = context_.Snap(p);
    // Each move adds the step since the last one, so the model sees the
    // drag as the pane's grid does.
    const Point d = context_.PixelDeltaToModel(q.x - anchor.x, q.y - anchor.y);
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    MoveMarked(verts, n, d, kAllAxes, moved_);
    if (!Place(n, moved_)) return true;
    Redraw();
    anchor = q;
    return true;
}

std::string DragVertsTool::ValueText() const {
    const PixelPoint anchor = context_.Anchor();
    const Point d = context_.PixelDeltaToModel(anchor.x - PressPoint().x, anchor.y - PressPoint().y);
    char text[96];
    std::snprintf(text, sizeof text, "Move: x %g, y %g, z %g", d.x, d.y, d.z);
    return text;
}
