/*
 * Maps model points to pixels through Ortho(), singly or in bulk, paints from back to front, and
 * turns wheel and right-drag input into zooming and panning.
 */
#include "views/FlatPane.h"

#include "model/Model.h"
#include "views/EditorSession.h"
#include "views/OrthoProjection.h"
#include "views/ReferenceImage.h"

FlatPane::FlatPane(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host)
    : ModelView(session, doc, kind, host) {}

ColorRef FlatPane::BackgroundBrush() const { return Rgb(170, 170, 170); }

void FlatPane::DrawModel(Canvas& dc) {
    if (reference_) DrawReference(dc, *this, *reference_, BackgroundBrush());
    PrepareGrid();
    if (session_.view.gridShow) grid_.Draw(dc, dc.ClipBox());
    DrawWire(dc);
}

void FlatPane::ProjectVertices(const VertexSet& verts, int count, std::vector<PixelPoint>& points,
                               std::vector<uint8_t>& onScreen) const {
    points.resize(static_cast<size_t>(count));
    // No vertex is rejected here, even one whose pixel lies outside the pane.
    onScreen.assign(static_cast<size_t>(count), 1);
    const OrthoProjection projection = Ortho();
    for (int i = 0; i < count; ++i) points[i] = projection(verts.location[i]);
}

bool FlatPane::ModelToPixel(const Point& p, PixelPoint& out) const {
    out = Ortho()(p);
    return true;
}

void FlatPane::OnMouseWheel(int delta, int /*x*/, int /*y*/, unsigned /*flags*/) {
    // Only the sign counts: 120 and 240 each zoom in once, and so does 0.
    if (delta < 0)
        ZoomOut();
    else
        ZoomIn();
}

void FlatPane::RightDrag(PixelPoint p) {
    // With the anchor at x 100, p.x 107 shifts the origin by 7; moving the anchor to p keeps the
    // next call from adding those 7 again.
    SetOrigin(origin_.x + p.x - anchor_.x, origin_.y + p.y - anchor_.y);
    anchor_ = p;
    Invalidate(true);
}
