#include "views/PerspectivePane.h"

#include <algorithm>
#include <cmath>

#include "image/Color.h"
#include "render/SoftRenderer.h"
#include "render/VideoMemory.h"
#include "views/EditorSession.h"
#include "views/OrthoProjection.h"
#include "views/PanePicture.h"
#include "views/Turntable.h"

namespace {

// The camera starts this far in front of the model (model -y).
constexpr double kInitialCameraDistance = 512.0;
// The mouse wheel moves the camera out or in by these factors.
constexpr double kWheelOut = 1.15;
constexpr double kWheelIn = 0.85;

}  // namespace

PerspectivePane::PerspectivePane(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host)
    : ModelView(session, doc, kind, host) {
    camera_ = std::make_unique<Camera>();
    camera_->MoveTo(0.0, -kInitialCameraDistance, 0.0);
    renderMode_ = RenderMode::Sketch;
    if (!session_.view.perspectiveView) session_.view.perspectiveView = this;
}

PerspectivePane::~PerspectivePane() {
    camera_.reset();
    renderer_.reset();
    // The palette state must not keep telling a surface that is gone.
    PaletteState& palette = session_.palette;
    if (video_ && palette.video == video_.get()) palette.AttachVideo(nullptr);
    video_.reset();
    ViewSettings& s = session_.view;
    if (s.perspectiveView == this) s.perspectiveView = nullptr;
}

int PerspectivePane::OnCreate() {
    if (video_) return 1;
    video_ = std::make_unique<VideoMemory>(session_.palette, host_);
    video_->SetPalette(StandardPalette, 256);
    session_.palette.AttachVideo(video_.get());
    renderer_ = std::make_unique<SoftRenderer>(video_.get(), session_.palette);
    return 1;
}

void PerspectivePane::RecomputeProjection() {
    projectionScale_ = ScreenScale(clientWidth_, clientHeight_, fieldOfView_);
    centerX_ = ScreenCenterX(clientWidth_);
    centerY_ = ScreenCenterY(clientHeight_);
}

void PerspectivePane::OnSize(int width, int height) {
    ModelView::OnSize(width, height);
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

ColorRef PerspectivePane::BackgroundBrush() const { return Rgb(20, 20, 150); }

void PerspectivePane::DrawPicture(PanePicture& picture) {
    // The display surface is then copied into the picture row by row, or
    // not at all when it was made in the picture's own pixels.
    paintPicture_ = &picture;
    Draw(picture.GetCanvas());
    paintPicture_ = nullptr;
}

void PerspectivePane::RightDrag(PixelPoint p) {
    const double distance = CameraDistance();
    const ViewSettings& view = session_.view;
    if (view.turntableOrbit) {
        orbit_ = TurntableOrbit(TurnBy(TurntableOf(orbit_), p.x - anchor_.x, p.y - anchor_.y, view.orbitDegreesPerPixel));
    } else {
        // One degree per pixel: sideways turns about z, up and down about x.
        orbit_.RotateZ(p.x - anchor_.x);
        orbit_.RotateX(p.y - anchor_.y);
    }
    // A framed camera keeps looking at its point as the model turns.
    if (lookingAt_) SetCameraDistance(distance);
    anchor_ = p;
    Invalidate(renderMode_ == RenderMode::Wireframe);
}

void PerspectivePane::ResetOrbit() {
    const double distance = CameraDistance();
    orbit_.Identity();
    if (!lookingAt_) return;
    lookingAt_ = false;
    SetCameraDistance(distance);
}

void PerspectivePane::OnMouseWheel(int delta, int /*x*/, int /*y*/, unsigned /*flags*/) {
    SetCameraDistance(CameraDistance() * (delta < 0 ? kWheelOut : kWheelIn));
    Invalidate(renderMode_ == RenderMode::Wireframe);
}

// ---- camera -------------------------------------------------------------------

double PerspectivePane::CameraDistance() const {
    if (!camera_) return 0.0;
    if (!lookingAt_) return camera_->position.Length();
    // The camera frame keeps model y and z swapped.
    const Point t = orbit_.TransformPoint(lookAt_);
    const Point4& p = camera_->position;
    return Point4(p.x - t.x, p.z - t.y, p.y - t.z, 1.0).Length();
}

void PerspectivePane::SetCameraDistance(double distance) {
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

void PerspectivePane::SetFieldOfView(double fov) {
    // The camera dialog's slider gives 0.3 .. 3.0; a factor of 0 or less
    // has no picture.
    if (!(fov > 0.0)) return;
    fieldOfView_ = fov;
    RecomputeProjection();
}

void PerspectivePane::SetBackgroundColor(ColorRef color) {
    backgroundColor_ = color & 0xFFFFFF;
    if (video_) video_->SetBackground(RgbRed(backgroundColor_), RgbGreen(backgroundColor_), RgbBlue(backgroundColor_));
}


void PerspectivePane::KeepCameraOut() {
    // A framed camera stands where the framing put it, outside what it frames.
    if (!camera_ || lookingAt_) return;
    const double keepOut = doc_.model.Radius() * 1.1;
    if (CameraDistance() < keepOut) camera_->MoveTo(0.0, -keepOut, 0.0);
}

bool PerspectivePane::SurfaceCovers(int width, int height) const {
    if (!IsPerspective() || renderMode_ == RenderMode::Wireframe || !video_) return false;
    if (renderMode_ != RenderMode::Sketch && !renderer_) return false;
    const SurfaceImage image = video_->Image();
    const int bytes = image.bitsPerPixel / 8;
    return image.bits && image.pitch > 0 && bytes >= 1 && bytes <= 4 && image.width >= width && image.height >= height;
}

void PerspectivePane::CopySurface(Canvas& dc) const {
    if (!video_) return;
    const SurfaceImage image = video_->Image();
    if (!image.bits) return;
    if (paintPicture_ && &paintPicture_->GetCanvas() == &dc) {
        paintPicture_->CopySurface(image);
        return;
    }
    const int w = std::min(image.width, dc.Width());
    const int h = std::min(image.height, dc.Height());
    // A window buffer of the surface's own layout takes its rows as they are.
    if (dc.CopyPixels(image.bits, image.pitch, w, h, image.bitsPerPixel, image.format)) return;
    const int bytes = image.bitsPerPixel / 8;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.bits + static_cast<size_t>(y) * image.pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = row + static_cast<size_t>(x) * bytes;
            ColorRef c;
            if (bytes == 1) {
                const PaletteEntry e = image.palette && px[0] < image.paletteCount ? image.palette[px[0]]
                                                                                     : PaletteEntry{};
                c = Rgb(e.red, e.green, e.blue);
            } else {
                uint32_t v = 0;
                for (int k = 0; k < bytes; ++k) v |= static_cast<uint32_t>(px[k]) << (8 * k);
                c = PixelToColorRef(v, image.format);
            }
            dc.SetPixel(x, y, c);
        }
    }
}

void PerspectivePane::DrawModel(Canvas& dc) {
    KeepCameraOut();
    switch (renderMode_) {
        case RenderMode::Wireframe:
            DrawGroundGrid(dc);
            DrawWire(dc);
            break;
        case RenderMode::Sketch: DrawSketch(dc); break;
        case RenderMode::Solid:
        case RenderMode::Textured: DrawRendered(dc); break;
    }
}

void PerspectivePane::ProjectVertices(const VertexSet& verts, int count, std::vector<PixelPoint>& points,
                                      std::vector<uint8_t>& onScreen) const {
    // A vertex at or behind the camera has no pixel.
    points.resize(static_cast<size_t>(count));
    onScreen.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) onScreen[i] = PerspectivePane::ModelToPixel(verts.location[i], points[i]) ? 1 : 0;
}

bool PerspectivePane::ModelToPixel(const Point& p, PixelPoint& out) const {
    ScreenPoint sp;
    if (!ProjectCamera(ToCamera(p), sp)) return false;
    out.x = TruncatePixel(sp.x);
    out.y = TruncatePixel(sp.y);
    return true;
}

Point PerspectivePane::ToCamera(const Point& p) const {
    if (!camera_) return p;
    return ProjectToCamera(orbit_, *camera_, p);
}

bool PerspectivePane::ProjectCamera(const Point& q, ScreenPoint& out) const {
    return ScreenOfCamera(q, projectionScale_, centerX_, centerY_, clientHeight_, out);
}
