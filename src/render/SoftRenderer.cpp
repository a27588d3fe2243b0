#include "render/SoftRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "image/Bitmap.h"
#include "image/Color.h"
#include "model/Model.h"
#include "model/Poly.h"
#include "platform/PixelStore.h"
#include "render/Video.h"

namespace {

// The cleared depth: rhw is positive in front of the eye, so any polygon
// there is nearer than this.
constexpr double kFarDepth = -1000000.0;

// A depth is kept as its bits exclusive-or the cleared depth's: a cleared
// entry is all zero bits, so a new buffer comes zeroed from the system and
// only the pages that polygons are drawn on are ever touched.  The round
// trip is exact, so every comparison is the one on the doubles.
constexpr uint64_t kFarBits = std::bit_cast<uint64_t>(kFarDepth);
inline double LoadDepth(uint64_t stored) { return std::bit_cast<double>(stored ^ kFarBits); }
inline uint64_t StoredDepth(double z) { return std::bit_cast<uint64_t>(z) ^ kFarBits; }

// The texture size assumed for u and v when the main layer has no image.
constexpr int kDefaultTextureSize = 256;

// At least these many scanlines and pixels per span are kept, whatever the
// viewport (the sizes the pane was designed around).
constexpr int kMinSpanTable = 1024;
constexpr int kMinSpanBuffer = 1280;

// Larger than any screen; keeps the depth buffer's size inside memory.
constexpr int kMaxViewportSide = 16384;

// A depth tile: 64 columns of 8 rows, 4 KiB, one small page of its own.
constexpr int kTileColumnBits = 6, kTileRowBits = 3;
constexpr int kTileColumns = 1 << kTileColumnBits, kTileRows = 1 << kTileRowBits;
constexpr size_t kTileEntries = size_t(kTileColumns) * kTileRows;
constexpr size_t kTileBytes = kTileEntries * sizeof(uint64_t);

// One light level in 16.16 fixed point, and the largest level the shade
// table has.
constexpr int64_t kOne = 65536;
constexpr int64_t kTopShade = 127 * kOne;

// Edge x positions are stepped in 16.16 fixed point held in doubles, which
// are exact integers up to 2^53; positions beyond this (polygons passing
// the eye) are pinned so that nothing overflows.  A clamped corner is
// hundreds of millions of pixels off the surface.
constexpr double kFixedLimit = 4503599627370496.0;  // 2^52
constexpr double kRowLimit = 1073741824.0;          // 2^30 scanlines
// Edge columns are pinned to +-2^40 before a span's length is taken, so that
// the length and the steps over it stay far inside int64.
constexpr int64_t kColumnLimit = int64_t(1) << 40;

double Pin(double v, double limit) {
    if (!(v > -limit)) return v != v ? 0.0 : -limit;  // NaN becomes 0
    return v < limit ? v : limit;
}

// Nearest integer, halves to the even one (the default rounding mode).
// Values are pinned first, so that far-off corners cannot overflow.
inline int64_t Nearest(double a) {
    a = Pin(a, kFixedLimit);
#if defined(__SSE2__)
    return _mm_cvtsd_si64(_mm_set_sd(a));  // rounds by the current mode, one instruction
#else
    return static_cast<int64_t>(std::nearbyint(a));
#endif
}

// trunc towards zero of a texture coordinate, as a wide integer so that the
// wrap mask keeps working far from the origin; a value that is not a number
// or out of range reads texel 0.
inline int64_t TruncWide(double a) {
    return (a > -9.0e18 && a < 9.0e18) ? static_cast<int64_t>(a) : 0;
}

// A light value 0..255 as a shade level (64 is a poly's own colour):
// v x 64 / 255, looked up rather than divided at every corner.
const double* LevelTable() {
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = v * 64.0 / 255.0;
        return t;
    }();
    return table.data();
}

inline double Level(int32_t light) { return LevelTable()[light & 255]; }

inline int64_t ClampShade(int64_t s) { return s < 0 ? 0 : (s > kTopShade ? kTopShade : s); }

// The fixed-point light after `m` pixels that each clamp and then step.
int64_t AdvanceShade(int64_t s, int64_t ds, int64_t m) {
    if (m <= 0) return s;
    const double c0 = static_cast<double>(ClampShade(s));
    const double walked = c0 + static_cast<double>(m - 1) * static_cast<double>(ds);
    const double pinned = ds >= 0 ? std::min(walked, double(kTopShade)) : std::max(walked, 0.0);
    return static_cast<int64_t>(pinned) + ds;
}

// ---- the writers ----------------------------------------------------------

// One run of a span's pixels that lies in one depth tile: pixels [first,
// end) of the span.  The depth and light walks carry on from one run to the
// next, so that a span cut into runs writes what it would in one piece.
struct WriteJob {
    uint8_t* pixels;               // the span's first pixel on the surface
    uint64_t* depth;               // the depth entry of pixel `first` (StoredDepth)
    const uint8_t* index;          // the span buffer
    const SoftRenderer::Span* span;
    const PaletteState* palette;   // its shade table holds the surface's pixels
    int flatLevel;                 // flat writer only, already clamped
    bool secondPass;
    int first, end;
    double z;                      // rhw at pixel `first`, advanced to `end`
    int64_t s;                     // the smooth light at `first`, likewise
};

// The depth test: nearer wins; the second layer of a polygon also wins on
// equal depth, so that it lands on its own main layer.
inline bool DepthPasses(double z, double stored, bool secondPass) {
    return z > stored || (secondPass && z == stored);
}

template <int Bytes>
void WriteFlat(WriteJob& job) {
    const uint32_t* shades = job.palette->shade_table[job.flatLevel];
    double z = job.z;
    const double dz = job.span->drhw;
    uint8_t* p = job.pixels + size_t(job.first) * Bytes;
    uint64_t* depth = job.depth;
    // Held in locals: the pixel stores could otherwise alias the job.
    const uint8_t* index = job.index;
    const bool second = job.secondPass;
    for (int i = job.first, end = job.end; i < end; ++i, p += Bytes, ++depth, z += dz) {
        if (DepthPasses(z, LoadDepth(*depth), second)) {
            StorePixel<Bytes>(p, shades[index[i]]);
            *depth = StoredDepth(z);
        }
    }
    job.z = z;
}

// Smooth, and keyed (which also leaves texel 0 alone): the light walks in
// 16.16 fixed point, clamped to the table's levels at every pixel.
template <int Bytes, bool Keyed>
void WriteSmooth(WriteJob& job) {
    const auto& table = job.palette->shade_table;
    double z = job.z;
    const double dz = job.span->drhw;
    int64_t s = job.s;
    const int64_t ds = job.span->ds;
    uint8_t* p = job.pixels + size_t(job.first) * Bytes;
    uint64_t* depth = job.depth;
    // Held in locals: the pixel stores could otherwise alias the job.
    const uint8_t* index = job.index;
    const bool second = job.secondPass;
    for (int i = job.first, end = job.end; i < end; ++i, p += Bytes, ++depth, z += dz) {
        s = ClampShade(s);
        const uint8_t idx = index[i];
        if (!(Keyed && idx == 0) && DepthPasses(z, LoadDepth(*depth), second)) {
            StorePixel<Bytes>(p, table[s >> 16][idx]);
            *depth = StoredDepth(z);
        }
        s += ds;
    }
    job.z = z;
    job.s = s;
}

// Adds the palette colour to what is already on the surface: brightens,
// never darkens, and black texels change nothing at all.
template <int Bytes>
void WriteAdditive(WriteJob& job) {
    const PaletteEntry* palette = job.palette->palette;
    double z = job.z;
    const double dz = job.span->drhw;
    uint8_t* p = job.pixels + size_t(job.first) * Bytes;
    uint64_t* depth = job.depth;
    // Held in locals: the pixel stores could otherwise alias the job.
    const uint8_t* index = job.index;
    const bool second = job.secondPass;
    for (int i = job.first, end = job.end; i < end; ++i, p += Bytes, ++depth, z += dz) {
        const uint8_t idx = index[i];
        if (idx == 0 || !DepthPasses(z, LoadDepth(*depth), second)) continue;
        const Color under = job.palette->FromPixel(LoadPixel<Bytes>(p));
        const PaletteEntry& e = palette[idx];
        const uint32_t r = std::min(255u, uint32_t(under.Red()) + e.red);
        const uint32_t g = std::min(255u, uint32_t(under.Green()) + e.green);
        const uint32_t b = std::min(255u, uint32_t(under.Blue()) + e.blue);
        StorePixel<Bytes>(p, job.palette->ToPixel(Color(0xFF000000u | r << 16 | g << 8 | b)));
        *depth = StoredDepth(z);
    }
    job.z = z;
}

template <int Bytes>
void Write(SoftRenderer::Writer kind, WriteJob& job) {
    switch (kind) {
        case SoftRenderer::Writer::Flat: WriteFlat<Bytes>(job); break;
        case SoftRenderer::Writer::Smooth: WriteSmooth<Bytes, false>(job); break;
        case SoftRenderer::Writer::Keyed: WriteSmooth<Bytes, true>(job); break;
        case SoftRenderer::Writer::Additive: WriteAdditive<Bytes>(job); break;
    }
}

// ---- scan conversion helpers ----------------------------------------------

// The values interpolated along edges and spans.  Texture coordinates come
// last: a poly with no texture layer interpolates only the first two.
enum { kRhw, kShade, kU, kV, kValues };
constexpr int kPlainValues = kU;

struct Corner {
    double x, y;
    double value[kValues];
};

// The ceiling of a screen y, pinned to a range whose scanlines can be
// counted in doubles exactly.
double CeilRow(double y) {
    y = Pin(y, kRowLimit);
    const double whole = static_cast<double>(static_cast<int64_t>(y));  // towards zero
    return whole < y ? whole + 1.0 : whole;
}

// Walks the scanlines k of edge a -> b that are inside [rowLo, rowHi), with
// the edge's x as a pixel column (the ceiling of the exact x, by 16.16
// stepping) and its values; `emit` answers false to stop the walk.
template <int Values, typename Emit>
bool WalkEdge(const Corner& a, const Corner& b, int rowLo, int rowHi, Emit&& emit) {
    const double ka = CeilRow(a.y), kb = CeilRow(b.y);
    if (ka >= kb) return true;  // flat or running up: no scanline starts here
    const double k0 = std::max(ka, double(rowLo)), k1 = std::min(kb, double(rowHi));
    if (k0 >= k1) return true;
    const double dy = b.y - a.y;
    const double dx = (b.x - a.x) / dy;
    // X is 16.16 fixed point; adding 0xFFFF before the shift makes the first
    // pixel the ceiling of the edge's x (a pixel whose column equals the
    // edge's exact x is on the left edge and is drawn).
    const double step = static_cast<double>(Nearest(dx * kOne));
    double X = static_cast<double>(Nearest((a.x + (ka - a.y) * dx) * kOne)) + 0xFFFF;
    X = Pin(X + (k0 - ka) * step, kFixedLimit);
    double slope[kValues] = {}, value[kValues] = {};
    for (int c = 0; c < Values; ++c) {
        slope[c] = (b.value[c] - a.value[c]) / dy;
        value[c] = a.value[c] + (k0 - a.y) * slope[c];
    }
    for (int k = static_cast<int>(k0); k < static_cast<int>(k1); ++k) {
        const int64_t x = static_cast<int64_t>(X) >> 16;  // X is a whole number below 2^52
        if (!emit(k, x, value)) return false;
        X = Pin(X + step, kFixedLimit);
        for (int c = 0; c < Values; ++c) value[c] += slope[c];
    }
    return true;
}

// The image a layer reads, when its sizes describe its array: the wrap reads
// texel row * width + column for every row below height and column below
// width.  Bitmap's setters never make one whose sizes do not fit; should one
// appear, its layer is drawn as one without an image rather than read past
// the array's end.
const Bitmap* Texels(const Bitmap* image) {
    if (!image || image->width < 1 || image->height < 1) return nullptr;
    return int64_t(image->width) * image->height <= image->count ? image : nullptr;
}

}  // namespace

SoftRenderer::SoftRenderer(Video* video, const PaletteState& palette) : video_(video), palette_(palette) {}

SoftRenderer::~SoftRenderer() = default;

void SoftRenderer::FreeDeleter::operator()(uint64_t* p) const { std::free(p); }

double SoftRenderer::Depth(int x, int y) const {
    if (!depthBlock_ || x < 0 || y < 0 || x >= viewWidth_ || y >= viewHeight_) return 0;
    const uint64_t* tile = tileOf_[size_t(y >> kTileRowBits) * size_t(tilesAcross_) + size_t(x >> kTileColumnBits)];
    if (!tile) return kFarDepth;
    return LoadDepth(tile[size_t(y & (kTileRows - 1)) * kTileColumns + size_t(x & (kTileColumns - 1))]);
}

void SoftRenderer::SetViewport(int x, int y, int width, int height, double /*depthRange*/) {
    viewX_ = x;
    viewY_ = y;
    if (width <= 0 || height <= 0 || width > kMaxViewportSide || height > kMaxViewportSide) {
        depthBlock_.reset();
        tileOf_.reset();
        tileOrder_.reset();
        tilesAcross_ = tileCount_ = tilesUsed_ = 0;
        viewWidth_ = viewHeight_ = 0;
        ClipToSurface();
        return;
    }
    // The same size keeps its buffer, emptied; another one lets the old go
    // before the new is made, so that both are never held at once.
    if (!depthBlock_ || width != viewWidth_ || height != viewHeight_) {
        depthBlock_.reset();
        tileOf_.reset();
        tileOrder_.reset();
        tilesAcross_ = tileCount_ = tilesUsed_ = 0;
        const int across = (width + kTileColumns - 1) >> kTileColumnBits;
        const int down = (height + kTileRows - 1) >> kTileRowBits;
        const size_t tiles = size_t(across) * size_t(down);
        // Tiles start on small-page boundaries, so that each is one page.
        depthBlock_.reset(static_cast<uint64_t*>(std::aligned_alloc(kTileBytes, tiles * kTileBytes)));
        if (depthBlock_) tileOf_.reset(new (std::nothrow) uint64_t*[tiles]());
        if (tileOf_) tileOrder_.reset(new (std::nothrow) int32_t[tiles]);
        if (!tileOrder_) {
            depthBlock_.reset();
            tileOf_.reset();
        } else {
            tilesAcross_ = across;
            tileCount_ = static_cast<int>(tiles);
        }
    }
    viewWidth_ = width;
    viewHeight_ = height;
    ClearDepth();
    // A chain of up to 7 edges can visit each row once per edge when the
    // polygon folds over itself; a span is at most the viewport wide.
    const size_t table = size_t(std::max(kMinSpanTable, height)) * (kMaxPolyVerts - 1);
    const size_t buffer = size_t(std::max(kMinSpanBuffer, width));
    if (spanCapacity_ < table) {
        spans_.reset();
        spanCapacity_ = 0;
        spans_.reset(new Span[table]);
        spanCapacity_ = table;
    }
    if (spanBufferSize_ < buffer) {
        spanBuffer_.reset();
        spanBufferSize_ = 0;
        spanBuffer_.reset(new uint8_t[buffer]);
        spanBufferSize_ = buffer;
    }
    // A new viewport in the middle of a frame must not leave the old
    // (possibly larger) clipping rows and columns behind.
    ClipToSurface();
}

void SoftRenderer::ClipToSurface() {
    rowLo_ = rowHi_ = colLo_ = colHi_ = 0;
    if (!pixels_ || !video_) return;
    // Only the viewport's part that lies on the surface is drawn.
    const int bytes = (pixelBytes_ >= 2 && pixelBytes_ <= 4) ? pixelBytes_ : 1;
    const int surfaceWidth = std::min(video_->GetWidth(), pitch_ / bytes);
    rowLo_ = std::clamp(-viewY_, 0, viewHeight_);
    rowHi_ = std::clamp(video_->GetHeight() - viewY_, rowLo_, viewHeight_);
    colLo_ = std::clamp(-viewX_, 0, viewWidth_);
    colHi_ = std::clamp(surfaceWidth - viewX_, colLo_, viewWidth_);
}

bool SoftRenderer::BeginFrame() {
    pixels_ = video_ ? video_->Lock() : nullptr;
    if (!pixels_) return false;
    // The pitch is known only once the surface is locked.
    pitch_ = video_->GetPitch();
    pixelBytes_ = video_->GetBytesPerPixel();
    ClipToSurface();
    ClearDepth();
    return true;
}

void SoftRenderer::ClearDepth() {
    if (tileOf_)
        for (int k = 0; k < tilesUsed_; ++k) tileOf_[tileOrder_[k]] = nullptr;
    tilesUsed_ = 0;
}

uint64_t* SoftRenderer::HandOutTile(int at) {
    // Handed out from the block's end down: the allocator has already
    // written its word just past the block, so the page there is in hand
    // anyway and the frame's first tiles share it.
    uint64_t* tile = depthBlock_.get() + size_t(tileCount_ - 1 - tilesUsed_) * kTileEntries;
    std::memset(tile, 0, kTileBytes);
    tileOf_[at] = tile;
    tileOrder_[tilesUsed_++] = at;
    return tile;
}

void SoftRenderer::EndFrame() {
    if (pixels_ && video_) video_->Unlock(pixels_);
    pixels_ = nullptr;
}

int SoftRenderer::ScanConvert(const Poly& poly, int textureWidth, int textureHeight, bool textured) {
    return textured ? ScanConvertAs<true>(poly, textureWidth, textureHeight)
                    : ScanConvertAs<false>(poly, textureWidth, textureHeight);
}

template <bool Textured>
int SoftRenderer::ScanConvertAs(const Poly& poly, int textureWidth, int textureHeight) {
    constexpr int kInterpolated = Textured ? kValues : kPlainValues;
    const VertexSet& verts = model_->verts;
    const int count = poly.count;
    const uint32_t flags = poly.flags;
    const bool specular = (flags & (PolyFlag::Specular1 | PolyFlag::Specular2)) != 0;
    const double specularShare = ((flags & PolyFlag::Specular1) ? 0.2 : 0.0) + ((flags & PolyFlag::Specular2) ? 0.4 : 0.0);
    const double flatHighlight = Level(poly.highlight);

    Corner corner[kMaxPolyVerts];
    for (int j = 0; j < count; ++j) {
        const int i = poly.verts[j];
        const Point& p = verts.screen[i];
        Corner& c = corner[j];
        c.x = p.x;
        c.y = p.y;
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return 0;
        const double rhw = verts.rhw[i];
        c.value[kRhw] = rhw;
        if (Textured) {
            c.value[kU] = textureWidth * double(poly.u[j]) * rhw;
            c.value[kV] = textureHeight * double(poly.v[j]) * rhw;
        } else {
            c.value[kU] = c.value[kV] = 0.0;
        }
        double shade = Level(verts.diffuse[i]);
        if (specular) {
            if (flags & PolyFlag::FlatShaded)
                shade += flatHighlight;
            else
                shade += specularShare * (verts.highlight[i] & 255) / 255.0 * 64.0;
        }
        c.value[kShade] = shade;
    }

    // The first of equal corners wins, in both directions.
    int top = 0, bottom = 0;
    double topY = 999999.0, bottomY = -999999.0;
    for (int j = 0; j < count; ++j) {
        if (corner[j].y < topY) {
            topY = corner[j].y;
            top = j;
        }
        if (corner[j].y > bottomY) {
            bottomY = corner[j].y;
            bottom = j;
        }
    }
    if (CeilRow(topY) == CeilRow(bottomY)) return 0;

    // Left chain: backwards from the top corner; each scanline opens a span.
    const int capacity = static_cast<int>(spanCapacity_);
    int left = 0;
    for (int a = top; a != bottom;) {
        const int b = a == 0 ? count - 1 : a - 1;
        const bool room = WalkEdge<kInterpolated>(corner[a], corner[b], rowLo_, rowHi_, [&](int k, int64_t x, const double* value) {
            if (left >= capacity) return false;
            Span& s = spans_[left++];
            s.y = k;
            // Columns far off the surface are pinned; the span is then cut
            // to the visible columns below anyway.
            s.x = 0;
            s.n = 0;
            s.rhw = value[kRhw];
            s.u = value[kU];
            s.v = value[kV];
            s.shade = value[kShade];
            s.left = std::clamp(x, -kColumnLimit, kColumnLimit);
            return true;
        });
        if (!room) break;
        a = b;
    }

    // Right chain: forwards from the top corner; each scanline closes the
    // span opened on the same turn of the left chain.
    int right = 0;
    for (int a = top; a != bottom && right < left;) {
        const int b = a == count - 1 ? 0 : a + 1;
        WalkEdge<kInterpolated>(corner[a], corner[b], rowLo_, rowHi_, [&](int /*k*/, int64_t xr, const double* value) {
            if (right >= left) return false;
            Span& s = spans_[right++];
            const int64_t xl = s.left;
            xr = std::clamp(xr, -kColumnLimit, kColumnLimit);
            const int64_t n = xr - xl;
            if (n <= 0) return true;  // counter-clockwise or empty: nothing on this scanline
            const double inv = 1.0 / static_cast<double>(n);
            s.drhw = (value[kRhw] - s.rhw) * inv;
            s.du = Textured ? (value[kU] - s.u) * inv : 0.0;
            s.dv = Textured ? (value[kV] - s.v) * inv : 0.0;
            s.dshade = (value[kShade] - s.shade) * inv;
            s.ds = Nearest(s.dshade * kOne);
            const int64_t s0 = Nearest(s.shade * kOne);
            // Cut to the visible columns, moving every value to the first
            // visible pixel.
            const int64_t first = std::max<int64_t>(xl, colLo_);
            const int64_t end = std::min<int64_t>(xr, colHi_);
            if (end <= first) return true;
            const int64_t skip = first - xl;
            if (skip > 0) {
                const double m = static_cast<double>(skip);
                s.rhw += m * s.drhw;
                if (Textured) {
                    s.u += m * s.du;
                    s.v += m * s.dv;
                }
                s.shade += m * s.dshade;
            }
            s.s = AdvanceShade(s0, s.ds, skip);
            s.x = static_cast<int32_t>(first);
            s.n = static_cast<int32_t>(end - first);
            return true;
        });
        a = b;
    }
    // Spans the right chain never reached stay empty.
    for (int i = right; i < left; ++i) spans_[i].n = 0;
    return left;
}

void SoftRenderer::DrawLayer(const Bitmap* texture, uint32_t flags, const Poly& poly, int spanCount, Layer layer) {
    const bool textured = texture != nullptr;
    const bool flat = (flags & PolyFlag::FlatShaded) != 0;
    const bool luminous = (flags & PolyFlag::Luminous) != 0;
    const bool smooth = state_.shading == Shading::Smooth;

    Writer kind;
    int level = 64;
    if (flags & PolyFlag::Translucent) {
        kind = Writer::Additive;
    } else if ((flags & PolyFlag::Transparent) && textured) {
        kind = Writer::Keyed;
    } else if (flat) {
        kind = Writer::Flat;
        if (!luminous) {
            const int highlight = poly.highlight & 255;
            level = static_cast<int>(highlight ? Nearest(Level(highlight) + 64.0) : Nearest(Level(poly.shade)));
        }
    } else if (!smooth) {
        kind = Writer::Flat;
    } else if (textured && luminous) {
        kind = Writer::Flat;
    } else {
        kind = Writer::Smooth;
    }
    level = std::clamp(level, 0, kShadeLevels - 1);

    const int bytes = (pixelBytes_ >= 2 && pixelBytes_ <= 4) ? pixelBytes_ : 1;
    const uint8_t plain = textured ? 0 : palette_.InverseIndex(Color(poly.colour));
    const uint8_t* texels = textured ? texture->indexed.get() : nullptr;
    const int64_t tw = textured ? texture->width : 1, th = textured ? texture->height : 1;
    uint8_t* buffer = spanBuffer_.get();

    for (int i = 0; i < spanCount; ++i) {
        const Span& s = spans_[i];
        if (s.n <= 0) continue;
        if (textured) {
            double rhw = s.rhw, u = s.u, v = s.v;
            for (int p = 0; p < s.n; ++p) {
                const double r = 1.0 / rhw;
                // The wrap takes texture sizes to be powers of two: texel k
                // of a row is k & (width - 1), and likewise for the rows.  A
                // texture of another size still reads only its own texels
                // (k & (size - 1) is at most size - 1), but it repeats every
                // next power of two texels instead of every size, and a texel
                // whose index has a bit that size - 1 lacks never shows: a
                // width of 48 (mask 0b101111) reads columns 0-15, 0-15,
                // 32-47, 32-47 across 64 steps of u, and never 16-31.
                const int64_t row = TruncWide(v * r) & (th - 1);
                const int64_t column = TruncWide(u * r) & (tw - 1);
                buffer[p] = texels[row * tw + column];
                rhw += s.drhw;
                u += s.du;
                v += s.dv;
            }
        } else {
            std::memset(buffer, plain, size_t(s.n));
        }
        WriteJob job;
        job.pixels = pixels_ + int64_t(viewY_ + s.y) * pitch_ + int64_t(viewX_ + s.x) * bytes;
        job.index = buffer;
        job.span = &s;
        job.palette = &palette_;
        job.flatLevel = level;
        job.secondPass = layer == Layer::Second;
        job.z = s.rhw;
        job.s = s.s;
        // The span in runs that each lie in one depth tile.
        const int tileRow = (s.y >> kTileRowBits) * tilesAcross_;
        const size_t rowInTile = size_t(s.y & (kTileRows - 1)) * kTileColumns;
        for (int first = 0; first < s.n;) {
            const int x = s.x + first;
            const int at = tileRow + (x >> kTileColumnBits);
            uint64_t* tile = tileOf_[at];
            if (!tile) [[unlikely]] tile = HandOutTile(at);
            job.first = first;
            job.end = std::min(s.n, first + kTileColumns - (x & (kTileColumns - 1)));
            job.depth = tile + rowInTile + size_t(x & (kTileColumns - 1));
            switch (bytes) {
                case 4: Write<4>(kind, job); break;
                case 3: Write<3>(kind, job); break;
                case 2: Write<2>(kind, job); break;
                default: Write<1>(kind, job); break;
            }
            first = job.end;
        }
    }
}

int SoftRenderer::DrawPoly(const Poly& poly) {
    if (!pixels_ || !depthBlock_ || !model_) return 0;
    if (poly.count < 3 || poly.count > kMaxPolyVerts) return 0;
    const VertexSet& verts = model_->verts;
    const int vertexCount = std::min<int64_t>(verts.count, int64_t(verts.screen.size()));
    for (int j = 0; j < poly.count; ++j)
        if (poly.verts[j] < 0 || poly.verts[j] >= vertexCount) return 0;

    const Bitmap* main = Texels(model_->TextureImage(poly.texture));
    const Bitmap* second = Texels(model_->TextureImage(poly.secondaryTexture));
    // Texture coordinates are interpolated only when a layer reads them.
    const int spanCount = ScanConvert(poly, main ? main->width : kDefaultTextureSize,
                                      main ? main->height : kDefaultTextureSize, main || second);
    if (spanCount == 0) return 1;

    DrawLayer(main, poly.flags, poly, spanCount, Layer::Main);
    // The second layer reuses the spans, whose u and v were scaled by the
    // main layer's texture size.
    if (second) DrawLayer(second, poly.secondaryFlags, poly, spanCount, Layer::Second);
    return 1;
}
