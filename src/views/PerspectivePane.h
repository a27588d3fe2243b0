#pragma once
#include <memory>
#include <vector>

#include "math/Camera.h"
#include "math/Matrix.h"
#include "views/ModelView.h"

class PanePicture;
class Renderer;
class VideoMemory;

// The pane that shows the model through a camera: the orbited model seen
// from in front, drawn as a wireframe over the ground grid, as a sketch or
// rendered onto a display surface by the renderer.  The wheel moves the
// camera and the right button orbits the model: freely, or as a turntable
// about the model's up axis when the session's view settings ask for it.
//
// In the filled modes Draw leaves the display surface in the Canvas it is
// given, and also hands it to PaneHost::ShowSurface (a host that shows the
// Canvas's buffer need not copy it again).
class PerspectivePane final : public ModelView {
public:
    // Camera distances the wheel and the camera dialog keep within, so that
    // the camera never reaches the origin or runs off to infinity.
    static constexpr double kMinCameraDistance = 1e-3;
    static constexpr double kMaxCameraDistance = 1e7;

    // The session and the document must outlive the pane; `kind` must be a
    // perspective kind.  The first perspective pane of a session is the one
    // its camera commands reach.
    PerspectivePane(EditorSession& session, QuarnDoc& doc, ViewKind kind = ViewKind::Perspective,
                    PaneHost* host = nullptr);
    ~PerspectivePane() override;

    // After the window exists: makes the display surface, hands it the
    // palette and makes the renderer.  Answers 1.
    int OnCreate() override;
    // Keeps the size, the projection constants and the display surface's size.
    void OnSize(int width, int height) override;
    void DrawPicture(PanePicture& picture) override;
    ColorRef BackgroundBrush() const override;
    bool SurfaceCovers(int width, int height) const override;
    void OnMouseWheel(int delta, int x, int y, unsigned flags) override;
    bool ModelToPixel(const Point& p, PixelPoint& out) const override;
    using ModelView::ModelToPixel;
    PerspectivePane* AsPerspective() override { return this; }
    const PerspectivePane* AsPerspective() const override { return this; }

    // A picture the display surface is made in, from the next OnSize on,
    // when the screen is 32 bits deep and the picture has the pane's size: a
    // paint into that picture then draws straight into it, with no surface
    // of its own to fill and copy.  The picture must keep its size and
    // outlive the pane (or be taken back with none).
    void SetSurfacePicture(PanePicture* picture) { surfacePicture_ = picture; }

    // The two halves of the perspective mapping.
    Point ToCamera(const Point& p) const;
    bool ProjectCamera(const Point& q, ScreenPoint& out) const;

    // ---- camera -------------------------------------------------------------
    const Camera* GetCamera() const { return camera_.get(); }
    const Matrix& Orbit() const { return orbit_; }
    void SetOrbit(const Matrix& m) { orbit_ = m; }
    // Camera Reset: the orbit as it started, and the camera looking at the
    // origin again at the distance it had, as before any Frame All.
    void ResetOrbit();
    // The camera's distance from the point it looks at.
    double CameraDistance() const;
    // Moves the camera to (0, -distance, 0), within the limits above; once
    // framed, to that distance in front of the orbited look-at point.
    void SetCameraDistance(double distance);
    // Framing: the camera looks at a model point from `distance` in front of
    // it, and keeps looking at it while the model is orbited (Framing.cpp).
    void LookAt(const Point& target, double distance);
    bool LooksAtPoint() const { return lookingAt_; }
    const Point& LookAtPoint() const { return lookAt_; }
    double FieldOfView() const { return fieldOfView_; }
    // Stores the factor and recomputes the projection constants.
    void SetFieldOfView(double fov);
    // The display surface's background (0x00BBGGRR).
    ColorRef BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(ColorRef color);
    VideoMemory* Video() const { return video_.get(); }
    Renderer* GetRenderer() const { return renderer_.get(); }
    double ProjectionScale() const { return projectionScale_; }
    double CenterX() const { return centerX_; }
    double CenterY() const { return centerY_; }

protected:
    void DrawModel(Canvas& dc) override;
    void ProjectVertices(const VertexSet& verts, int count, std::vector<PixelPoint>& points,
                         std::vector<uint8_t>& onScreen) const override;
    void RightDrag(PixelPoint p) override;

private:
    void RecomputeProjection();
    void KeepCameraOut();
    // The filled modes (DrawPerspective.cpp).
    void DrawSketch(Canvas& dc);
    void DrawRendered(Canvas& dc);
    // The ground grid and axes (GroundGrid.cpp), when switched on: onto the
    // pane's Canvas, or onto the display surface before the polys.
    void DrawGroundGrid(Canvas& dc);
    void DrawGroundGridOnSurface();
    void DrawGroundLine(Canvas& dc, const Point& a, const Point& b);
    // Fills sortOrder_ with the poly slots from far to near.
    void SortPolys();
    void CopySurface(Canvas& dc) const;

    PanePicture* paintPicture_ = nullptr;    // the picture of the paint under way
    PanePicture* surfacePicture_ = nullptr;  // see SetSurfacePicture
    ColorRef backgroundColor_ = Rgb(20, 20, 150);
    std::unique_ptr<VideoMemory> video_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Camera> camera_;
    int bitsPerPixel_ = 0;
    double fieldOfView_ = 1.7;
    double projectionScale_ = 0, centerX_ = 0, centerY_ = 0;
    Matrix orbit_;
    Point lookAt_;
    bool lookingAt_ = false;
    // Per-paint scratch, allocated once.
    std::vector<int32_t> sortOrder_;
};
