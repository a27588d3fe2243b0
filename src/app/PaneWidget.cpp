#include "app/PaneWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "app/FromQt.h"
#include "image/Color.h"
#include "views/EditorSession.h"
#include "views/PaintPanes.h"
#include "views/Pane.h"
#include "views/PaneLayout.h"

namespace {

// One notch of a mouse wheel, in the window system's units.  Finer wheels
// and touch pads are gathered into whole notches, because every wheel
// message zooms or moves the camera by one full step.
constexpr int kWheelNotch = 120;

// The window backgrounds of the two pane classes.
constexpr QRgb kOrthographicBackground = qRgb(170, 170, 170);
constexpr QRgb kPerspectiveBackground = qRgb(20, 20, 150);

// The pixel layout of a picture of `depth` bits: 8-8-8 red-green-blue with
// red highest for 24 and 32, 5-6-5 for 16, 5-5-5 for 15, palette indices
// for 8.  These are the layouts QImage holds as Format_RGB32, Format_BGR888,
// Format_RGB16, Format_RGB555 and Format_Indexed8.
PixelFormat FormatForDepth(int depth) {
    PixelFormat f;
    auto channel = [](int width, int position, uint8_t& down, uint8_t& shift, uint32_t& mask) {
        down = static_cast<uint8_t>(8 - width);
        shift = static_cast<uint8_t>(position);
        mask = ((1u << width) - 1u) << position;
    };
    switch (depth) {
        case 32:
        case 24:
            channel(8, 16, f.red_down, f.red_shift, f.red_mask);
            channel(8, 8, f.green_down, f.green_shift, f.green_mask);
            channel(8, 0, f.blue_down, f.blue_shift, f.blue_mask);
            break;
        case 16:
            channel(5, 11, f.red_down, f.red_shift, f.red_mask);
            channel(6, 5, f.green_down, f.green_shift, f.green_mask);
            channel(5, 0, f.blue_down, f.blue_shift, f.blue_mask);
            break;
        case 15:
            channel(5, 10, f.red_down, f.red_shift, f.red_mask);
            channel(5, 5, f.green_down, f.green_shift, f.green_mask);
            channel(5, 0, f.blue_down, f.blue_shift, f.blue_mask);
            break;
        default: f.indexed = 256; break;
    }
    return f;
}

QImage::Format ImageFormatForDepth(int depth) {
    switch (depth) {
        case 32: return QImage::Format_RGB32;
        case 24: return QImage::Format_BGR888;
        case 16: return QImage::Format_RGB16;
        case 15: return QImage::Format_RGB555;
        default: return QImage::Format_Indexed8;
    }
}

// Bits per pixel of the pictures the Canvas draws for a screen of this
// depth.  X servers report 24 for screens that keep 32 bits per pixel, and
// deep-colour screens more than 24; both get 32-bit pictures.
int PictureDepth(int screenDepth) {
    if (screenDepth >= 24) return 32;
    if (screenDepth == 16 || screenDepth == 15) return screenDepth;
    return 8;
}

// Screen readers meet a pane as a picture one works in (a canvas), not as
// an anonymous panel.
QAccessibleInterface* PaneAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("PaneWidget") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Canvas);
}

unsigned Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MouseFlag::Left;
    if (buttons & Qt::RightButton) flags |= MouseFlag::Right;
    if (mods & Qt::ShiftModifier) flags |= MouseFlag::Shift;
    if (mods & Qt::ControlModifier) flags |= MouseFlag::Ctrl;
    return flags;
}

}  // namespace

PaneWidget::PaneWidget(ViewKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    const bool perspective = PaneKindOf(kind).IsPerspective();
    setCursor(perspective ? Qt::ArrowCursor : Qt::CrossCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(perspective ? kPerspectiveBackground : kOrthographicBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    // Every paint covers the whole pane with the view's picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click makes a pane the active one, and so do F6 and Shift+F6; Tab
    // does not wander between the panes, which would change the pane the
    // keys go to without anything on the screen telling so.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setMinimumSize(kPaneMinimumSize, kPaneMinimumSize);
    resize(kPaneInitialWidth, kPaneInitialHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    depth_ = PictureDepth(screen ? screen->depth() : 32);
    static const bool factoryInstalled = (QAccessible::installFactory(PaneAccessible), true);
    (void)factoryInstalled;
    setAccessibleName(QString::fromLatin1(PaneKindOf(kind).label));
    setAccessibleDescription(QStringLiteral("view pane"));
    EnsurePicture();
}

void PaneWidget::SetActiveForReaders(bool active) {
    const QString description = active ? QStringLiteral("active view pane") : QStringLiteral("view pane");
    if (accessibleDescription() == description) return;
    setAccessibleDescription(description);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

PaneWidget::~PaneWidget() {
    if (view_) view_->SetPaintTarget(nullptr);
}

QSize PaneWidget::sizeHint() const { return QSize(kPaneInitialWidth, kPaneInitialHeight); }
QSize PaneWidget::minimumSizeHint() const { return QSize(kPaneMinimumSize, kPaneMinimumSize); }

void PaneWidget::SetView(Pane* view) {
    view_ = view;
    if (view_) {
        view_->SetPaintTarget(&canvas_);
        view_->OnSize(picture_.width(), picture_.height());
    }
    Invalidate(true);
}

void PaneWidget::EnsurePicture() {
    // The view draws at the pane's logical size whatever the screen's
    // density, so its grid, labels and marks keep their size next to the
    // menus' text; paintEvent scales the picture up.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (!picture_.isNull() && picture_.width() == w && picture_.height() == h) return;
    // A flat pane keeps the model point at its middle where it was.
    if (view_ && !picture_.isNull()) view_->Resized(picture_.width(), picture_.height(), w, h);
    picture_ = QImage(w, h, ImageFormatForDepth(depth_));
    // An 8-bit picture's pixels index the palette of the pane's session.
    const PaletteEntry* palette = view_ ? view_->ScreenPalette() : StandardPalette;
    if (depth_ == 8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) table.push_back(qRgb(palette[i].red, palette[i].green, palette[i].blue));
        picture_.setColorTable(table);
    }
    canvas_.Attach(picture_.bits(), w, h, static_cast<int>(picture_.bytesPerLine()), depth_ == 15 ? 16 : depth_,
                   FormatForDepth(depth_));
    canvas_.SetPalette(palette);
    if (view_) {
        view_->SetPaintTarget(&canvas_);
        view_->OnSize(w, h);
    }
    dirty_ = true;
}

void PaneWidget::DrawIfNeeded() {
    EnsurePicture();
    if (dirty_ && view_) DrawNow();
}

void PaneWidget::DrawAtOnce(std::span<PaneWidget* const> panes) {
    // The pictures are made and sized here, on the thread that owns the
    // widgets; the drawing itself touches only each pane's own picture.
    std::vector<std::function<void()>> jobs;
    for (PaneWidget* pane : panes) {
        if (!pane || !pane->isVisible()) continue;
        pane->EnsurePicture();
        if (pane->dirty_ && pane->view_) jobs.emplace_back([pane] { pane->DrawNow(); });
    }
    RunAtOnce(jobs, jobs.size() > 1 ? PaneThreads() : 1);
}

void PaneWidget::DrawNow() {
    dirty_ = false;
    // A paint that runs out of memory leaves no paint under way and the pane
    // to be drawn again.
    struct Painting {
        PaneWidget& pane;
        bool finished = false;
        explicit Painting(PaneWidget& p) : pane(p) { pane.painting_ = true; }
        ~Painting() {
            pane.painting_ = false;
            if (!finished) pane.dirty_ = true;
        }
    } painting(*this);
    canvas_.SetClipBox({0, 0, picture_.width(), picture_.height()});
    // Where the display surface is copied over the whole pane, a background
    // filled first would never be seen.
    if (!view_->SurfaceCovers(picture_.width(), picture_.height()))
        canvas_.FillRect({0, 0, picture_.width(), picture_.height()}, view_->BackgroundBrush());
    view_->Draw(canvas_);
    painting.finished = true;
}

const QImage& PaneWidget::Picture() {
    DrawIfNeeded();
    return picture_;
}

void PaneWidget::paintEvent(QPaintEvent*) {
    RunFromQtQuietly([&] {
        if (!group_.empty()) DrawAtOnce(group_);
        DrawIfNeeded();
        QPainter painter(this);
        const QRectF target(0, 0, picture_.width(), picture_.height());
        const qreal ratio = devicePixelRatioF();
        const int whole = std::max(1, static_cast<int>(std::lround(ratio)));
        if (ratio == whole) {
            // Each pane pixel becomes a whole block of screen pixels.
            painter.drawImage(target, picture_);
            return;
        }
        // A fractional ratio: blocks of the nearest whole ratio, smoothed the
        // rest of the way, so that lines stay even instead of some doubling.
        const QImage blocks = picture_.scaled(picture_.width() * whole, picture_.height() * whole, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, blocks);
    });
}

void PaneWidget::resizeEvent(QResizeEvent* event) {
    RunFromQtQuietly([&] {
        QWidget::resizeEvent(event);
        EnsurePicture();
        update();
    });
}

// ---- PaneHost ---------------------------------------------------------------

void PaneWidget::Invalidate(bool /*erase*/) {
    // The view draws every pixel of the pane on each paint, starting from the
    // background, so a paint without erasing looks the same and never keeps
    // lines of an earlier picture.
    dirty_ = true;
    update();
}

void PaneWidget::CaptureMouse() {
    captured_ = true;
    if (isVisible()) grabMouse();
}

void PaneWidget::ReleaseMouse() {
    if (captured_ && QWidget::mouseGrabber() == this) releaseMouse();
    captured_ = false;
}

int PaneWidget::ClientWidth() const { return picture_.width(); }
int PaneWidget::ClientHeight() const { return picture_.height(); }
int PaneWidget::ScreenBitsPerPixel() const { return depth_; }

void PaneWidget::SetStatusText(const std::string& text) { emit StatusText(QString::fromStdString(text)); }

void PaneWidget::ShowSurface(const SurfaceImage& image) {
    // During a paint the view has already put the surface into the picture.
    if (painting_) return;
    // A surface presented between paints is copied in when it has the
    // picture's layout; otherwise the pane is drawn again.
    if (image.bits && image.bitsPerPixel == picture_.depth() && image.width == picture_.width() &&
        image.height == picture_.height() && depth_ != 8) {
        const size_t row = static_cast<size_t>(image.width) * (image.bitsPerPixel / 8);
        for (int y = 0; y < image.height; ++y)
            std::memcpy(picture_.scanLine(y), image.bits + static_cast<size_t>(y) * image.pitch, row);
        update();
        return;
    }
    Invalidate(false);
}

// ---- mouse -------------------------------------------------------------------

QPoint PaneWidget::ToPane(const QPointF& position) const {
    // Logical positions are the picture's pixels at every ratio.
    return QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
}

void PaneWidget::AfterInput() {
    // The lasso is drawn into the picture between paints; show it.
    update();
    emit InputHandled();
}

void PaneWidget::mousePressEvent(QMouseEvent* event) {
    RunFromQt([&] {
        if (!view_) return;
        const QPoint p = ToPane(event->position());
        const unsigned flags = Flags(event->buttons(), event->modifiers());
        if (event->button() == Qt::LeftButton) view_->OnLButtonDown(p.x(), p.y(), flags);
        else if (event->button() == Qt::RightButton) view_->OnRButtonDown(p.x(), p.y(), flags);
        else return;
        AfterInput();
    });
}

void PaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    RunFromQt([&] {
        if (!view_) return;
        const QPoint p = ToPane(event->position());
        const unsigned flags = Flags(event->buttons(), event->modifiers());
        if (event->button() == Qt::LeftButton) view_->OnLButtonUp(p.x(), p.y(), flags);
        else if (event->button() == Qt::RightButton) view_->OnRButtonUp(p.x(), p.y(), flags);
        else return;
        AfterInput();
    });
}

void PaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    RunFromQt([&] {
        if (!view_) return;
        // Only the left double-click means something to a pane; the second
        // press of a right double-click is dropped, as the window system
        // replaces it with a message the pane does not handle.
        if (event->button() != Qt::LeftButton) return;
        const QPoint p = ToPane(event->position());
        view_->OnLButtonDblClk(p.x(), p.y(), Flags(event->buttons(), event->modifiers()));
        AfterInput();
    });
}

void PaneWidget::mouseMoveEvent(QMouseEvent* event) {
    RunFromQt([&] {
        if (!view_) return;
        const QPoint p = ToPane(event->position());
        view_->OnMouseMove(p.x(), p.y(), Flags(event->buttons(), event->modifiers()));
        // A drag shows its value as it goes.
        if (view_->DragInProgress()) emit StatusText(QString::fromStdString(view_->DragValueText()));
        update();
    });
}

void PaneWidget::wheelEvent(QWheelEvent* event) {
    RunFromQt([&] {
        if (!view_) return;
        // A sideways scroll is no wheel turn for the pane.
        const int delta = event->angleDelta().y();
        if (delta == 0) return;
        wheelRest_ += delta;
        const QPoint p = ToPane(event->position());
        const unsigned flags = Flags(event->buttons(), event->modifiers());
        while (wheelRest_ >= kWheelNotch || wheelRest_ <= -kWheelNotch) {
            const int notch = wheelRest_ > 0 ? kWheelNotch : -kWheelNotch;
            wheelRest_ -= notch;
            view_->OnMouseWheel(notch, p.x(), p.y(), flags);
        }
        event->accept();
        AfterInput();
    });
}

void PaneWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit Activated(this);
}
