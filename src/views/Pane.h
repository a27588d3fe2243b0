#pragma once
#include <string>

#include "image/Color.h"
#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "views/PaneKind.h"

class ModelView;
class PanePicture;

// Buttons and keys held during a mouse message (the window system's values).
namespace MouseFlag {
constexpr unsigned Left = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned Shift = 0x4;
constexpr unsigned Ctrl = 0x8;
}  // namespace MouseFlag

// The keys a pane handles itself.
enum class ViewKey { Left, Right, Up, Down, F2, F3, F4, X, Y, Z };
namespace KeyMod {
constexpr unsigned Shift = 0x1;
constexpr unsigned Ctrl = 0x2;
constexpr unsigned Alt = 0x4;
}  // namespace KeyMod

// One slot of the main window as the editor and the shell see it: something
// that draws itself into a picture, takes the mouse and the keys, and says
// what it shows in the status bar.  It knows its window only through a
// PaneHost.  The panes that show the model are ModelViews; a pane that
// edits something else can stand in a slot as well.
//
// Painting: the host fills the picture with BackgroundBrush() (unless
// SurfaceCovers says the drawing covers it all), then calls Draw with a
// Canvas on it (PaintPane below does both).  Draw always leaves the
// complete picture in that Canvas.
class Pane {
public:
    virtual ~Pane() = default;

    // ---- window life ------------------------------------------------------
    // After the window exists (display surfaces and the like).  Answers 1.
    virtual int OnCreate() = 0;
    // A new client size.
    virtual void OnSize(int width, int height) = 0;
    // The whole pane.
    virtual void Draw(Canvas& dc) = 0;
    // The whole pane into a picture; a pane that can fill the picture's
    // pixels more directly than through its Canvas does so.
    virtual void DrawPicture(PanePicture& picture);
    // The window's background brush.
    virtual ColorRef BackgroundBrush() const = 0;
    // Whether Draw covers the whole of a picture this size, so that a
    // background filled first would only be overwritten.
    virtual bool SurfaceCovers(int /*width*/, int /*height*/) const { return false; }
    // The Canvas on the buffer the host shows, for drawing between paints.
    // None: such drawing is skipped.
    virtual void SetPaintTarget(Canvas* dc) = 0;

    // ---- mouse (pane pixels, MouseFlag bits) and keys ------------------
    virtual void OnLButtonDown(int x, int y, unsigned flags) = 0;
    virtual void OnLButtonUp(int x, int y, unsigned flags) = 0;
    virtual void OnLButtonDblClk(int x, int y, unsigned flags) = 0;
    virtual void OnRButtonDown(int x, int y, unsigned flags) = 0;
    virtual void OnRButtonUp(int x, int y, unsigned flags) = 0;
    virtual void OnMouseMove(int x, int y, unsigned flags) = 0;
    virtual void OnMouseWheel(int delta, int x, int y, unsigned flags) = 0;
    // Answers whether the key did something; a refused key changes nothing.
    virtual bool OnKeyDown(ViewKey key, unsigned mods) = 0;

    // ---- what the shell shows -------------------------------------------
    // The last text this pane put in the status bar.
    virtual const std::string& StatusText() const = 0;
    // A drag is under way, and its value for the status bar ("" when none).
    virtual bool DragInProgress() const { return false; }
    virtual std::string DragValueText() const { return ""; }
    // Takes back a drag under way as if it had never started.
    virtual void CancelDrag() {}
    // The palette an 8-bit screen shows the pane's pixels through.
    virtual const PaletteEntry* ScreenPalette() const { return StandardPalette; }
    // Keeps what the pane shows in its middle when the window is resized.
    virtual void Resized(int /*oldWidth*/, int /*oldHeight*/, int /*newWidth*/, int /*newHeight*/) {}

    // ---- identity ---------------------------------------------------------
    virtual PaneHost* Host() const = 0;
    virtual void SetHost(PaneHost* host) = 0;
    virtual ViewKind Kind() const = 0;
    const PaneKind& KindRow() const { return PaneKindOf(Kind()); }
    // The last size OnSize gave.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Repaint this pane.
    virtual void Invalidate(bool erase) = 0;
    // The model pane this is, for the commands that work on the model, or
    // nullptr for a pane that shows something else.
    virtual ModelView* AsModelView() { return nullptr; }
    virtual const ModelView* AsModelView() const { return nullptr; }
};

// A complete repaint of a pane as the window does it: the window background
// first, then the pane's drawing.
void PaintPane(Pane& pane, PanePicture& picture);
// The same with another window background.
void PaintPane(Pane& pane, PanePicture& picture, ColorRef background);
// Paints a pane at its client size (the host's, else the last resize, else
// the initial pane size) and writes the picture as PNG.  Answers 1 or 0.
int WritePanePicture(Pane& pane, const std::string& path);
