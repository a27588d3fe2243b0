#pragma once
#include <string>

#include "math/Point.h"
#include "platform/Canvas.h"
#include "views/Pane.h"
#include "views/ViewTypes.h"

class QuarnDoc;
struct EditorSession;
struct PaneKind;
struct TypedKey;

// What a tool reaches of the pane it works in: the document and the
// session, the pane's mapping between model and pixels, the grid's snap,
// and the pane's capture, status text and repaints.  The pane implements it;
// a tool never sees the pane itself.
class ToolContext {
public:
    virtual ~ToolContext() = default;

    // ---- what is edited ---------------------------------------------------
    virtual QuarnDoc& Document() = 0;
    // The selection, the view settings and the lasso the panes share.
    virtual EditorSession& Session() = 0;

    // ---- the pane's mapping -------------------------------------------------
    // The pane's kind: its axes, its rotation axis, flat or perspective.
    virtual const PaneKind& KindRow() const = 0;
    // The pane pixel of a model point; false when it has none.
    virtual bool ModelToPixel(const Point& p, PixelPoint& out) const = 0;
    // The model coordinates the status bar shows for a pane pixel.
    virtual void PixelToModel(int x, int y, int& X, int& Y) const = 0;
    // The model step of a mouse move along the pane's axes.
    virtual Point PixelDeltaToModel(int dx, int dy) const = 0;
    // The pixel the grid snaps `p` to (itself when snapping is off), and
    // whether snapping is on.
    virtual PixelPoint Snap(PixelPoint p) const = 0;
    virtual bool Snapping() const = 0;

    // ---- the pane -----------------------------------------------------------
    // The pixel the gesture under way measures from.  Panning shares it, so
    // a tool sets it on its press as the pane's right button does.
    virtual PixelPoint& Anchor() = 0;
    // The model point under the pointer when it last moved without a button.
    virtual PixelPoint LastPointer() const = 0;
    // Whether the pane holds the mouse (a press in it, not yet released).
    virtual bool HasCapture() const = 0;
    // The Canvas on what the host shows, for drawing between paints, while
    // the pane holds the mouse; otherwise none.
    virtual Canvas* PaintTarget() const = 0;
    // Puts the pane in another edit mode (Select when a drag ends).
    virtual void SetEditMode(EditMode mode) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    // Repaints this pane; tells the document's other panes.
    virtual void Invalidate(bool erase) = 0;
    virtual void UpdateOtherViews() = 0;
};

// One interactive tool of a pane: what a left-button press, the moves while
// it is held and the release do in one edit mode.  The pane takes and gives
// back the mouse capture around the calls and forwards the messages to the
// tool of its mode; the tool keeps its own state between them.  Positions
// are pane pixels, flags MouseFlag bits.
class Tool {
public:
    virtual ~Tool() = default;

    // The left button went down.
    virtual void Press(PixelPoint p, unsigned flags) = 0;
    // A move; answers whether the tool took it (otherwise the pane pans or
    // shows the pointer's coordinates).
    virtual bool Move(PixelPoint p, unsigned flags) = 0;
    // The left button came up.
    virtual void Release() = 0;
    // A key the pane handles itself, without Ctrl or Alt; answers whether
    // the tool took it (otherwise the pane's own keys get it).
    virtual bool Key(ViewKey /*key*/, bool /*shift*/) { return false; }
    // A key of a value typed during the drag under way (TypedValue.h);
    // answers whether the tool took it.  Enter taken means the drag ends
    // here, as a release would end it.
    virtual bool Type(const TypedKey& /*key*/) { return false; }

    // A drag of this tool is under way: pressed in this pane, neither
    // released nor cancelled.
    virtual bool Dragging() const { return false; }
    // Puts back what the drag under way changed and forgets it.
    virtual void Cancel() {}
    // The drag's value for the status bar ("Move: x 4, y 0, z 0").
    virtual std::string ValueText() const { return ""; }
    // Draws what the tool shows over a repainted pane that holds the mouse.
    virtual void DrawOver(Canvas& /*dc*/) const {}
    // The point a scale or turn works about (the origin for other tools).
    virtual Point Pivot() const { return Point(0.0f, 0.0f, 0.0f); }
};
