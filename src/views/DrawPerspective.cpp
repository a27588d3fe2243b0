#include <algorithm>
#include <cmath>
#include <vector>

#include "image/Color.h"
#include "math/Camera.h"
#include "math/UnitPair.h"
#include "model/Model.h"
#include "render/Renderer.h"
#include "render/VideoMemory.h"
#include "views/DepthSort.h"
#include "views/EditorSession.h"
#include "views/PerspectivePane.h"

namespace {

// A poly faces away from the camera when its orbited normal points this far
// along +y (into the screen).
constexpr double kFacingLimit = 0.01;
// Light levels handed to the renderer: 64 is a poly's own colour, 255 the
// brightest; diffuse light never falls below the ambient 64.
constexpr int kAmbient = 64;
constexpr int kMaxLight = 255;
constexpr double kDiffuseGain = 192.0;
// The light stands far off towards +x +y +z; the viewer is taken this many
// times further out along the camera position for the vertex highlights.
constexpr double kLightPosition = 10000.0;
constexpr double kViewerScale = 1000.0;
constexpr double kSpecularGain = 3000.0;
// Highlight caps of the two specular material flags (they add up).
constexpr int kSpecular1Limit = 50;
constexpr int kSpecular2Limit = 100;
// Vertex render states the renderer reads.
constexpr uint8_t kInCameraSpace = 2;
constexpr uint8_t kOnScreen = 3;

struct Vec {
    double x, y, z;
};

Vec Rotate(const Matrix& m, double x, double y, double z) {
    return {m.m[0][0] * x + m.m[0][1] * y + m.m[0][2] * z + m.m[0][3],
            m.m[1][0] * x + m.m[1][1] * y + m.m[1][2] * z + m.m[1][3],
            m.m[2][0] * x + m.m[2][1] * y + m.m[2][2] * z + m.m[2][3]};
}

double Dot3(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The diffuse level of a facing: light from above and from the viewer's left.
int Diffuse(const Vec& n) {
    const double d = (n.z - (n.x + n.y) * 1.0) * kDiffuseGain;
    if (!(d > 0.0)) return kAmbient;
    return static_cast<int>(std::min(d + kAmbient, static_cast<double>(kMaxLight)));
}

// s^24 x 3000, the highlight of a reflection s (0 when s is not positive).
double Highlight(const Vec& n, const Vec& toLight, const Vec& toViewer) {
    const double nl = Dot3(n, toLight);
    const Vec r{2.0 * nl * n.x - toLight.x, 2.0 * nl * n.y - toLight.y, 2.0 * nl * n.z - toLight.z};
    const double s = Dot3(r, toViewer);
    if (!(s > 0.0)) return 0.0;
    const double s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    return s16 * s8 * kSpecularGain;
}

int ClampLevel(double v, int limit) {
    if (!(v > 0.0)) return 0;
    if (v >= limit) return limit;
    return static_cast<int>(v);
}

// The poly's plane normal as the orbited model shows it.
void Facing(const Matrix& orbit, const Poly& p, Vec& n) { n = Rotate(orbit, p.plane.n.x, p.plane.n.y, p.plane.n.z); }

// ---- the steps of a solid or textured frame ---------------------------------

// What every step of a frame reads: the orbit, the camera, the pane's
// projection constants, and the camera position as the camera stores it
// (the viewer of the highlights).
struct FrameView {
    const Matrix& orbit;
    const Camera& camera;
    double scale, centerX, centerY;
    int clientHeight;
    Vec viewer;
};

// Vertices go through the frame in blocks: each step runs over a whole
// block before the next starts, so that the square roots and divisions of a
// block follow one another without waiting on each other.
struct VertexBlock {
    static constexpr int kSize = 128;
    int first = 0, count = 0;
    // The orbited location (homogeneous), and for the lighting the orbited
    // normal and the directions to the light and to the viewer.
    Vec orbited[kSize];
    double orbitedW[kSize];
    Vec normal[kSize], toLight[kSize], toViewer[kSize];
};

// Orbit: every location of the block taken through the orbit, which both
// the lighting and the projection read.
void OrbitBlock(const VertexSet& verts, const FrameView& f, VertexBlock& b) {
    for (int k = 0; k < b.count; ++k) {
        const Point& lv = verts.location[b.first + k];
        const double x = lv.x, y = lv.y, z = lv.z;
        b.orbited[k] = {OrbitRow(f.orbit, 0, x, y, z), OrbitRow(f.orbit, 1, x, y, z), OrbitRow(f.orbit, 2, x, y, z)};
        b.orbitedW[k] = OrbitRow(f.orbit, 3, x, y, z);
    }
}

// Lighting once per vertex: the diffuse level of its orbited normal.
void DiffuseBlock(VertexSet& verts, const FrameView& f, const VertexBlock& b) {
    const VertexSet& read = verts;  // the normals only read, so not marked as changed
    for (int k = 0; k < b.count; ++k) {
        const Point& nv = read.normal[b.first + k];
        verts.diffuse[b.first + k] = Diffuse(Rotate(f.orbit, nv.x, nv.y, nv.z));
    }
}

// The highlight of the light reflected towards a viewer far out along the
// camera position, once per vertex.
void HighlightBlock(VertexSet& verts, const FrameView& f, VertexBlock& b) {
    const VertexSet& read = verts;  // the normals only read, so not marked as changed
    for (int k = 0; k < b.count; ++k) {
        const Point& nv = read.normal[b.first + k];
        b.normal[k] = Rotate(f.orbit, nv.x, nv.y, nv.z);
        const Vec& p = b.orbited[k];
        b.toLight[k] = {kLightPosition - p.x, kLightPosition - p.y, kLightPosition - p.z};
        b.toViewer[k] = {kViewerScale * f.viewer.x - p.x, kViewerScale * f.viewer.y - p.y,
                         kViewerScale * f.viewer.z - p.z};
    }
    for (int k = 0; k < b.count; ++k) NormalizePair(b.toLight[k], b.toViewer[k]);
    for (int k = 0; k < b.count; ++k)
        verts.highlight[b.first + k] = ClampLevel(Highlight(b.normal[k], b.toLight[k], b.toViewer[k]), kMaxLight);
}

// Projection: each vertex into camera space and on to the screen, which the
// renderer reads.  A vertex at or behind the eye keeps its camera-space
// point and is marked as such: no poly with it as a corner is drawn.
void ProjectBlock(VertexSet& verts, const FrameView& f, const VertexBlock& b) {
    for (int k = 0; k < b.count; ++k) {
        const int i = b.first + k;
        const Vec& p = b.orbited[k];
        const Point q = CameraOfOrbited(f.camera, p.x, p.y, p.z, b.orbitedW[k]);
        ScreenPoint sp;
        if (ScreenOfCamera(q, f.scale, f.centerX, f.centerY, f.clientHeight, sp)) {
            verts.screen[i] = Point(sp.x, sp.y, sp.depth);
            verts.rhw[i] = sp.rhw;
            verts.renderState[i] = kOnScreen;
        } else {
            verts.screen[i] = q;
            verts.renderState[i] = kInCameraSpace;
            verts.rhw[i] = 0.0f;
        }
    }
}

// Runs `work` on the vertices block by block, each block orbited first.
template <class Work>
void ForEachOrbitedBlock(const VertexSet& verts, int vertexCount, const FrameView& f, Work work) {
    VertexBlock block;
    for (int first = 0; first < vertexCount; first += VertexBlock::kSize) {
        block.first = first;
        block.count = std::min(VertexBlock::kSize, vertexCount - first);
        OrbitBlock(verts, f, block);
        work(block);
    }
}

void LightAndProjectVertices(VertexSet& verts, int vertexCount, const FrameView& f) {
    ForEachOrbitedBlock(verts, vertexCount, f, [&](VertexBlock& block) {
        DiffuseBlock(verts, f, block);
        ProjectBlock(verts, f, block);
    });
}

// The vertex highlights, which only smooth-shaded specular polys read: a
// frame without one to draw skips them (they are the costliest part of the
// vertex lighting, and nothing else reads them).
void HighlightVertices(VertexSet& verts, int vertexCount, const FrameView& f) {
    ForEachOrbitedBlock(verts, vertexCount, f, [&](VertexBlock& block) { HighlightBlock(verts, f, block); });
}

// Lighting of a poly with orbited normal `n`: its flat shade, and for the
// specular materials the highlight at its first corner, with the viewer at
// the camera position itself.
void LightPoly(Poly& poly, const Vec& n, const VertexSet& verts, int vertexCount, const FrameView& f) {
    poly.shade = Diffuse(n);
    poly.highlight = 0;
    const int limit = ((poly.flags & PolyFlag::Specular1) ? kSpecular1Limit : 0) +
                      ((poly.flags & PolyFlag::Specular2) ? kSpecular2Limit : 0);
    if (!limit || poly.count < 1 || poly.verts[0] < 0 || poly.verts[0] >= vertexCount) return;
    const Point& lv = verts.location[poly.verts[0]];
    const Vec p = Rotate(f.orbit, lv.x, lv.y, lv.z);
    Vec toLight{kLightPosition - p.x, kLightPosition - p.y, kLightPosition - p.z};
    Vec toViewer{f.viewer.x - p.x, f.viewer.y - p.y, f.viewer.z - p.z};
    NormalizePair(toLight, toViewer);
    poly.highlight = ClampLevel(Highlight(n, toLight, toViewer), limit);
}

// Culling: a poly is drawn when it has at least 3 corners, is not hidden,
// faces the camera (orbited normal `n`) and has every corner on the screen.
bool WillDraw(const Poly& poly, const Vec& n, const VertexSet& verts, int vertexCount) {
    if (poly.count < 3 || (poly.state & PolyState::Hidden) || !(n.y < kFacingLimit)) return false;
    const int corners = poly.Corners();
    for (int k = 0; k < corners; ++k) {
        const int32_t v = poly.verts[k];
        if (v < 0 || v >= vertexCount || verts.renderState[v] != kOnScreen) return false;
    }
    return true;
}

// What the pass over the polys found.
struct PolyPass {
    bool anyBias = false;            // a key has the depth-bias flag
    bool vertexHighlights = false;   // a poly to draw reads its corners' highlights
};

// Whether the renderer lights the poly by its plane rather than its corners.
bool LitFlat(const Poly& poly, bool flatShading) { return flatShading || (poly.flags & PolyFlag::FlatShaded) != 0; }

// Lighting, culling and the depth key of every poly, in one pass over the
// polys (they are large; a second pass would fetch them all again).  A poly
// that will be drawn carries the mark bit in its key, so that the drawing
// never fetches one it skips.
PolyPass LightCullAndKeyPolys(Model& model, int polyCount, int vertexCount, const FrameView& f, bool flatShading,
                              std::vector<DepthKey>& keys) {
    keys.resize(static_cast<size_t>(polyCount));
    PolyPass found;
    for (int i = 0; i < polyCount; ++i) {
        // Only the poly's light is written, which undo steps do not keep.
        Poly& poly = model.polys.Transient(static_cast<size_t>(i));
        Vec n;
        Facing(f.orbit, poly, n);
        LightPoly(poly, n, model.verts, vertexCount, f);
        const bool bias = (poly.flags & PolyFlag::DepthBias) != 0;
        keys[i] = MakeDepthKey(ProjectToCamera(f.orbit, f.camera, poly.centroid), bias, i);
        found.anyBias |= bias;
        if (WillDraw(poly, n, model.verts, vertexCount)) {
            keys[i].entry |= kDepthMarkBit;
            // A flat-shaded specular poly takes its own highlight instead.
            found.vertexHighlights |= (poly.flags & (PolyFlag::Specular1 | PolyFlag::Specular2)) != 0 &&
                                      !LitFlat(poly, flatShading);
        }
    }
    return found;
}

// Depth keys to the painter's order, as SortPolys gives it: every slot from
// far to near in `sortOrder`, the marked ones alone in `drawList`.
void PaintersOrder(std::vector<DepthKey>& keys, std::vector<DepthKey>& scratch, bool anyBias,
                   std::vector<int32_t>& sortOrder, std::vector<int32_t>& drawList) {
    SortDepthKeys(keys, scratch, anyBias);
    const int n = static_cast<int>(keys.size());
    sortOrder.resize(keys.size());
    drawList.clear();
    for (int i = 0; i < n; ++i) {
        sortOrder[i] = static_cast<int32_t>(keys[i].entry & kDepthSlotMask);
        if (keys[i].entry & kDepthMarkBit) drawList.push_back(sortOrder[i]);
    }
}

// The sorted polys, and their corners, lie all over memory: each is fetched
// a few polys ahead of its turn, its corners' screen points a little later,
// once the poly itself has arrived.
constexpr int kPolyAhead = 8, kCornersAhead = 4;

void FetchPoly(const Poly& p) {
    const char* bytes = reinterpret_cast<const char*>(&p);
    for (size_t b = 0; b < sizeof(Poly); b += 64) __builtin_prefetch(bytes + b);
    __builtin_prefetch(bytes + sizeof(Poly) - 1);
}

void FetchCorners(const Poly& p, const VertexSet& verts) {
    const int count = p.Corners();
    for (int k = 0; k < count; ++k) {
        const int32_t v = p.verts[k];
        __builtin_prefetch(&verts.screen[v]);
        __builtin_prefetch(&verts.rhw[v]);
        __builtin_prefetch(&verts.diffuse[v]);
    }
}

// Drawing: the polys of `order` handed to the renderer in turn, each as the
// view copies it for the renderer (corners reversed); with `flatShading`
// each is marked flat-shaded, so that its plane's light fills it.
void DrawInOrder(const ModelView& view, Renderer& renderer, const Model& model, const std::vector<int32_t>& drawList,
                 bool flatShading) {
    const int32_t* order = drawList.data();
    const int drawCount = static_cast<int>(drawList.size());
    for (int at = 0; at < std::min(kPolyAhead, drawCount); ++at) FetchPoly(model.polys[order[at]]);
    for (int at = 0; at < std::min(kCornersAhead, drawCount); ++at) FetchCorners(model.polys[order[at]], model.verts);

    // The record handed to the renderer: zero-filled with the cleared plane,
    // then the poly copied in.  The copy writes every field but the derived
    // ones and the corner entries past its count, so only those the previous
    // copy wrote there are cleared again.
    Poly record;
    int written = 0;
    for (int at = 0; at < drawCount; ++at) {
        if (at + kPolyAhead < drawCount) FetchPoly(model.polys[order[at + kPolyAhead]]);
        if (at + kCornersAhead < drawCount) FetchCorners(model.polys[order[at + kCornersAhead]], model.verts);
        const Poly& p = model.polys[order[at]];
        const int count = p.Corners();
        for (int k = count; k < written; ++k) {
            record.verts[k] = 0;
            record.u[k] = record.v[k] = 0.0f;
        }
        written = count;
        record.colour = 0xFFFFFF;
        view.CopyPolyReversed(record, p);
        if (flatShading) {
            record.flags |= PolyFlag::FlatShaded;
            record.secondaryFlags |= PolyFlag::FlatShaded;
        }
        renderer.DrawPoly(record);
    }
}

}  // namespace

void PerspectivePane::DrawSketch(Canvas& dc) {
    if (!video_ || !video_->Clear()) return;
    DrawGroundGridOnSurface();
    Canvas* back = video_->GetDC();
    if (!back) return;
    const Model& model = doc_.model;
    const int vertexCount = model.CheckedVertexCount();
    SortPolys();
    back->SetROP2(R2_COPYPEN);
    back->SelectPen(whitePen_);
    PixelPoint corners[kMaxPolyVerts];
    for (const int32_t slot : sortOrder_) {
        const Poly& p = model.polys[slot];
        if (p.count < 3 || (p.state & PolyState::Hidden)) continue;
        Vec n;
        Facing(orbit_, p, n);
        if (n.y > kFacingLimit) continue;
        const double t = (n.z - (n.x + n.y)) * 0.25;
        const double g = t > 0.0 ? std::min(t + 0.5, 1.0) : 0.5;
        const int count = p.Corners();
        bool ok = true;
        for (int k = 0; k < count && ok; ++k) {
            const int32_t v = p.verts[k];
            ok = v >= 0 && v < vertexCount && ModelToPixel(model.verts.location[v], corners[k]);
        }
        if (!ok) continue;
        const Color c(p.colour);
        back->SelectBrush(Brush::Solid(Rgb(static_cast<int>(c.Red() * g), static_cast<int>(c.Green() * g),
                                           static_cast<int>(c.Blue() * g))));
        back->Polygon(corners, count);
        back->SelectStockBrush(StockBrush::White);
    }
    video_->ReleaseDC(back);
    video_->Present();
    CopySurface(dc);
}

void PerspectivePane::DrawRendered(Canvas& dc) {
    if (!video_ || !renderer_ || !video_->Clear()) return;
    DrawGroundGridOnSurface();
    Model& model = doc_.model;
    const int vertexCount = model.CheckedVertexCount();
    const int polyCount = model.CheckedPolyCount();
    const Camera& camera = *camera_;
    const FrameView frame{orbit_,          camera, projectionScale_, centerX_, centerY_, clientHeight_,
                          {camera.position.x, camera.position.y, camera.position.z}};

    RenderState state;
    state.shading = Shading::Smooth;
    renderer_->SetState(state);
    renderer_->BeginFrame();

    LightAndProjectVertices(model.verts, vertexCount, frame);
    // Per-frame scratch of the one UI thread, kept between frames.
    static thread_local std::vector<DepthKey> keys, scratch;
    static thread_local std::vector<int32_t> drawList;
    const bool flatShading = session_.view.flatShading != 0;
    const PolyPass found = LightCullAndKeyPolys(model, polyCount, vertexCount, frame, flatShading, keys);
    if (found.vertexHighlights) HighlightVertices(model.verts, vertexCount, frame);
    renderer_->SetVertices(&model);
    PaintersOrder(keys, scratch, found.anyBias, sortOrder_, drawList);
    DrawInOrder(*this, *renderer_, model, drawList, flatShading);

    renderer_->EndFrame();
    video_->Present();
    CopySurface(dc);
}
