#pragma once
#include <cstdint>

class Model;
struct Poly;

// How the polys that are not flat-shaded are lit: across their corners'
// light (Smooth) or in one level (Flat).
enum class Shading : int32_t { Flat = 0, Smooth = 1 };

// What the renderer is told before a frame.  Only the shading mode is
// consulted.  The other settings are carried for the views and ignored here.
struct RenderState {
    Shading shading = Shading::Flat;
    int32_t reserved[7] = {};
};

// The polygon rasteriser the perspective pane draws its solid modes with.
// Per frame: SetState, BeginFrame, (the pane fills the vertex screen
// arrays), SetVertices, DrawPoly for each visible polygon from far to near,
// EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The part of the display surface drawn into; (re)allocates the depth
    // buffer.  depth_range is not used (the pane passes 2.0).
    virtual void SetViewport(int x, int y, int width, int height, double depthRange) = 0;
    // Whether the last SetViewport found memory for its depth buffer.
    virtual bool HasDepthBuffer() const = 0;
    virtual void SetState(const RenderState& state) = 0;
    // Locks the display surface and clears the depth buffer; answers whether
    // there is memory to draw into.
    virtual bool BeginFrame() = 0;
    // The model whose vertex set's screen arrays (screen x and y, rhw,
    // diffuse and highlight bytes) the polygons' corners are read from, and
    // whose texture slots their texture indices name.  Not owned.
    virtual void SetVertices(Model* model) = 0;
    // Draws one polygon; answers 0 when nothing could be drawn (no locked
    // surface, no vertex source, a corner list that names no vertex of it,
    // or a texture without indexed pixels), else 1.
    virtual int DrawPoly(const Poly& poly) = 0;
    // Unlocks the display surface.
    virtual void EndFrame() = 0;
};
