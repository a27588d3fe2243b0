/*
 * Routes a pane's mouse buttons, moves and keys to the tool of the current edit mode and handles
 * what that tool leaves over. A left press takes the mouse capture, and a release, a cancel or a
 * typed Enter gives it back. The right button shares the same capture flag for panning and
 * orbiting, so the flag alone does not mean that a drag is under way. The tool is looked up from
 * editMode_ at each call, so a change of mode decides which tool the next call reaches.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/ScreenState.h"
#include "views/ToolPort.h"
#include "views/tools/ToolBox.h"
#include "views/tools/TypedValue.h"

namespace {

// The format must take exactly two ints; text beyond 63 characters is cut off.
std::string Format(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// ---- capture --------------------------------------------------------------------

void ModelView::BeginCapture() {
    if (host_) host_->CaptureMouse();
    // Set even without a host, so that the handlers follow the same path when there is no window
    // to grab the mouse.
    captured_ = true;
}

void ModelView::EndCapture() {
    if (host_) host_->ReleaseMouse();
    captured_ = false;
}

void ModelView::SetStatus(const std::string& text) {
    // The mode that changes what every edit does is never out of sight.
    status_ = session_.view.symmetryX ? text + kSymmetryStatus : text;
    if (host_) host_->SetStatusText(status_);
}

// ---- the tools ----------------------------------------------------------------------

Tool& ModelView::ActiveTool() const { return tools_->For(editMode_); }

Point ModelView::Pivot() const { return ActiveTool().Pivot(); }

// A right-button pan holds the capture too, so the tool has to confirm that it is dragging.
bool ModelView::DragInProgress() const { return captured_ && ActiveTool().Dragging(); }

void ModelView::CancelDrag() {
    if (!DragInProgress()) return;
    // Must come before the mode changes: ActiveTool goes by editMode_ and would otherwise find the
    // Select tool, leaving the dragging one uncancelled.
    ActiveTool().Cancel();
    EndCapture();
    session_.view.leftButtonHeld = 0;
    editMode_ = EditMode::Select;
    Invalidate(true);
    UpdateOtherViews();
}

std::string ModelView::DragValueText() const {
    if (!DragInProgress()) return "";
    return ActiveTool().ValueText() + (session_.view.symmetryX ? kSymmetryStatus : "");
}

// Returns false when no drag is under way or the tool refuses the key, so that the caller can use
// the key otherwise. Enter ends the drag in the order OnLButtonUp uses: capture and held flag
// first, then the tool's Release.
bool ModelView::TypeIntoDrag(const TypedKey& key) {
    if (!DragInProgress()) return false;
    Tool& tool = ActiveTool();
    if (!tool.Type(key)) return false;
    if (key.kind == TypedKey::Kind::Enter) {
        EndCapture();
        session_.view.leftButtonHeld = 0;
        tool.Release();
        return true;
    }
    SetStatus(tool.ValueText());
    return true;
}

// ---- left button ------------------------------------------------------------------

void ModelView::OnLButtonDown(int x, int y, unsigned flags) {
    if (!captured_) {
        BeginCapture();
        session_.view.leftButtonHeld = 1;
    }
    ActiveTool().Press({x, y}, flags);
}

void ModelView::OnLButtonUp(int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (captured_) {
        EndCapture();
        session_.view.leftButtonHeld = 0;
    }
    // Called without the capture as well, so the button-up that follows a cancel or an Enter still
    // reaches the current tool's Release.
    ActiveTool().Release();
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
    // A right click that cancelled a drag has already given up the capture, so letting go of the
    // button moves nothing.
    if (!captured_) return;
    // The origin shifts by the way from press to release: from (250,160), a press at (100,100) let
    // go at (130,90) gives (280,150).
    SetOrigin(origin_.x + x - anchor_.x, origin_.y + y - anchor_.y);
    EndCapture();
    Invalidate(renderMode_ == RenderMode::Wireframe);
}

// ---- moves -------------------------------------------------------------------------

void ModelView::OnMouseMove(int x, int y, unsigned flags) {
    const PixelPoint p{x, y};
    // The tool of the mode first (a drag takes only the moves of a press in
    // this pane); then a lasso under way, whichever pane and mode began it.
    Tool& tool = ActiveTool();
    if (tool.Move(p, flags)) return;
    // Skipped when Select is the active tool, which has already been offered this move.
    if (&tool != &tools_->Select() && tools_->Select().Move(p, flags)) return;
    const Selection& selection = session_.selection;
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
        // The width of five counts the sign: 12 shows as 00012 and -12 as -0012.
        std::snprintf(text, sizeof text, "(%05d,%05d)  Verts:%d Polys:%d", mx, my, selection.VertexCount(),
                      selection.PolyCount());
        SetStatus(text);
    } else {
        SetStatus(Format("(%05d,%05d)", mx, my));
    }
}

// ---- keys and mode commands ------------------------------------------------------------

void ModelView::Nudge(NudgeDirection direction, bool tenfold) { ::Nudge(*toolPort_, direction, tenfold); }

// The first call enters the mode and the next one leaves it, unless oneDragModes is set, which
// keeps the mode on.
void ModelView::DragVertsCommand() {
    if (editMode_ != EditMode::DragVerts) {
        editMode_ = EditMode::DragVerts;
        return;
    }
    if (session_.view.oneDragModes) return;
    LeaveEditMode();
}

void ModelView::LeaveEditMode() {
    const bool wasDragVerts = editMode_ == EditMode::DragVerts;
    editMode_ = EditMode::Select;
    if (!wasDragVerts) return;
    ViewSettings& s = session_.view;
    if (!s.nudged) return;
    // Pushed once on leaving, however many nudges set the flag; clearing the flag below keeps a
    // later exit without nudges from adding another step.
    doc_.PushUndo("Nudge");
    Invalidate(true);
    doc_.SetModifiedFlag(true);
    UpdateOtherViews();
    s.nudged = 0;
}

void ModelView::ToggleEditMode(EditMode mode) {
    if (editMode_ != mode) editMode_ = mode;
    else if (!session_.view.oneDragModes) editMode_ = EditMode::Select;
}

bool ModelView::OnKeyDown(ViewKey key, unsigned mods) {
    const bool shift = (mods & KeyMod::Shift) != 0;
    const bool plain = (mods & (KeyMod::Ctrl | KeyMod::Alt)) == 0;
    if (!plain) return false;
    // The tool of the mode first: Drag Verts nudges with the arrows.
    if (ActiveTool().Key(key, shift)) return true;
    const bool haveVerts = session_.selection.VertexCount() > 0;
    // With no vertex selected the mode stays as it is and the key counts as unhandled.
    auto mode = [&](EditMode m) {
        if (!haveVerts) return false;
        ToggleEditMode(m);
        return true;
    };
    switch (key) {
        // An arrow gets this far only when the active tool did not take it.
        case ViewKey::Left:
        case ViewKey::Right:
        case ViewKey::Up:
        case ViewKey::Down: return false;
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
