/*
 * Carries a drag of the marked vertices from press to release or cancel. Begin copies the starting
 * places into start_, Place writes new ones for a mouse move or a typed value, and then Release
 * commits the result or Cancel writes the copies back. PivotFrame adds the pivot and offsets, with
 * the pivot set before the offsets are taken.
 */
#include "views/tools/VertexDrag.h"

#include <algorithm>

#include "document/QuarnDoc.h"
#include "geometry/FiniteCoordinates.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "document/UnusedVerts.h"

bool VertexDrag::EndsWithoutVertices() {
    if (context_.Session().selection.VertexCount() != 0) return false;
    context_.Anchor() = {0, 0};
    context_.SetEditMode(EditMode::Select);
    return true;
}

void VertexDrag::Begin(PixelPoint press) {
    start_.active = true;
    start_.press = press;
    start_.vertices.clear();
    start_.locations.clear();
    typed_.Reset();
    refused_ = false;
    const VertexSet& verts = context_.Document().model.verts;
    const int n = verts.CheckedCount();
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        start_.vertices.push_back(i);
        start_.locations.push_back(verts.location[i]);
    }
    // Cleared before the symmetry check, so a drag without Symmetry X keeps no counterparts from
    // an earlier one for Place or Cancel to touch.
    start_.mirror.Clear();
    start_.followers.clear();
    if (!context_.Session().view.symmetryX) return;
    start_.mirror.Find(verts);
    // Stored in the order of Followers(), because Cancel pairs the two lists by position.
    for (const int32_t w : start_.mirror.Followers()) start_.followers.push_back(verts.location[w]);
}

bool VertexDrag::TakesMove() const {
    return start_.active && context_.HasCapture() && context_.Session().view.leftButtonHeld;
}

bool VertexDrag::Place(int n, const std::vector<Point>& moved) {
    VertexSet& verts = context_.Document().model.verts;
    refused_ = !PlaceMarked(verts, n, moved);
    if (!refused_) {
        // Reached only once the marked vertices are placed, so a refused placing leaves their
        // counterparts alone too.
        start_.mirror.Apply(verts);
        return true;
    }
    context_.SetStatus(NonFiniteMessage(EditModeLabel(mode_)));
    return false;
}

void VertexDrag::Redraw() {
    context_.Invalidate(true);
    if (context_.Session().view.livePanes) context_.UpdateOtherViews();
}

bool VertexDrag::Type(const TypedKey& key) {
    if (!start_.active) return false;
    // Answered here because TypedValue::Take returns false for Enter, which would tell the caller
    // that the key was not taken.
    if (key.kind == TypedKey::Kind::Enter) return true;
    if (!typed_.Take(key)) return false;
    Retype();
    return true;
}

std::string VertexDrag::WithTyped(const std::string& value) const {
    const std::string typed = typed_.Describe();
    if (typed.empty()) return value;
    // A typed value the floats cannot hold says so beside what was typed.
    const std::string refusal = refused_ ? " - " + NonFiniteMessage(EditModeLabel(mode_)) : "";
    // For example "Move: x 4, y 0, z 0  (typed 4 along x)".
    return value + "  (" + typed + ")" + refusal;
}

// Restores places and drag state only; it neither repaints nor changes the edit mode. Indices at
// or beyond the current vertex count are skipped.
void VertexDrag::Cancel() {
    VertexSet& verts = context_.Document().model.verts;
    for (size_t k = 0; k < start_.vertices.size(); ++k) {
        const int32_t v = start_.vertices[k];
        if (v >= 0 && v < verts.count) verts.location[v] = start_.locations[k];
    }
    const std::vector<int32_t>& followers = start_.mirror.Followers();
    for (size_t k = 0; k < followers.size(); ++k)
        if (followers[k] < verts.count) verts.location[followers[k]] = start_.followers[k];
    start_.mirror.Clear();
    start_.active = false;
    typed_.Reset();
}

void VertexDrag::Release() {
    start_.active = false;
    QuarnDoc& doc = context_.Document();
    // The selection is brought in line with the model after this step and before the views
    // repaint.
    RecomputeAndAsk(doc.model);
    context_.Session().selection.FollowRenumbering(doc.model);
    context_.Invalidate(true);
    context_.UpdateOtherViews();
    doc.PushUndo(EditModeLabel(mode_));
    doc.SetModifiedFlag(true);
    context_.SetEditMode(EditMode::Select);
}

// ---- PivotFrame ---------------------------------------------------------------

void PivotFrame::TakeCentre(ToolContext& context) {
    // The list's count, which names the marked vertices.
    pivot = MeanOf(SumMarked(context.Document().model.verts), context.Session().selection.VertexCount());
}

// Uses the pivot as it stands, so it has to be set first, by TakeCentre or directly.
void PivotFrame::TakeOffsets(ToolContext& context) { MarkedOffsets(context.Document().model.verts, pivot, offsets); }

// The smaller count keeps an index valid in both lists: 10 vertices with 8 offsets give 8.
int PivotFrame::SlotCount(ToolContext& context) const {
    const int count = context.Document().model.CheckedVertexCount();
    return std::min(count, static_cast<int>(offsets.size()));
}
