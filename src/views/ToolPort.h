/*
 * Lets tools work on a ModelView through the ToolContext interface. Calls go straight to the
 * view's own members or methods and nothing is cached here, so a tool sees the pane's present
 * state and its changes land there at once.
 */
#pragma once
// The model pane as its tools see it: ModelView's side of ToolContext.  Only
// ModelView's own files include this.

#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/tools/Tool.h"

class ModelView::ToolPort final : public ToolContext {
public:
    explicit ToolPort(ModelView& view) : view_(view) {}

    QuarnDoc& Document() override { return view_.doc_; }
    EditorSession& Session() override { return view_.session_; }
    const PaneKind& KindRow() const override { return view_.kindRow_; }
    bool ModelToPixel(const Point& p, PixelPoint& out) const override { return view_.ModelToPixel(p, out); }
    void PixelToModel(int x, int y, int& X, int& Y) const override { view_.PixelToModel(x, y, X, Y); }
    Point PixelDeltaToModel(int dx, int dy) const override { return view_.PixelDeltaToModel(dx, dy); }
    PixelPoint Snap(PixelPoint p) const override { return view_.grid_.Snap(p); }
    bool Snapping() const override { return view_.grid_.snap; }
    // A reference, not a copy: a drag that assigns to it moves the view's own anchor, from which
    // its next step is measured.
    PixelPoint& Anchor() override { return view_.anchor_; }
    PixelPoint LastPointer() const override { return view_.lastPointer_; }
    bool HasCapture() const override { return view_.captured_; }
    // Null unless the mouse is captured, even if the view still holds a target, so callers must
    // check before drawing.
    Canvas* PaintTarget() const override { return view_.captured_ ? view_.paintTarget_ : nullptr; }
    void SetEditMode(EditMode mode) override { view_.editMode_ = mode; }
    void SetStatus(const std::string& text) override { view_.SetStatus(text); }
    void Invalidate(bool erase) override { view_.Invalidate(erase); }
    void UpdateOtherViews() override { view_.UpdateOtherViews(); }

private:
    // Not owned; the view must outlive this port.
    ModelView& view_;
};
