#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/FiniteCoordinates.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

namespace {

// A scale drag doubles the selection for every 64 pixels the mouse rises.
constexpr double kScalePerPixel = 0.015625;
// A rotate drag turns this much per snapped step, or per pixel without snap.
constexpr double kRotateSnapDegrees = 7.5;
constexpr double kRotateDegreesPerPixel = 0.5;
// With Ctrl held a rotation keeps to whole steps of this many degrees.
constexpr double kCtrlSnapDegrees = 15.0;

std::string Format(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool IsScaleMode(EditMode m) {
    return m == EditMode::ScaleVerts || m == EditMode::ScaleX || m == EditMode::ScaleY || m == EditMode::ScaleZ;
}

bool IsDragMode(EditMode m) { return m != EditMode::Select; }

}  // namespace

// ---- capture --------------------------------------------------------------------

void ModelView::BeginCapture() {
    if (host_) host_->CaptureMouse();
    captured_ = true;
}

void ModelView::EndCapture() {
    if (host_) host_->ReleaseMouse();
    captured_ = false;
}

void ModelView::SetStatus(const std::string& text) {
    status_ = text;
    if (host_) host_->SetStatusText(text);
}

// ---- left button ------------------------------------------------------------------

void ModelView::OnLButtonDown(int x, int y, unsigned flags) {
    if (!captured_) {
        BeginCapture();
        session_.view.leftButtonHeld = 1;
    }
    const PixelPoint p{x, y};
    Selection& selection = session_.selection;
    switch (editMode_) {
        case EditMode::Select:
            session_.lasso.Begin((flags & MouseFlag::Ctrl) ? -1 : 1);
            session_.lasso.Add(x, y);
            break;
        case EditMode::DragVerts:
            if (selection.VertexCount() == 0) {
                anchor_ = {0, 0};
                editMode_ = EditMode::Select;
            } else {
                anchor_ = grid_.Snap(p);
                RecordDragStart(anchor_);
            }
            break;
        case EditMode::ScaleVerts:
        case EditMode::RotateSelection:
        case EditMode::ScaleX:
        case EditMode::ScaleY:
        case EditMode::ScaleZ:
            StartTransform(p);
            if (editMode_ != EditMode::Select) RecordDragStart(anchor_);
            break;
    }
}

void ModelView::StartTransform(PixelPoint p) {
    Selection& selection = session_.selection;
    if (selection.VertexCount() == 0) {
        anchor_ = {0, 0};
        editMode_ = EditMode::Select;
        return;
    }
    anchor_ = grid_.Snap(p);
    rotation_.Identity();
    const VertexSet& verts = doc_.model.verts;
    // The list's count, which names the marked vertices.
    pivot_ = MeanOf(SumMarked(verts), selection.VertexCount());

    // A selection flat along the scaled axis is scaled about the origin
    // plane instead, or it could never grow along that axis.
    if ((editMode_ == EditMode::ScaleX && MarkedAllAt(verts, &Point::x, pivot_.x)) ||
        (editMode_ == EditMode::ScaleY && MarkedAllAt(verts, &Point::y, pivot_.y)) ||
        (editMode_ == EditMode::ScaleZ && MarkedAllAt(verts, &Point::z, pivot_.z)))
        pivot_ = Point(0.0f, 0.0f, 0.0f);
    MarkedOffsets(verts, pivot_, offsets_);
}

// Moves the marked vertices below `n` to `moved` (one entry each, in index
// order) when every new location is finite; otherwise nothing moves and the
// status line says why: a box in the middle of a drag would take the mouse
// away, and the next move may well come back into range.
bool ModelView::CommitMarked(int n, const std::vector<Point>& moved) {
    if (PlaceMarked(doc_.model.verts, n, moved)) return true;
    SetStatus(NonFiniteMessage(EditModeLabel(editMode_)));
    return false;
}

void ModelView::DragTransform(PixelPoint p, unsigned flags) {
    VertexSet& verts = doc_.model.verts;
    // Offsets exist for the vertices marked when the drag began.
    const int n = std::min(std::clamp(verts.count, 0, kMaxVertices), static_cast<int>(offsets_.size()));
    const PixelPoint q = grid_.Snap(p);
    std::vector<Point>& moved = moved_;

    if (editMode_ == EditMode::DragVerts) {
        const Point d = PixelDeltaToModel(q.x - anchor_.x, q.y - anchor_.y);
        const int all = std::clamp(verts.count, 0, kMaxVertices);
        MoveMarked(verts, all, d, kAllAxes, moved);
        if (!CommitMarked(all, moved)) return;
        Invalidate(true);
        if (session_.view.livePanes) UpdateOtherViews();
        anchor_ = q;
        return;
    }

    if (IsScaleMode(editMode_)) {
        const float f = static_cast<float>((anchor_.y - q.y) * kScalePerPixel + 1.0);
        const AxisMask axes{.x = editMode_ == EditMode::ScaleVerts || editMode_ == EditMode::ScaleX,
                            .y = editMode_ == EditMode::ScaleVerts || editMode_ == EditMode::ScaleY,
                            .z = editMode_ == EditMode::ScaleVerts || editMode_ == EditMode::ScaleZ};
        ScaleMarked(verts, n, offsets_, pivot_, Point(f, f, f), axes, moved);
        if (!CommitMarked(n, moved)) return;
        drag_.factor = f;
        Invalidate(true);
        if (session_.view.livePanes) UpdateOtherViews();
        return;
    }

    // RotateSelection.
    const int dx = anchor_.x - q.x;
    if (dx == 0) return;
    double angle = dx * kRotateDegreesPerPixel;
    if (grid_.snap) angle = dx > 0 ? kRotateSnapDegrees : -kRotateSnapDegrees;
    // A turn that is refused leaves the drag where it was.
    const Matrix rotationBefore = rotation_;
    const DragStart dragBefore = drag_;
    if (flags & MouseFlag::Ctrl) {
        // Ctrl holds the whole turn to whole steps of 15 degrees.
        drag_.unsnappedAngle += angle;
        SetDragRotation(kCtrlSnapDegrees * std::round(drag_.unsnappedAngle / kCtrlSnapDegrees));
    } else {
        if (kindRow_.IsFlat()) RotateAbout(rotation_, kindRow_.rotationAxis, angle);
        drag_.angle += angle;
        drag_.unsnappedAngle = drag_.angle;
    }
    TurnMarked(verts, n, offsets_, pivot_, rotation_, moved);
    if (!CommitMarked(n, moved)) {
        rotation_ = rotationBefore;
        drag_ = dragBefore;
        return;
    }
    anchor_ = q;
    Invalidate(true);
    if (session_.view.livePanes) UpdateOtherViews();
}

void ModelView::OnLButtonUp(int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (captured_) {
        EndCapture();
        session_.view.leftButtonHeld = 0;
    }
    Selection& selection = session_.selection;
    if (editMode_ == EditMode::Select) {
        if (!session_.lasso.Active()) return;
        FinishLasso(session_.lasso, selection, *this);
        Invalidate(true);
        UpdateOtherViews();
        return;
    }
    // Every release in a drag mode is one undo step, moved or not, and ends the mode.
    drag_.active = false;
    const char* label = EditModeLabel(editMode_);
    doc_.model.Recompute();
    selection.FollowRenumbering(doc_.model);
    Invalidate(true);
    UpdateOtherViews();
    doc_.PushUndo(label);
    doc_.SetModifiedFlag(true);
    editMode_ = EditMode::Select;
}

void ModelView::OnLButtonDblClk(int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (captured_) EndCapture();
    if (editMode_ != EditMode::Select) return;
    // The first click of the pair selected what lay under the pointer; the
    // double-click drops everything.
    doc_.ClearMarks();
    session_.selection.Clear();
    Invalidate(true);
    UpdateOtherViews();
}

// ---- right button -------------------------------------------------------------------

void ModelView::OnRButtonDown(int x, int y, unsigned /*flags*/) {
    // A right click during a drag takes it back.
    if (DragInProgress()) {
        CancelDrag();
        return;
    }
    if (captured_) return;
    BeginCapture();
    anchor_ = {x, y};
}

void ModelView::OnRButtonUp(int x, int y, unsigned /*flags*/) {
    if (!captured_) return;
    SetOrigin(origin_.x + x - anchor_.x, origin_.y + y - anchor_.y);
    EndCapture();
    Invalidate(renderMode_ == RenderMode::Wireframe);
}

// ---- moves -------------------------------------------------------------------------

void ModelView::OnMouseMove(int x, int y, unsigned flags) {
    const ViewSettings& s = session_.view;
    const PixelPoint p{x, y};
    // Only a drag that began in this pane moves vertices: the held button may
    // belong to a press in another pane, and this pane's offsets to an older
    // drag.
    if (captured_ && s.leftButtonHeld && IsDragMode(editMode_) && drag_.active) {
        DragTransform(p, flags);
        return;
    }
    Selection& selection = session_.selection;
    if (session_.lasso.Active()) {
        session_.lasso.Add(x, y);
        session_.lasso.Draw(captured_ ? paintTarget_ : nullptr);
        if (IsPerspective()) return;
        int mx = 0, my = 0;
        PixelToModel(x, y, mx, my);
        char text[128];
        std::snprintf(text, sizeof text, "(%05d,%05d) -> (%05d,%05d) = [%05d x %05d]", lastPointer_.x,
                      lastPointer_.y, mx, my, std::abs(mx - lastPointer_.x), std::abs(my - lastPointer_.y));
        SetStatus(text);
        return;
    }
    // The right button pans a flat pane and orbits the perspective one.
    if (flags & MouseFlag::Right) {
        RightDrag(p);
        return;
    }
    if (IsPerspective() || (flags & (MouseFlag::Left | MouseFlag::Ctrl))) return;
    int mx = 0, my = 0;
    PixelToModel(x, y, mx, my);
    lastPointer_ = {mx, my};
    if (selection.VertexCount() || selection.PolyCount()) {
        char text[128];
        std::snprintf(text, sizeof text, "(%05d,%05d)  Verts:%d Polys:%d", mx, my, selection.VertexCount(),
                      selection.PolyCount());
        SetStatus(text);
    } else {
        SetStatus(Format("(%05d,%05d)", mx, my));
    }
}

// ---- keys and mode commands ------------------------------------------------------------

void ModelView::Nudge(NudgeDirection direction, bool tenfold) {
    const bool horizontal = direction == NudgeDirection::Left || direction == NudgeDirection::Right;
    // The keys move along the pane's own directions, so a reversed axis
    // moves the model value the other way.
    const SignedAxis& axis = horizontal ? kindRow_.horizontal : kindRow_.vertical;
    float distance = session_.view.unitsPerPixel;
    if (direction == NudgeDirection::Left || direction == NudgeDirection::Down) distance = -distance;
    if (tenfold) distance *= 10.0f;

    // The list decides which vertices move, not the marks.  A step that
    // would carry one past the largest float is refused whole.
    Point d(0.0f, 0.0f, 0.0f);
    axis.Add(d, distance);
    if (!MoveListed(doc_.model.verts, session_.selection.VertexList(), d, AxisMask::Only(static_cast<int>(axis.axis)))) {
        RefuseNonFinite("Nudge");
        return;
    }
    doc_.model.Recompute();
    session_.selection.FollowRenumbering(doc_.model);
    Invalidate(true);
    doc_.SetModifiedFlag(true);
    UpdateOtherViews();
    // The undo step is taken when the pane leaves DragVerts.
    session_.view.nudged = 1;
}

void ModelView::DragVertsCommand() {
    if (editMode_ != EditMode::DragVerts) {
        editMode_ = EditMode::DragVerts;
        return;
    }
    editMode_ = EditMode::Select;
    ViewSettings& s = session_.view;
    if (!s.nudged) return;
    doc_.PushUndo("Nudge");
    Invalidate(true);
    doc_.SetModifiedFlag(true);
    UpdateOtherViews();
    s.nudged = 0;
}

void ModelView::ToggleEditMode(EditMode mode) { editMode_ = editMode_ == mode ? EditMode::Select : mode; }

bool ModelView::OnKeyDown(ViewKey key, unsigned mods) {
    const bool shift = (mods & KeyMod::Shift) != 0;
    const bool plain = (mods & (KeyMod::Ctrl | KeyMod::Alt)) == 0;
    if (!plain) return false;
    const bool haveVerts = session_.selection.VertexCount() > 0;
    auto nudge = [&](NudgeDirection d) {
        if (editMode_ != EditMode::DragVerts) return false;
        Nudge(d, shift);
        return true;
    };
    auto mode = [&](EditMode m) {
        if (!haveVerts) return false;
        ToggleEditMode(m);
        return true;
    };
    switch (key) {
        case ViewKey::Left: return nudge(NudgeDirection::Left);
        case ViewKey::Right: return nudge(NudgeDirection::Right);
        case ViewKey::Up: return nudge(NudgeDirection::Up);
        case ViewKey::Down: return nudge(NudgeDirection::Down);
        case ViewKey::F2:
            if (shift || !haveVerts) return false;
            DragVertsCommand();
            return true;
        case ViewKey::F3: return !shift && mode(EditMode::ScaleVerts);
        case ViewKey::F4: return !shift && mode(EditMode::RotateSelection);
        case ViewKey::X: return shift && mode(EditMode::ScaleX);
        case ViewKey::Y: return shift && mode(EditMode::ScaleY);
        case ViewKey::Z: return shift && mode(EditMode::ScaleZ);
    }
    return false;
}
