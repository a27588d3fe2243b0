/*
 * Sets up a model pane and carries what flat and perspective panes share: size, origin, zoom,
 * repainting and its registration with the document. The zoom lives in the session's view
 * settings, so changing it concerns the other panes too, while the origin belongs to the pane.
 * Painting is requested through the host, and without one the requests do nothing.
 */
#include "views/ModelView.h"

#include <algorithm>
#include <cmath>

#include "image/Color.h"
#include "model/Poly.h"
#include "views/EditorSession.h"
#include "views/Framing.h"
#include "views/ToolPort.h"
#include "views/tools/ToolBox.h"

namespace {

// Grid lines run over this square of model units, so that with steps that
// divide 2048 they pass through the origin.
constexpr int kGridExtent = 2048;
// Where the orthographic panes put the model origin until panned or centred.
constexpr PixelPoint kInitialOrigin{250, 160};

}  // namespace

ModelView::ModelView(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host)
    : session_(session), doc_(doc), host_(host), kind_(kind), kindRow_(PaneKindOf(kind)) {
    const ViewSettings& s = session_.view;
    grid_.SetExtent(-kGridExtent, -kGridExtent, kGridExtent, kGridExtent);
    grid_.SetOrigin(kInitialOrigin.x, kInitialOrigin.y);
    grid_.SetStep(s.gridSize, 0);
    // Major lines fall every 64 units when the size divides 64: size 8 gives every 8th line, 16
    // every 4th. A size above 64 gives 0, for which the grid draws no major lines. The max avoids
    // dividing by zero.
    grid_.SetMajorEvery(64 / std::max(s.gridSize, 1), 0);
    // Comes after the steps, which are only stored until this recomputes their pixel sizes.
    grid_.SetScale(s.zoomPercent);
    grid_.horizontalLabel = AxisLabel(kindRow_, kindRow_.horizontal);
    grid_.verticalLabel = AxisLabel(kindRow_, kindRow_.vertical);
    toolPort_ = std::make_unique<ToolPort>(*this);
    tools_ = std::make_unique<ToolBox>(*toolPort_);
    // Registered last, once the grid and the tools exist for an update to find.
    doc_.AddView(this);
}

ModelView::~ModelView() {
    // Leaves the document first, so that it no longer holds a pane being destroyed; a capture
    // still held is then given back to the host.
    doc_.RemoveView(this);
    if (captured_) EndCapture();
}

void ModelView::OnSize(int width, int height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
}

void ModelView::Resized(int oldWidth, int oldHeight, int newWidth, int newHeight) {
    KeepCentreOnResize(*this, oldWidth, oldHeight, newWidth, newHeight);
}

const PaletteEntry* ModelView::ScreenPalette() const { return session_.palette.palette; }

void ModelView::OnDocumentUpdate(DocumentView* /*sender*/) { Invalidate(true); }

void ModelView::Invalidate(bool erase) {
    if (host_) host_->Invalidate(erase);
}

void ModelView::SetOrigin(int x, int y) {
    // The pane and its grid each keep the origin, so it must be changed here for the lines to stay
    // with the model.
    origin_ = {x, y};
    grid_.SetOrigin(x, y);
}

// ---- zoom and centring ------------------------------------------------------

void ModelView::ZoomIn() {
    SetZoomPercent(session_.view, ZoomInPercent(session_.view.zoomPercent));
    Invalidate(true);
    UpdateOtherViews();
}

void ModelView::ZoomOut() {
    SetZoomPercent(session_.view, ZoomOutPercent(session_.view.zoomPercent));
    Invalidate(true);
    UpdateOtherViews();
}

void ModelView::ZoomNormal() {
    SetZoomPercent(session_.view, 100);
    Invalidate(true);
    UpdateOtherViews();
}

void ModelView::CenterView() {
    // The host's current size is preferred; the size stored by OnSize serves a pane without a
    // host.
    const int w = host_ ? host_->ClientWidth() : clientWidth_;
    const int h = host_ ? host_->ClientHeight() : clientHeight_;
    SetOrigin(w / 2, h / 2);
    Invalidate(true);
}

// ---- polys --------------------------------------------------------------------

void ModelView::CopyPolyReversed(Poly& destination, const Poly& source) const {
    // Copied first and turned in place, so that a poly may be reversed onto itself.
    if (&destination != &source) destination.CopyFrom(source);
    // Corners 0 1 2 become 2 1 0. All three arrays are turned alike, so each vertex keeps its own
    // u and v.
    const int n = destination.Corners();
    std::reverse(destination.verts, destination.verts + n);
    std::reverse(destination.u, destination.u + n);
    std::reverse(destination.v, destination.v + n);
}
