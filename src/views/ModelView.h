#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/QuarnDoc.h"
#include "math/Matrix.h"
#include "math/Point.h"
#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "views/Grid.h"
#include "views/Pane.h"
#include "views/PaneKind.h"
#include "views/ViewSettings.h"
#include "views/ViewTypes.h"
#include "views/tools/DragVertsTool.h"

struct EditorSession;
struct OrthoProjection;
class Tool;
class ToolBox;
class ToolContext;
class FlatPane;
class PerspectivePane;
struct Poly;
struct VertexSet;

// The shared base of the panes that show the whole Model of the document
// through one kind of pane (a FlatPane or a PerspectivePane).  It shares the
// selection and the view settings of its editor session, and holds what
// every model pane does alike: the edit mode and its drags, the selection's
// marks and outlines, the status text and the pixel grid that drags snap
// to.  What differs per kind of projection is left to the two subclasses.
//
// The lasso is drawn straight onto the pane while the mouse moves, through
// the Canvas given with SetPaintTarget (the buffer the host shows), without a
// repaint; a host should show its buffer again after every mouse message.
// A repaint during the lasso draws it again.
class ModelView : public Pane, public DocumentView {
public:
    ~ModelView() override;
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    // ---- window life ------------------------------------------------------
    int OnCreate() override { return 1; }
    // A new client size, kept.
    void OnSize(int width, int height) override;
    // The whole pane, drawn from the model and the settings.
    void Draw(Canvas& dc) override;
    // The document changed elsewhere: redraw completely.
    void OnDocumentUpdate(DocumentView* sender) override;
    void SetPaintTarget(Canvas* dc) override { paintTarget_ = dc; }
    void Resized(int oldWidth, int oldHeight, int newWidth, int newHeight) override;
    const PaletteEntry* ScreenPalette() const override;

    // ---- mouse (pane pixels, MouseFlag bits) ---------------------------
    void OnLButtonDown(int x, int y, unsigned flags) override;
    void OnLButtonUp(int x, int y, unsigned flags) override;
    void OnLButtonDblClk(int x, int y, unsigned flags) override;
    void OnRButtonDown(int x, int y, unsigned flags) override;
    void OnRButtonUp(int x, int y, unsigned flags) override;
    void OnMouseMove(int x, int y, unsigned flags) override;

    // ---- keys and commands ------------------------------------------------
    // The arrow keys nudge (in DragVerts only), F2 / F3 / F4 and Shift+X, Y, Z
    // switch modes (with vertices selected).  Answers whether the key did
    // something; a refused key changes nothing.
    bool OnKeyDown(ViewKey key, unsigned mods) override;
    // One nudge of the listed vertices by a pixel (ten with `tenfold`).
    void Nudge(NudgeDirection direction, bool tenfold);
    // The Drag Verts command: leaving DragVerts takes the deferred "Nudge"
    // undo step when nudged is set; otherwise enters DragVerts.  With the
    // one-drag modes of the view settings it only enters.
    void DragVertsCommand();
    // Scale Verts, Rotate Selection, Scale X/Y/Z: back to Select when the
    // pane is in `mode`, else into it; with the one-drag modes only into it.
    void ToggleEditMode(EditMode mode);
    // Back to Select from any mode, as its key would leave it (Drag Verts
    // takes its "Nudge" step).
    void LeaveEditMode();
    void ZoomIn();
    void ZoomOut();
    void ZoomNormal();
    void CenterView();

    // ---- projection ---------------------------------------------------------
    // Pane pixel of a model point.  The second form answers false for a
    // point that has no pixel (at or behind the perspective camera; the
    // first then answers (0, 0)).
    PixelPoint ModelToPixel(const Point& p) const;
    virtual bool ModelToPixel(const Point& p, PixelPoint& out) const = 0;
    // Model coordinates shown in the status bar for a pane pixel.
    void PixelToModel(int x, int y, int& X, int& Y) const;
    // The model step of a mouse move along the pane's axes; none in a
    // perspective pane.
    Point PixelDeltaToModel(int dx, int dy) const;
    // The orthographic mapping as it stands now (the pane's kind, origin and the zoom).
    OrthoProjection Ortho() const;
    // A copy of `source` as the model copies polys, with its corners and
    // texture coordinates in reverse order.
    virtual void CopyPolyReversed(Poly& destination, const Poly& source) const;

    // ---- state --------------------------------------------------------------
    QuarnDoc& Document() { return doc_; }
    EditorSession& Session() const { return session_; }
    PaneHost* Host() const override { return host_; }
    void SetHost(PaneHost* host) override { host_ = host; }
    ViewKind Kind() const override { return kind_; }
    ModelView* AsModelView() override { return this; }
    const ModelView* AsModelView() const override { return this; }
    // The pane as the kind it is, or nullptr when it is the other kind.
    virtual FlatPane* AsFlat() { return nullptr; }
    virtual PerspectivePane* AsPerspective() { return nullptr; }
    virtual const PerspectivePane* AsPerspective() const { return nullptr; }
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
    // What the tool of the edit mode scales or turns about (its last press).
    Point Pivot() const;
    PixelPoint LastPointer() const { return lastPointer_; }
    bool HasCapture() const { return captured_; }
    // The last text this pane put in the status bar.
    const std::string& StatusText() const override { return status_; }
    // Whether Draw names the pane in its corner (the panes do; pictures
    // made for their own sake need not).
    bool LabelShown() const { return labelShown_; }
    void SetLabelShown(bool shown) { labelShown_ = shown; }
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }

    // ---- drags (the tool of the edit mode's) ------------------------------------
    // A left-button drag of a drag mode is under way.
    bool DragInProgress() const override;
    // Puts the dragged vertices back exactly where the press found them,
    // ends the drag and the mode as a release would, and takes no undo step.
    void CancelDrag() override;
    // The drag's value for the status bar: the offset in model units, the
    // scale factor or the angle in degrees; "" when no drag is under way.
    std::string DragValueText() const override;
    // A key of a value typed into the drag under way: edits the value and
    // shows it in the status bar, or, for Enter, ends the drag as its
    // release would.  Answers whether the drag took the key.
    bool TypeIntoDrag(const TypedKey& key);

    // Repaint this pane; tell the other panes of the document.
    void Invalidate(bool erase) override;
    void UpdateOtherViews() { doc_.UpdateAllViews(this); }

protected:
    // The session and the document must outlive the view.
    ModelView(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host);

    // ---- what the subclasses draw and do differently -------------------------
    // The model's own picture under the label and the lasso.
    virtual void DrawModel(Canvas& dc) = 0;
    // Every vertex in pixels, once per paint, and whether each has one.
    virtual void ProjectVertices(const VertexSet& verts, int count, std::vector<PixelPoint>& points,
                                 std::vector<uint8_t>& onScreen) const = 0;
    // A move with the right button held, from anchor_ to `p`.
    virtual void RightDrag(PixelPoint p) = 0;

    // ---- drawing shared by both (Drawing.cpp) ----------------------------
    // The vertices' marks, the polys' outlines and the normals.
    void DrawWire(Canvas& dc);
    void DrawNormals(Canvas& dc);
    // The selected edges, over whatever the pane drew.
    void DrawSelectedEdges(Canvas& dc);
    void DrawLabel(Canvas& dc) const;
    // The grid's settings as the view settings have them now.
    void PrepareGrid();
    void SetStatus(const std::string& text);

    EditorSession& session_;
    QuarnDoc& doc_;
    PaneHost* host_;
    EditMode editMode_ = EditMode::Select;
    RenderMode renderMode_ = RenderMode::Wireframe;
    ViewKind kind_;
    const PaneKind& kindRow_;
    // Both kinds snap drags to its steps and pan their origin with the
    // right button (the perspective pane shows neither).
    Grid grid_;
    PixelPoint origin_{250, 160};
    PixelPoint anchor_{0, 0};
    bool captured_ = false;  // holds the capture drawing context
    int clientWidth_ = 0, clientHeight_ = 0;

private:
    // ---- interaction (Interaction.cpp) -----------------------------------
    void BeginCapture();
    void EndCapture();
    // The tool of the edit mode, which the mouse messages go to.
    Tool& ActiveTool() const;

protected:
    bool labelShown_ = true;
    Canvas* paintTarget_ = nullptr;
    Pen whitePen_ = Pen::Solid(Rgb(255, 255, 255));
    Pen yellowPen_ = Pen::Solid(Rgb(255, 255, 128));
    Pen greenPen_ = Pen::Solid(Rgb(128, 255, 128));
    Pen blueGreyPen_ = Pen::Solid(Rgb(100, 100, 200));
    Pen blackPen_ = Pen::Solid(Rgb(0, 0, 0));
    Pen edgePen_ = Pen::Solid(Rgb(255, 140, 0));
    Brush whiteBrush_ = Brush::Solid(Rgb(255, 255, 255));
    Brush yellowBrush_ = Brush::Solid(Rgb(255, 255, 128));
    PixelPoint lastPointer_{0, 0};
    std::string status_;
    // Per-paint scratch, allocated once.
    std::vector<PixelPoint> points_;
    std::vector<uint8_t> projected_;
    // Bit sets, one bit per pane pixel, that let each mark pass draw a
    // pixel's square once.
    std::vector<uint32_t> markStamp_, yellowStamp_;

private:
    // ---- the tools (views/tools/) ------------------------------------------
    // The pane as its tools see it (Interaction.cpp), and the tools, one per
    // edit mode, each holding its own drag state.
    class ToolPort;
    std::unique_ptr<ToolPort> toolPort_;
    std::unique_ptr<ToolBox> tools_;
};
