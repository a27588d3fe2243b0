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
// Nothing is allocated per polygon: the span table, span buffer and depth
// buffer are sized by SetViewport.  None of them is written when it is made:
// a frame touches only the spans and the depth tiles its polygons reach, so
// that a large viewport costs memory only where it is drawn.  Scanlines are restricted to the viewport's rows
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
    bool HasDepthBuffer() const override { return depthBlock_ != nullptr; }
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
    // first visible pixel.  Left uninitialised when the table is made (the
    // left chain writes every field the right chain and the writers read),
    // so that its pages are touched only as far as spans are used.
    struct Span {
        int32_t x, y, n;
        double rhw, u, v, shade;
        double drhw, du, dv, dshade;
        // The light level in 16.16 fixed point at the first visible pixel
        // and its step, as the smooth writers walk it.
        int64_t s, ds;
        // The left edge's column before the span is cut to the visible
        // columns (pinned to +-2^40): written by the left chain, read by the
        // right chain when it closes the span.
        int64_t left;
    };

    enum class Writer { Flat, Smooth, Keyed, Additive };
    // A poly's two texture layers: the second is drawn over the first at the
    // same depth, so it also passes the depth test where the depths are equal.
    enum class Layer { Main, Second };

private:
    void ClipToSurface();
    // `textured`: a layer reads the texture coordinates, which are then
    // interpolated too.
    int ScanConvert(const Poly& poly, int textureWidth, int textureHeight, bool textured);
    template <bool Textured>
    int ScanConvertAs(const Poly& poly, int textureWidth, int textureHeight);
    void DrawLayer(const Bitmap* texture, uint32_t flags, const Poly& poly, int spanCount, Layer layer);

    Video* video_;
    const PaletteState& palette_;
    Model* model_ = nullptr;
    RenderState state_;
    int viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
    struct FreeDeleter {
        void operator()(uint64_t* p) const;
    };
    // The depths as bits (see StoredDepth in the source), in tiles of
    // kTileColumns x kTileRows entries (see the source).  A tile is handed out
    // of one block, cleared, when a frame first draws on it; the others are
    // never written, so a frame touches memory in proportion to the area it
    // draws, all of it together at one end of the block, whatever the
    // viewport's size.  A pixel whose tile has not been handed out reads as
    // cleared.
    std::unique_ptr<uint64_t[], FreeDeleter> depthBlock_;
    std::unique_ptr<uint64_t*[]> tileOf_;   // per tile, row by row; none: cleared
    std::unique_ptr<int32_t[]> tileOrder_;  // the tiles handed out, in turn
    int tilesAcross_ = 0, tileCount_ = 0, tilesUsed_ = 0;
    void ClearDepth();
    // Tile `at` (row by row) handed out, cleared, for this frame.
    uint64_t* HandOutTile(int at);
    uint8_t* pixels_ = nullptr;
    int pitch_ = 0, pixelBytes_ = 0;
    // The rows and columns of the viewport that lie on the surface.
    int rowLo_ = 0, rowHi_ = 0, colLo_ = 0, colHi_ = 0;
    std::unique_ptr<Span[]> spans_;
    size_t spanCapacity_ = 0;
    std::unique_ptr<uint8_t[]> spanBuffer_;
    size_t spanBufferSize_ = 0;
};
