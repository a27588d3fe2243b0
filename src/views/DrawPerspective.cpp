#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "image/Color.h"
#include "model/Model.h"
#include "render/Renderer.h"
#include "render/VideoMemory.h"
#include "views/CameraSpace.h"
#include "views/DepthSort.h"
#include "views/ModelView.h"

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

#if !defined(__SSE2__)
Vec Unit(double x, double y, double z) {
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0) return {x, y, z};
    const double f = 1.0 / len;
    return {x * f, y * f, z * f};
}
#endif

// The unit vectors of a and b at once, each exactly as Unit makes it: the
// paired square roots and divisions round as the single ones do.
void UnitPair(double ax, double ay, double az, double bx, double by, double bz, Vec& a, Vec& b) {
#if defined(__SSE2__)
    const __m128d x = _mm_set_pd(bx, ax), y = _mm_set_pd(by, ay), z = _mm_set_pd(bz, az);
    const __m128d len = _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z)));
    const __m128d one = _mm_set1_pd(1.0);
    // A zero length leaves its vector as it is (a factor of exactly 1).
    const __m128d zero = _mm_cmpeq_pd(len, _mm_setzero_pd());
    const __m128d f = _mm_or_pd(_mm_and_pd(zero, one), _mm_andnot_pd(zero, _mm_div_pd(one, len)));
    double ux[2], uy[2], uz[2];
    _mm_storeu_pd(ux, _mm_mul_pd(x, f));
    _mm_storeu_pd(uy, _mm_mul_pd(y, f));
    _mm_storeu_pd(uz, _mm_mul_pd(z, f));
    a = {ux[0], uy[0], uz[0]};
    b = {ux[1], uy[1], uz[1]};
#else
    a = Unit(ax, ay, az);
    b = Unit(bx, by, bz);
#endif
}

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

}  // namespace

void ModelView::DrawSketch(Canvas& dc) {
    if (!video_ || !video_->Clear()) return;
    DrawGroundGridOnSurface();
    Canvas* back = video_->GetDC();
    if (!back) return;
    Model& model = doc_.model;
    const int vertexCount = std::clamp(model.verts.count, 0, kMaxVertices);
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
        const int count = std::min(p.count, kMaxPolyVerts);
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

void ModelView::DrawRendered(Canvas& dc) {
    if (!video_ || !renderer_ || !video_->Clear()) return;
    DrawGroundGridOnSurface();
    Model& model = doc_.model;
    VertexSet& verts = model.verts;
    const int vertexCount = std::clamp(verts.count, 0, kMaxVertices);
    const int polyCount = std::clamp(model.polyCount, 0, kMaxPolys);

    RenderState state;
    state.shading = 1;
    renderer_->SetState(state);
    renderer_->BeginFrame();

    // Lighting once per vertex.  The camera position is read as the camera
    // stores it.  The same pass takes each vertex on into camera space and
    // onto the screen (the orbited location serves both), which the
    // renderer reads only once the polys are drawn.  The vertices go in
    // blocks, each in three steps, so that the square roots and divisions
    // of a block follow one another without waiting on each other.
    const Matrix& orbit = orbit_;
    const Camera& camera = *camera_;
    const double c0 = camera.position.x, c1 = camera.position.y, c2 = camera.position.z;
    constexpr int kBlock = 128;
    Vec normal[kBlock], toLight[kBlock], toViewer[kBlock];
    Point cameraPoint[kBlock];
    for (int first = 0; first < vertexCount; first += kBlock) {
        const int count = std::min(kBlock, vertexCount - first);
        // The orbit: normals and their diffuse level, locations on into
        // camera space, and the directions to the light and the viewer.
        for (int k = 0; k < count; ++k) {
            const int i = first + k;
            const Point& nv = verts.normal[i];
            const Vec n = Rotate(orbit, nv.x, nv.y, nv.z);
            normal[k] = n;
            verts.diffuse[i] = Diffuse(n);
            const Point& lv = verts.location[i];
            const double x = lv.x, y = lv.y, z = lv.z;
            const Vec p{OrbitRow(orbit, 0, x, y, z), OrbitRow(orbit, 1, x, y, z), OrbitRow(orbit, 2, x, y, z)};
            toLight[k] = {kLightPosition - p.x, kLightPosition - p.y, kLightPosition - p.z};
            toViewer[k] = {kViewerScale * c0 - p.x, kViewerScale * c1 - p.y, kViewerScale * c2 - p.z};
            cameraPoint[k] = CameraOfOrbited(camera, p.x, p.y, p.z, OrbitRow(orbit, 3, x, y, z));
        }
        // The divisions: the screen, and the unit light and viewer directions.
        for (int k = 0; k < count; ++k) {
            const int i = first + k;
            const Point& q = cameraPoint[k];
            ScreenPoint sp;
            if (ScreenOfCamera(q, projectionScale_, centerX_, centerY_, clientHeight_, sp)) {
                verts.screen[i] = Point(sp.x, sp.y, sp.depth);
                verts.rhw[i] = sp.rhw;
                verts.renderState[i] = kOnScreen;
            } else {
                verts.screen[i] = q;
                verts.renderState[i] = kInCameraSpace;
                verts.rhw[i] = 0.0f;
            }
            const Vec l = toLight[k], v = toViewer[k];
            UnitPair(l.x, l.y, l.z, v.x, v.y, v.z, toLight[k], toViewer[k]);
        }
        for (int k = 0; k < count; ++k)
            verts.highlight[first + k] = ClampLevel(Highlight(normal[k], toLight[k], toViewer[k]), kMaxLight);
    }
    // And once per poly, in the same pass as the depth key of its centroid
    // and whether it will be drawn: at least 3 corners, not hidden, facing
    // the camera (the facing the lighting just took) and every corner on
    // the screen.  The drawing loop then never fetches a poly it skips.
    static thread_local std::vector<DepthKey> keys, scratch;
    keys.resize(static_cast<size_t>(polyCount));
    bool anyBias = false;
    for (int i = 0; i < polyCount; ++i) {
        Poly& poly = model.polys[i];
        Vec n;
        Facing(orbit_, poly, n);
        poly.shade = Diffuse(n);
        poly.highlight = 0;
        const bool bias = (poly.flags & PolyFlag::DepthBias) != 0;
        keys[i] = MakeDepthKey(CameraPoint(orbit, camera, poly.centroid), bias, i);
        anyBias |= bias;
        bool drawn = poly.count >= 3 && !(poly.state & PolyState::Hidden) && n.y < kFacingLimit;
        const int corners = std::min(poly.count, kMaxPolyVerts);
        for (int k = 0; k < corners && drawn; ++k) {
            const int32_t v = poly.verts[k];
            drawn = v >= 0 && v < vertexCount && verts.renderState[v] == kOnScreen;
        }
        if (drawn) keys[i].entry |= kDepthMarkBit;
        const int limit = ((poly.flags & PolyFlag::Specular1) ? kSpecular1Limit : 0) +
                          ((poly.flags & PolyFlag::Specular2) ? kSpecular2Limit : 0);
        if (!limit || poly.count < 1 || poly.verts[0] < 0 || poly.verts[0] >= vertexCount) continue;
        const Point& lv = verts.location[poly.verts[0]];
        const Vec p = Rotate(orbit, lv.x, lv.y, lv.z);
        Vec toLight, toViewer;
        UnitPair(kLightPosition - p.x, kLightPosition - p.y, kLightPosition - p.z, c0 - p.x, c1 - p.y, c2 - p.z,
                 toLight, toViewer);
        poly.highlight = ClampLevel(Highlight(n, toLight, toViewer), limit);
    }

    renderer_->SetVertices(&model);
    // The painter's order, as SortPolys gives it.
    SortDepthKeys(keys, scratch, anyBias);
    sortOrder_.resize(static_cast<size_t>(polyCount));
    static thread_local std::vector<int32_t> drawList;
    drawList.clear();
    for (int i = 0; i < polyCount; ++i) {
        sortOrder_[i] = static_cast<int32_t>(keys[i].entry & kDepthSlotMask);
        if (keys[i].entry & kDepthMarkBit) drawList.push_back(sortOrder_[i]);
    }

    // The sorted polys, and their corners, lie all over memory: each is
    // fetched a few polys ahead of its turn, its corners' screen points a
    // little later, once the poly itself has arrived.
    constexpr int kPolyAhead = 8, kCornersAhead = 4;
    const int32_t* order = drawList.data();
    const int drawCount = static_cast<int>(drawList.size());
    auto fetchPoly = [&](int at) {
        const char* bytes = reinterpret_cast<const char*>(&model.polys[order[at]]);
        for (size_t b = 0; b < sizeof(Poly); b += 64) __builtin_prefetch(bytes + b);
        __builtin_prefetch(bytes + sizeof(Poly) - 1);
    };
    auto fetchCorners = [&](int at) {
        const Poly& p = model.polys[order[at]];
        const int count = std::min(p.count, kMaxPolyVerts);
        for (int k = 0; k < count; ++k) {
            const int32_t v = p.verts[k];
            __builtin_prefetch(&verts.screen[v]);
            __builtin_prefetch(&verts.rhw[v]);
            __builtin_prefetch(&verts.diffuse[v]);
        }
    };
    for (int at = 0; at < std::min(kPolyAhead, drawCount); ++at) fetchPoly(at);
    for (int at = 0; at < std::min(kCornersAhead, drawCount); ++at) fetchCorners(at);

    // The record handed to the renderer: zero-filled with the cleared plane,
    // then the poly copied in.  The copy writes every field but the derived
    // ones and the corner entries past its count, so only those the previous
    // copy wrote there are cleared again.
    Poly record;
    int written = 0;
    for (int at = 0; at < drawCount; ++at) {
        if (at + kPolyAhead < drawCount) fetchPoly(at + kPolyAhead);
        if (at + kCornersAhead < drawCount) fetchCorners(at + kCornersAhead);
        const Poly& p = model.polys[order[at]];
        const int count = std::min(p.count, kMaxPolyVerts);
        for (int k = count; k < written; ++k) {
            record.verts[k] = 0;
            record.u[k] = record.v[k] = 0.0f;
        }
        written = count;
        record.colour = 0xFFFFFF;
        CopyPolyReversed(record, p);
        renderer_->DrawPoly(record);
    }
    renderer_->EndFrame();
    video_->Present();
    CopySurface(dc);
}
