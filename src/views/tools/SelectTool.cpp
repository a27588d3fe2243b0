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
#include "views/tools/EdgePick.h"
#include "views/tools/LassoPath.h"

namespace {

bool Free(uint32_t flags) { return (flags & (VertexFlag::Hidden | VertexFlag::Locked)) == 0; }

// The corners of a poly in pane pixels; false when a corner names no vertex
// or has no pixel in this pane.
bool ProjectCorners(const ToolContext& view, const Model& model, const Poly& p, PixelPoint* out, int& n) {
    n = p.Corners();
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

// A click in Vertex and Face mode: every poly under the point, not only the
// front one, with its corners.
void ClickPolys(Selection& selection, ToolContext& view, Model& model, PixelPoint at, bool on) {
    const int polyCount = model.CheckedPolyCount();
    PixelPoint corners[kMaxPolyVerts];
    for (int i = 0; i < polyCount; ++i) {
        const Poly& p = model.polys[i];
        if ((p.state & (PolyState::Hidden | PolyState::Locked)) || p.count < 3) continue;
        int count = 0;
        if (!ProjectCorners(view, model, p, corners, count)) continue;
        if (!InBox(corners, count, at.x, at.y)) continue;
        const Region region(corners, count, FillMode::Alternate);
        if (!region.Contains(at.x, at.y)) continue;
        selection.SelectPoly(model, i, on);
        for (int k = 0; k < count; ++k) selection.SelectVertex(model, p.verts[k], on);
    }
}

// A lasso in Vertex mode: the free vertices inside; the poly list follows
// the vertex marks, old and new alike.
void LassoVertices(Selection& selection, ToolContext& view, Model& model, const Region& region, bool on) {
    const int vertexCount = model.CheckedVertexCount();
    for (int i = 0; i < vertexCount; ++i) {
        if (!Free(model.verts.flags[i])) continue;
        PixelPoint q;
        if (!view.ModelToPixel(model.verts.location[i], q)) continue;
        if (region.Contains(q.x, q.y)) selection.SelectVertex(model, i, on);
    }
    selection.FollowVertexMarks(model);
}

// Edge mode: the nearest edge to a click, or the edges a lasso encloses;
// the marks then follow the listed edges.
void PickEdges(EditorSession& session, ToolContext& view, Model& model, const LassoPath& lasso, bool on) {
    const EdgeIndex& index = session.edges;
    session.edges.Refresh(model);
    Selection& selection = session.selection;
    if (lasso.Count() == 1) {
        const int32_t e = NearestEdge(view, model, index, lasso.Points()[0]);
        if (e >= 0) selection.SelectEdge(model, index.Edge(e), on);
    } else {
        const Region region(lasso.Points(), lasso.Count(), FillMode::Winding);
        for (int32_t e : EdgesInside(view, model, index, region)) selection.SelectEdge(model, index.Edge(e), on);
    }
    selection.FollowEdges(model, index);
}

// Face mode: a click as in Vertex mode, a lasso the polys it holds whole;
// the marks then follow the listed polys.
void PickFaces(Selection& selection, ToolContext& view, Model& model, const LassoPath& lasso, bool on) {
    if (lasso.Count() == 1) {
        ClickPolys(selection, view, model, lasso.Points()[0], on);
    } else {
        const Region region(lasso.Points(), lasso.Count(), FillMode::Winding);
        for (int32_t i : PolysInside(view, model, region)) selection.SelectPoly(model, i, on);
    }
    selection.FollowPolys(model);
}

// Ends the lasso and marks (unmarks, for sign -1) what it encloses in the
// pane's pixels, as the selection mode picks.
void FinishLasso(LassoPath& lasso, EditorSession& session, ToolContext& view) {
    lasso.End();
    const int n = lasso.Count();
    if (n <= 0) return;
    Model& model = view.Document().model;
    Selection& selection = session.selection;
    const bool on = lasso.Sign() > 0;
    if (lasso.Replaces()) selection.SelectAll(model, false);
    switch (selection.Mode()) {
        case SelectionMode::Vertex:
            if (n == 1) {
                ClickPolys(selection, view, model, lasso.Points()[0], on);
            } else {
                LassoVertices(selection, view, model, Region(lasso.Points(), n, FillMode::Winding), on);
            }
            return;
        case SelectionMode::Edge: PickEdges(session, view, model, lasso, on); return;
        case SelectionMode::Face: PickFaces(selection, view, model, lasso, on); return;
    }
}

}  // namespace

SelectTool::SelectTool(ToolContext& context, EditMode /*mode*/) : context_(context), lasso_(context.Session().lasso) {}

void SelectTool::Press(PixelPoint p, unsigned flags) {
    // With the preference on, a plain click or lasso starts a new selection
    // and Shift adds to it; otherwise every click and lasso adds.
    const bool replace = context_.Session().view.clickReplaces != 0 &&
                         (flags & (MouseFlag::Shift | MouseFlag::Ctrl)) == 0;
    lasso_.Begin((flags & MouseFlag::Ctrl) ? -1 : 1, replace);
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
    FinishLasso(lasso_, context_.Session(), context_);
    context_.Invalidate(true);
    context_.UpdateOtherViews();
}

void SelectTool::DrawOver(Canvas& dc) const {
    // A repaint in the middle of a lasso keeps the outline drawn so far.
    if (lasso_.Active()) lasso_.Draw(&dc);
}
