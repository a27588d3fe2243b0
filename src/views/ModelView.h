#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/QuarnDoc.h"
#include "math/Camera.h"
#include "math/Matrix.h"
#include "math/Point.h"
#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "views/Grid.h"
#include "views/PaneKind.h"
#include "views/ViewSettings.h"
#include "views/ViewTypes.h"

class PanePicture;
struct ReferenceImage;
struct EditorSession;
struct OrthoProjection;
class Renderer;
class VideoMemory;
struct Poly;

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

// The four directions of the nudge keys.
enum class NudgeDirection { Right, Left, Up, Down };

// One pane of the main window: a view of the whole Model of the document
// through one ViewKind.  It knows its window only through a PaneHost, and
// shares the selection and the view settings of its editor session.
//
// Painting: the host calls OnDraw with a Canvas on the pane's picture after
// filling it with BackgroundBrush() (PaintPane in PanePicture.h does both).
// OnDraw always leaves the complete picture in that Canvas; in the filled
// perspective modes this includes the display surface, which is also handed
// to PaneHost::ShowSurface (a host that shows the Canvas's buffer need not
// copy it again).
//
// The lasso is drawn straight onto the pane while the mouse moves, through
// the Canvas given with SetPaintTarget (the buffer the host shows), without a
// repaint; a host should show its buffer again after every mouse message.
// A repaint during the lasso draws it again.
class ModelView : public DocumentView {
public:
    // Camera distances the wheel and the camera dialog keep within, so that
    // the camera never reaches the origin or runs off to infinity.
    static constexpr double kMinCameraDistance = 1e-3;
    static constexpr double kMaxCameraDistance = 1e7;

    // The session and the document must outlive the view.
    ModelView(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host = nullptr);
    ~ModelView() override;
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    // ---- window life ------------------------------------------------------
    // After the window exists: the perspective pane makes its display
    // surface, hands it the palette and makes its renderer.  Answers 1.
    int OnCreate();
    // A new client size (the perspective pane keeps it, the others ignore it).
    void OnSize(int width, int height);
    // The whole pane, drawn from the model and the settings.
    void OnDraw(Canvas& dc);
    // The document changed elsewhere: redraw completely.
    void OnDocumentUpdate(DocumentView* sender) override;
    // The Canvas on the buffer the host shows, for drawing between paints
    // (the lasso).  None: such drawing is skipped.
    void SetPaintTarget(Canvas* dc) { paintTarget_ = dc; }
    // The picture being painted, when the paint goes through PaintPane: the
    // display surface is then copied into it row by row.
    void SetPaintPicture(PanePicture* picture) { paintPicture_ = picture; }
    // A picture the perspective pane's display surface is made in, from the
    // next OnSize on, when the screen is 32 bits deep and the picture has
    // the pane's size: a paint into that picture then draws straight into
    // it, with no surface of its own to fill and copy.  The picture must
    // keep its size and outlive the view (or be taken back with none).
    void SetSurfacePicture(PanePicture* picture) { surfacePicture_ = picture; }
    // Whether OnDraw will copy a display surface over the whole of a picture
    // this size (the filled perspective modes with a surface at least that
    // large), so that a background filled first would only be overwritten.
    bool SurfaceCovers(int width, int height) const;

    // ---- mouse (pane pixels, MouseFlag bits) ---------------------------
    void OnLButtonDown(int x, int y, unsigned flags);
    void OnLButtonUp(int x, int y, unsigned flags);
    void OnLButtonDblClk(int x, int y, unsigned flags);
    void OnRButtonDown(int x, int y, unsigned flags);
    void OnRButtonUp(int x, int y, unsigned flags);
    void OnMouseMove(int x, int y, unsigned flags);
    void OnMouseWheel(int delta, int x, int y, unsigned flags);

    // ---- keys and commands ------------------------------------------------
    // The arrow keys nudge (in DragVerts only), F2 / F3 / F4 and Shift+X, Y, Z
    // switch modes (with vertices selected).  Answers whether the key did
    // something; a refused key changes nothing.
    bool OnKeyDown(ViewKey key, unsigned mods);
    // One nudge of the listed vertices by a pixel (ten with `tenfold`).
    void Nudge(NudgeDirection direction, bool tenfold);
    // The Drag Verts command: leaving DragVerts takes the deferred "Nudge"
    // undo step when nudged is set; otherwise enters DragVerts.
    void DragVertsCommand();
    // Scale Verts, Rotate Selection, Scale X/Y/Z: back to Select when the
    // pane is in `mode`, else into it.
    void ToggleEditMode(EditMode mode);
    void ZoomIn();
    void ZoomOut();
    void ZoomNormal();
    void CenterView();

    // ---- projection ---------------------------------------------------------
    // Pane pixel of a model point.  The second form answers false for a
    // point at or behind the perspective camera, which has no pixel (the
    // first then answers (0, 0)).
    PixelPoint ModelToPixel(const Point& p) const;
    bool ModelToPixel(const Point& p, PixelPoint& out) const;
    // Model coordinates shown in the status bar for a pane pixel.
    void PixelToModel(int x, int y, int& X, int& Y) const;
    Point PixelDeltaToModel(int dx, int dy) const;
    // The two halves of the perspective mapping.
    Point ToCamera(const Point& p) const;
    bool ProjectCamera(const Point& q, ScreenPoint& out) const;
    // The orthographic mapping as it stands now (the pane's kind, origin and the zoom).
    OrthoProjection Ortho() const;
    // A copy of `source` as the model copies polys, with its corners and
    // texture coordinates in reverse order.
    virtual void CopyPolyReversed(Poly& destination, const Poly& source) const;

    // ---- state --------------------------------------------------------------
    QuarnDoc& Document() { return doc_; }
    EditorSession& Session() const { return session_; }
    PaneHost* Host() const { return host_; }
    void SetHost(PaneHost* host) { host_ = host; }
    ViewKind Kind() const { return kind_; }
    // What the pane's kind shows and how (its row of the pane-kind table).
    const PaneKind& KindRow() const { return kindRow_; }
    bool IsPerspective() const { return kindRow_.IsPerspective(); }
    EditMode GetEditMode() const { return editMode_; }
    void SetEditMode(EditMode mode) { editMode_ = mode; }
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Grid& GetGrid() { return grid_; }
    const Grid& GetGrid() const { return grid_; }
    PixelPoint Origin() const { return origin_; }
    void SetOrigin(int x, int y);
    PixelPoint Anchor() const { return anchor_; }
    const Point& Pivot() const { return pivot_; }
    PixelPoint LastPointer() const { return lastPointer_; }
    bool HasCapture() const { return captured_; }
    const Matrix& Orbit() const { return orbit_; }
    void SetOrbit(const Matrix& m) { orbit_ = m; }
    // Camera Reset: the orbit as it started, and the camera looking at the
    // origin again at the distance it had, as before any Frame All.
    void ResetOrbit() {
        const double distance = CameraDistance();
        orbit_.Identity();
        if (!lookingAt_) return;
        lookingAt_ = false;
        SetCameraDistance(distance);
    }
    const Matrix& Rotation() const { return rotation_; }
    // The last text this pane put in the status bar.
    const std::string& StatusText() const { return status_; }
    // Whether OnDraw names the pane in its corner (the panes do; pictures
    // made for their own sake need not).
    bool LabelShown() const { return labelShown_; }
    void SetLabelShown(bool shown) { labelShown_ = shown; }
    // The window's background brush: light grey, or dark blue for the perspective pane.
    ColorRef BackgroundBrush() const;

    // Perspective pane only (none or defaults elsewhere).
    const Camera* GetCamera() const { return camera_.get(); }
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
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    double ProjectionScale() const { return projectionScale_; }
    double CenterX() const { return centerX_; }
    double CenterY() const { return centerY_; }

    // The picture drawn behind a flat pane (ReferenceImage.h), or none.
    void SetReference(std::shared_ptr<const ReferenceImage> reference) { reference_ = std::move(reference); }
    const std::shared_ptr<const ReferenceImage>& Reference() const { return reference_; }

    // ---- drags (DragCancel.cpp) ---------------------------------------------
    // A left-button drag of a drag mode is under way.
    bool DragInProgress() const;
    // Puts the dragged vertices back exactly where the press found them,
    // ends the drag and the mode as a release would, and takes no undo step.
    void CancelDrag();
    // The drag's value for the status bar: the offset in model units, the
    // scale factor or the angle in degrees; "" when no drag is under way.
    std::string DragValueText() const;

    // Repaint this pane; tell the other panes of the document.
    void Invalidate(bool erase);
    void UpdateOtherViews() { doc_.UpdateAllViews(this); }

private:
    // ---- drawing (Drawing.cpp, DrawPerspective.cpp) ------------------------
    void PrepareGrid();
    void DrawWire(Canvas& dc);
    void DrawNormals(Canvas& dc);
    void DrawSketch(Canvas& dc);
    void DrawRendered(Canvas& dc);
    void DrawLabel(Canvas& dc) const;
    // The ground grid and axes (GroundGrid.cpp), when switched on: onto the
    // pane's Canvas, or onto the display surface before the polys.
    void DrawGroundGrid(Canvas& dc);
    void DrawGroundGridOnSurface();
    void DrawGroundLine(Canvas& dc, const Point& a, const Point& b);
    void KeepCameraOut();
    // Fills sortOrder_ with the poly slots from far to near.
    void SortPolys();
    void CopySurface(Canvas& dc) const;
    // ---- interaction (Interaction.cpp) -----------------------------------
    void BeginCapture();
    void EndCapture();
    void StartTransform(PixelPoint p);
    void DragTransform(PixelPoint p, unsigned flags);
    // Remembers the marked vertices' places at the press that starts a drag.
    void RecordDragStart(PixelPoint p);
    // The rotation of a drag about the pane's axis by `degrees` in all.
    void SetDragRotation(double degrees);
    bool CommitMarked(int n, const std::vector<Point>& moved);
    void SetStatus(const std::string& text);
    void RecomputeProjection();

    EditorSession& session_;
    QuarnDoc& doc_;
    PaneHost* host_;
    EditMode editMode_ = EditMode::Select;
    RenderMode renderMode_ = RenderMode::Wireframe;
    ViewKind kind_;
    const PaneKind& kindRow_;
    Grid grid_;
    Point pivot_;
    PixelPoint origin_{250, 160};
    PixelPoint anchor_{0, 0};
    bool captured_ = false;  // holds the capture drawing context
    bool labelShown_ = true;
    Canvas* paintTarget_ = nullptr;
    PanePicture* paintPicture_ = nullptr;
    PanePicture* surfacePicture_ = nullptr;
    Pen whitePen_ = Pen::Solid(Rgb(255, 255, 255));
    Pen yellowPen_ = Pen::Solid(Rgb(255, 255, 128));
    Pen greenPen_ = Pen::Solid(Rgb(128, 255, 128));
    Pen blueGreyPen_ = Pen::Solid(Rgb(100, 100, 200));
    Pen blackPen_ = Pen::Solid(Rgb(0, 0, 0));
    Brush whiteBrush_ = Brush::Solid(Rgb(255, 255, 255));
    Brush yellowBrush_ = Brush::Solid(Rgb(255, 255, 128));
    PixelPoint lastPointer_{0, 0};
    ColorRef backgroundColor_ = Rgb(20, 20, 150);
    std::unique_ptr<VideoMemory> video_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Camera> camera_;
    int clientWidth_ = 0, clientHeight_ = 0;
    int bitsPerPixel_ = 0;
    double fieldOfView_ = 1.7;
    double projectionScale_ = 0, centerX_ = 0, centerY_ = 0;
    Matrix orbit_;
    Matrix rotation_;
    std::string status_;
    Point lookAt_;
    bool lookingAt_ = false;
    std::shared_ptr<const ReferenceImage> reference_;

    // What a drag started from, so that it can be cancelled and its value shown.
    struct DragStart {
        bool active = false;
        PixelPoint press{0, 0};           // the snapped press
        std::vector<int32_t> vertices;    // the vertices marked at the press
        std::vector<Point> locations;     // and where they were
        double angle = 0;                 // degrees turned so far (rotate)
        double unsnappedAngle = 0;        // the same before the 15-degree snap
        float factor = 1.0f;              // the scale factor (scale modes)
    } drag_;

    // Offsets of the marked vertices from the pivot during a scale or rotate
    // drag; kept apart from the vertex normals so those stay valid.
    std::vector<Point> offsets_;
    // The marked vertices' new locations on a drag move, kept between moves
    // so that a move at capacity does not allocate.
    std::vector<Point> moved_;
    // Per-paint scratch of the perspective pane, allocated once.
    std::vector<int32_t> sortOrder_;
    std::vector<PixelPoint> points_;
    std::vector<uint8_t> projected_;
    // Bit sets, one bit per pane pixel, that let each mark pass draw a
    // pixel's square once.
    std::vector<uint32_t> markStamp_, yellowStamp_;
};
