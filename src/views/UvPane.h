#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "views/Pane.h"

class QuarnDoc;
struct EditorSession;

// The kind of the UV editor's pane, registered with the pane kinds the
// first time it is asked for: it shows the texture, not the model.
ViewKind UvEditorKind();

// The UV editor: the texture of the selected polys' slot (the first
// selected poly's) at its own pixels, with the selected polys' corners at
// their u, v drawn over it as a wireframe (and, with View > UV Stretch, each
// face filled translucent from blue for no stretch to red for much); the tiles round the unit square
// repeat the picture faded, as a texture that wraps shows it.  Polys whose
// layouts overlap are drawn in red.  The wheel zooms about the pointer and
// the right button pans, as in the flat panes; the arrow keys pan too.
class UvPane : public Pane {
public:
    UvPane(EditorSession& session, QuarnDoc& doc);

    int OnCreate() override { return 1; }
    void OnSize(int width, int height) override;
    void Draw(Canvas& dc) override;
    ColorRef BackgroundBrush() const override;
    bool SurfaceCovers(int width, int height) const override;
    void SetPaintTarget(Canvas* /*dc*/) override {}

    void OnLButtonDown(int, int, unsigned) override {}
    void OnLButtonUp(int, int, unsigned) override {}
    void OnLButtonDblClk(int, int, unsigned) override {}
    void OnRButtonDown(int x, int y, unsigned flags) override;
    void OnRButtonUp(int x, int y, unsigned flags) override;
    void OnMouseMove(int x, int y, unsigned flags) override;
    void OnMouseWheel(int delta, int x, int y, unsigned flags) override;
    bool OnKeyDown(ViewKey key, unsigned mods) override;

    const std::string& StatusText() const override { return status_; }
    void Resized(int oldWidth, int oldHeight, int newWidth, int newHeight) override;

    PaneHost* Host() const override { return host_; }
    void SetHost(PaneHost* host) override { host_ = host; }
    ViewKind Kind() const override { return UvEditorKind(); }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    void Invalidate(bool erase) override;

    // The pixel of a texture place, and back.
    double PixelX(double u) const { return originX_ + u * scale_; }
    double PixelY(double v) const { return originY_ + v * scale_; }
    double U(int x) const { return (x - originX_) / scale_; }
    double V(int y) const { return (y - originY_) / scale_; }
    // Pixels per texture unit (the unit square's side in pixels).
    double Scale() const { return scale_; }
    // The unit square fitted to the pane with a margin round it.
    void Fit();

private:
    void DrawTexture(Canvas& dc);
    void DrawWireframe(Canvas& dc);
    // With View > UV Stretch on, blends each selected face's stretch colour
    // (overlapping faces red) into the texture layer.
    void FillStretch(int w, int h, const std::vector<int32_t>& polys);
    void ZoomAbout(double factor, int x, int y);

    EditorSession& session_;
    QuarnDoc& doc_;
    PaneHost* host_ = nullptr;
    int width_ = 0, height_ = 0;
    double scale_ = 256.0;                  // set by Fit on the first size
    double originX_ = 0.0, originY_ = 0.0;  // the pixel of u, v = 0, 0
    bool fitted_ = false;
    bool panning_ = false;
    int anchorX_ = 0, anchorY_ = 0;
    std::vector<uint32_t> pixels_;  // the texture layer, drawn and then copied to the canvas
    std::string status_;
};
