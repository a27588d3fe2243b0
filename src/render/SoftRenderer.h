#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "render/Renderer.h"

class Bitmap;
class Video;
struct PaletteState;

// The software rasteriser: scan-converts each polygon into horizontal spans,
// fills a span with texel or flat colour indices, lights them through a
// palette state's shade table and writes the pixels straight into the
// locked display surface (1, 2, 3 or 4 bytes per pixel), with a depth test
// against a buffer of doubles holding rhw (larger is nearer).
//
// Nothing is allocated per polygon: the span table and span buffer are
// sized by SetViewport.  Scanlines are restricted to the viewport's rows
// (and the surface's) and spans to its columns, with every interpolated
// value advanced to the first visible pixel, so that no polygon, however
// large or near the eye, writes outside them.
class SoftRenderer : public Renderer {
public:
    // `video` is not owned; it and `palette` (whose shade table must be in
    // the surface's pixel layout) must outlive the renderer.
    SoftRenderer(Video* video, const PaletteState& palette);
    ~SoftRenderer() override;
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    void SetViewport(int x, int y, int width, int height, double depthRange) override;
    bool HasDepthBuffer() const override { return zbuffer_ != nullptr; }
    void SetState(const RenderState& state) override { state_ = state; }
    bool BeginFrame() override;
    void SetVertices(Model* model) override { model_ = model; }
    int DrawPoly(const Poly& poly) override;
    void EndFrame() override;

    // ---- inspection ----------------------------------------------------
    const RenderState& State() const { return state_; }
    int ViewWidth() const { return viewWidth_; }
    int ViewHeight() const { return viewHeight_; }
    // The depth at (x, y) of the viewport (0 outside it or without a buffer).
    double Depth(int x, int y) const;
    bool InFrame() const { return pixels_ != nullptr; }

    // One scanline of the polygon being drawn.  After scan conversion x and
    // n describe only the visible columns and the values are those of the
    // first visible pixel.
    struct Span {
        int32_t x = 0, y = 0, n = 0;
        double rhw = 0, u = 0, v = 0, shade = 0;
        double drhw = 0, du = 0, dv = 0, dshade = 0;
        // The light level in 16.16 fixed point at the first visible pixel
        // and its step, as the smooth writers walk it.
        int64_t s = 0, ds = 0;
        // The left edge's column before the span is cut to the visible
        // columns (pinned to +-2^40): written by the left chain, read by the
        // right chain when it closes the span.
        int64_t left = 0;
    };

    enum class Writer { Flat, Smooth, Keyed, Additive };

private:
    void ClipToSurface();
    // `textured`: a layer reads the texture coordinates, which are then
    // interpolated too.
    int ScanConvert(const Poly& poly, int textureWidth, int textureHeight, bool textured);
    template <bool Textured>
    int ScanConvertAs(const Poly& poly, int textureWidth, int textureHeight);
    void DrawLayer(const Bitmap* texture, uint32_t flags, const Poly& poly, int spanCount, int pass);

    Video* video_;
    const PaletteState& palette_;
    Model* model_ = nullptr;
    RenderState state_;
    int viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
    struct FreeDeleter {
        void operator()(uint64_t* p) const;
    };
    // The depths as bits (see StoredDepth in the source), row by row.
    std::unique_ptr<uint64_t[], FreeDeleter> zbuffer_;
    // The rectangle of the depth buffer written since it was last cleared
    // (empty when top >= bottom): a frame clears only what the last one drew.
    int depthTop_ = 0, depthBottom_ = 0, depthLeft_ = 0, depthRight_ = 0;
    void ClearDepth();
    uint8_t* pixels_ = nullptr;
    int pitch_ = 0, pixelBytes_ = 0;
    // The rows and columns of the viewport that lie on the surface.
    int rowLo_ = 0, rowHi_ = 0, colLo_ = 0, colHi_ = 0;
    std::vector<Span> spans_;
    std::vector<uint8_t> spanBuffer_;
};
