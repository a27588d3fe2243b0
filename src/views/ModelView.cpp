#include "views/ModelView.h"

#include <algorithm>
#include <cmath>

#include "image/Color.h"
#include "model/Poly.h"
#include "render/SoftRenderer.h"
#include "render/VideoMemory.h"
#include "views/EditorSession.h"
#include "views/PanePicture.h"

namespace {

// Grid lines run over this square of model units, so that with steps that
// divide 2048 they pass through the origin.
constexpr int kGridExtent = 2048;
// Where the orthographic panes put the model origin until panned or centred.
constexpr PixelPoint kInitialOrigin{250, 160};
// The perspective camera starts this far in front of the model (model -y).
constexpr double kInitialCameraDistance = 512.0;
// The mouse wheel moves the perspective camera out or in by these factors.
constexpr double kWheelOut = 1.15;
constexpr double kWheelIn = 0.85;

}  // namespace

ModelView::ModelView(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host)
    : session_(session), doc_(doc), host_(host), kind_(kind), kindRow_(PaneKindOf(kind)) {
    const ViewSettings& s = session_.view;
    grid_.SetExtent(-kGridExtent, -kGridExtent, kGridExtent, kGridExtent);
    grid_.SetOrigin(kInitialOrigin.x, kInitialOrigin.y);
    grid_.SetStep(s.gridSize, 0);
    grid_.SetMajorEvery(64 / std::max(s.gridSize, 1), 0);
    grid_.SetScale(s.zoomPercent);
    grid_.horizontalLabel = AxisLabel(kindRow_, kindRow_.horizontal);
    grid_.verticalLabel = AxisLabel(kindRow_, kindRow_.vertical);

    if (kindRow_.IsPerspective()) {
        camera_ = std::make_unique<Camera>();
        camera_->MoveTo(0.0, -kInitialCameraDistance, 0.0);
        renderMode_ = RenderMode::Sketch;
        if (!session_.view.perspectiveView) session_.view.perspectiveView = this;
    }
    doc_.AddView(this);
}

ModelView::~ModelView() {
    doc_.RemoveView(this);
    if (captured_) EndCapture();
    camera_.reset();
    renderer_.reset();
    // The palette state must not keep telling a surface that is gone.
    PaletteState& palette = session_.palette;
    if (video_ && palette.video == video_.get()) palette.AttachVideo(nullptr);
    video_.reset();
    ViewSettings& s = session_.view;
    if (s.perspectiveView == this) s.perspectiveView = nullptr;
}

int ModelView::OnCreate() {
    if (!IsPerspective() || video_) return 1;
    video_ = std::make_unique<VideoMemory>(session_.palette, host_);
    video_->SetPalette(StandardPalette, 256);
    session_.palette.AttachVideo(video_.get());
    renderer_ = std::make_unique<SoftRenderer>(video_.get(), session_.palette);
    return 1;
}

void ModelView::RecomputeProjection() {
    projectionScale_ = ScreenScale(clientWidth_, clientHeight_, fieldOfView_);
    centerX_ = ScreenCenterX(clientWidth_);
    centerY_ = ScreenCenterY(clientHeight_);
}

void ModelView::OnSize(int width, int height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    // The orthographic panes keep their origin where it is.
    if (!IsPerspective()) return;
    RecomputeProjection();
    if (!video_) return;
    if (!bitsPerPixel_) bitsPerPixel_ = host_ ? host_->ScreenBitsPerPixel() : 32;
    PaletteState& palette = session_.palette;
    const PixelFormat before = palette.screen_format;
    PanePicture* picture = surfacePicture_;
    const bool onPicture = picture && bitsPerPixel_ == 32 && picture->Width() == clientWidth_ &&
                           picture->Height() == clientHeight_ &&
                           video_->SetModeOn(reinterpret_cast<uint8_t*>(picture->Pixels()), clientWidth_, clientHeight_,
                                             clientWidth_ * 4);
    if (!onPicture) video_->SetMode(clientWidth_, clientHeight_, bitsPerPixel_);
    // The shade table holds screen pixel values: when the surface changed
    // the screen's layout, it is rebuilt in the new one so that the renderer
    // never writes pixels of another layout.
    if (!(palette.screen_format == before)) palette.Reinstall();
    video_->SetBackground(RgbRed(backgroundColor_), RgbGreen(backgroundColor_), RgbBlue(backgroundColor_));
    renderer_->SetViewport(0, 0, clientWidth_, clientHeight_, 2.0);
}

void ModelView::OnDocumentUpdate(DocumentView* /*sender*/) { Invalidate(true); }

void ModelView::Invalidate(bool erase) {
    if (host_) host_->Invalidate(erase);
}

ColorRef ModelView::BackgroundBrush() const {
    return IsPerspective() ? Rgb(20, 20, 150) : Rgb(170, 170, 170);
}

void ModelView::SetOrigin(int x, int y) {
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
    const int w = host_ ? host_->ClientWidth() : clientWidth_;
    const int h = host_ ? host_->ClientHeight() : clientHeight_;
    SetOrigin(w / 2, h / 2);
    Invalidate(true);
}

void ModelView::OnMouseWheel(int delta, int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (!IsPerspective()) {
        if (delta < 0)
            ZoomOut();
        else
            ZoomIn();
        return;
    }
    SetCameraDistance(CameraDistance() * (delta < 0 ? kWheelOut : kWheelIn));
    Invalidate(renderMode_ == RenderMode::Wireframe);
}

// ---- camera -------------------------------------------------------------------

double ModelView::CameraDistance() const {
    if (!camera_) return 0.0;
    if (!lookingAt_) return camera_->position.Length();
    // The camera frame keeps model y and z swapped.
    const Point t = orbit_.TransformPoint(lookAt_);
    const Point4& p = camera_->position;
    return Point4(p.x - t.x, p.z - t.y, p.y - t.z, 1.0).Length();
}

void ModelView::SetCameraDistance(double distance) {
    if (!camera_) return;
    if (!(distance >= kMinCameraDistance)) distance = kMinCameraDistance;  // NaN too
    distance = std::min(distance, kMaxCameraDistance);
    if (!lookingAt_) {
        camera_->MoveTo(0.0, -distance, 0.0);
        return;
    }
    const Point t = orbit_.TransformPoint(lookAt_);
    camera_->MoveTo(t.x, t.y - distance, t.z);
}

void ModelView::SetFieldOfView(double fov) {
    // The camera dialog's slider gives 0.3 .. 3.0; a factor of 0 or less
    // has no picture.
    if (!(fov > 0.0)) return;
    fieldOfView_ = fov;
    RecomputeProjection();
}

void ModelView::SetBackgroundColor(ColorRef color) {
    backgroundColor_ = color & 0xFFFFFF;
    if (video_) video_->SetBackground(RgbRed(backgroundColor_), RgbGreen(backgroundColor_), RgbBlue(backgroundColor_));
}

// ---- polys --------------------------------------------------------------------

void ModelView::CopyPolyReversed(Poly& destination, const Poly& source) const {
    // Copied first and turned in place, so that a poly may be reversed onto itself.
    if (&destination != &source) destination.CopyFrom(source);
    const int n = std::clamp(destination.count, 0, kMaxPolyVerts);
    std::reverse(destination.verts, destination.verts + n);
    std::reverse(destination.u, destination.u + n);
    std::reverse(destination.v, destination.v + n);
}
