#pragma once
#include <QImage>
#include <QWidget>
#include <span>
#include <string>

#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "views/ViewTypes.h"

class Pane;

// The window of one pane: a PaneHost for its Pane.  Mouse messages,
// the wheel, size changes and paints go straight to the view; what the view
// drew into the pane's picture (through the Canvas, or the display surface
// in the filled perspective modes) is copied to the screen pixel for pixel.
// The picture has the screen's depth and the pane's logical size; on a
// dense screen each of its pixels is shown as a block of device pixels.
class PaneWidget : public QWidget, public PaneHost {
    Q_OBJECT
public:
    PaneWidget(ViewKind kind, QWidget* parent = nullptr);
    ~PaneWidget() override;

    // The view this window shows; set once the editor has made it.
    void SetView(Pane* view);
    Pane* View() const { return view_; }
    ViewKind Kind() const { return kind_; }
    // The picture as shown, after bringing it up to date.
    const QImage& Picture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // ---- PaneHost -------------------------------------------------------
    void Invalidate(bool erase) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    int ScreenBitsPerPixel() const override;
    void SetStatusText(const std::string& text) override;
    void ShowSurface(const SurfaceImage& image) override;

    // The panes shown together with this one: when Qt paints one of them,
    // every one of them that needs drawing is drawn first, at once, so that
    // the others' paints that follow only show their pictures.
    void SetPaintGroup(std::span<PaneWidget* const> group) { group_ = group; }

    bool HasMouseCapture() const { return captured_; }
    // Screen readers hear the pane's name ("Top") and whether it is the active one.
    void SetActiveForReaders(bool active);

signals:
    // The pane got the keyboard focus and is now the active one.
    void Activated(PaneWidget* pane);
    // A view put a text in the status bar.
    void StatusText(const QString& text);
    // A mouse message was handled (the selection or the model may have changed).
    void InputHandled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The picture the size of the pane in device pixels, attached to the
    // Canvas; tells the view about a new size.
    void EnsurePicture();
    // The view draws the whole pane again when something asked for it.
    void DrawIfNeeded();
    // The view draws the whole pane again, the picture being up to date.
    void DrawNow();
    // Every visible pane of `panes` that needs drawing draws, up to one a core at once.
    static void DrawAtOnce(std::span<PaneWidget* const> panes);
    QPoint ToPane(const QPointF& position) const;
    void AfterInput();

    ViewKind kind_;
    Pane* view_ = nullptr;
    QImage picture_;
    Canvas canvas_;
    int depth_ = 32;          // bits per pixel of the picture
    bool dirty_ = true;       // the view has to draw again
    bool painting_ = false;   // inside the view's Draw
    bool captured_ = false;
    int wheelRest_ = 0;       // wheel movement short of one notch
    std::span<PaneWidget* const> group_;
};
