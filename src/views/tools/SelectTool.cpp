#include "views/tools/SelectTool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/Region.h"
#include "views/EditorSession.h"
#include "views/Pane.h"
#include "views/PaneKind.h"
#include "views/tools/LassoPath.h"

namespace {

bool Free(uint32_t flags) { return (flags & (VertexFlag::Hidden | VertexFlag::Locked)) == 0; }

// The corners of a poly in pane pixels; false when a corner names no vertex
// or has no pixel in this pane.
bool ProjectCorners(const ToolContext& view, const Model& model, const Poly& p, PixelPoint* out, int& n) {
    n = std::clamp(p.count, 0, kMaxPolyVerts);
    for (int k = 0; k < n; ++k) {
        const int32_t v = p.verts[k];
        if (v < 0 || v >= model.verts.count) return false;
        if (!view.ModelToPixel(model.verts.location[v], out[k])) return false;
    }
    return true;
}

// Whether (x, y) can lie in the polygon at all: the region's pixels lie in
// the corners' box, left and top edges included, right and bottom not.
bool InBox(const PixelPoint* pts, int n, int x, int y) {
    int minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int k = 1; k < n; ++k) {
        minX = std::min(minX, pts[k].x);
        maxX = std::max(maxX, pts[k].x);
        minY = std::min(minY, pts[k].y);
        maxY = std::max(maxY, pts[k].y);
    }
    return x >= minX && x < maxX && y >= minY && y < maxY;
}

// Ends the lasso and marks (unmarks, for sign -1) what it encloses in the
// pane's pixels.
void FinishLasso(LassoPath& lasso, Selection& selection, ToolContext& view) {
    lasso.End();
    const int n = lasso.Count();
    if (n <= 0) return;
    Model& model = view.Document().model;
    const bool on = lasso.Sign() > 0;
    const int polyCount = std::clamp(model.polyCount, 0, kMaxPolys);
    const int vertexCount = std::clamp(model.verts.count, 0, kMaxVertices);
    const int sx = lasso.Points()[0].x, sy = lasso.Points()[0].y;

    if (n == 1) {
        // A click reaches every poly under the point, not only the front one.
        PixelPoint corners[kMaxPolyVerts];
        for (int i = 0; i < polyCount; ++i) {
            const Poly& p = model.polys[i];
            if ((p.state & (PolyState::Hidden | PolyState::Locked)) || p.count < 3) continue;
            int count = 0;
            if (!ProjectCorners(view, model, p, corners, count)) continue;
            if (!InBox(corners, count, sx, sy)) continue;
            const Region region(corners, count, FillMode::Alternate);
            if (!region.Contains(sx, sy)) continue;
            selection.SelectPoly(model, i, on);
            for (int k = 0; k < count; ++k) selection.SelectVertex(model, p.verts[k], on);
        }
        return;
    }

    const Region region(lasso.Points(), n, FillMode::Winding);
    for (int i = 0; i < vertexCount; ++i) {
        if (!Free(model.verts.flags[i])) continue;
        PixelPoint q;
        if (!view.ModelToPixel(model.verts.location[i], q)) continue;
        if (region.Contains(q.x, q.y)) selection.SelectVertex(model, i, on);
    }
    // The poly list follows the vertex marks, old and new alike.
    selection.FollowVertexMarks(model);
}

}  // namespace

SelectTool::SelectTool(ToolContext& context, EditMode /*mode*/) : context_(context), lasso_(context.Session().lasso) {}

void SelectTool::Press(PixelPoint p, unsigned flags) {
    lasso_.Begin((flags & MouseFlag::Ctrl) ? -1 : 1);
    lasso_.Add(p.x, p.y);
}

bool SelectTool::Move(PixelPoint p, unsigned /*flags*/) {
    if (!lasso_.Active()) return false;
    lasso_.Add(p.x, p.y);
    lasso_.Draw(context_.PaintTarget());
    if (context_.KindRow().IsPerspective()) return true;
    int mx = 0, my = 0;
    context_.PixelToModel(p.x, p.y, mx, my);
    const PixelPoint from = context_.LastPointer();
    char text[128];
    std::snprintf(text, sizeof text, "(%05d,%05d) -> (%05d,%05d) = [%05d x %05d]", from.x, from.y, mx, my,
                  std::abs(mx - from.x), std::abs(my - from.y));
    context_.SetStatus(text);
    return true;
}

void SelectTool::Release() {
    if (!lasso_.Active()) return;
    FinishLasso(lasso_, context_.Session().selection, context_);
    context_.Invalidate(true);
    context_.UpdateOtherViews();
}

void SelectTool::DrawOver(Canvas& dc) const {
    // A repaint in the middle of a lasso keeps the outline drawn so far.
    if (lasso_.Active()) lasso_.Draw(&dc);
}
