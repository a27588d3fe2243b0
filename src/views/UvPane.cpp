// The UV editor's pane.  The texture layer is drawn pixel by pixel into a
// buffer (each pixel looks up the texel under it, so any zoom shows the
// texture's own pixels as squares) and copied to the canvas; the wireframe
// is drawn over it with the canvas's lines.

#include "views/UvPane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "uv/UvMeasures.h"
#include "views/EditorSession.h"
#include "views/PanePicture.h"

namespace {

// Space round the unit square when the pane is fitted, as a share of the
// pane's smaller side.
constexpr double kFitMargin = 0.08;
// Zoom steps of the wheel, and the limits (pixels per texture unit).
constexpr double kZoomStep = 1.25;
constexpr double kMinScale = 4.0;
constexpr double kMaxScale = 65536.0;
// Tiles beyond this many squares from the unit square are left blank: a
// repeat that far out tells nothing.
constexpr int kTileReach = 4;
// Squares of the checker shown when the slot has no picture, across the
// unit square.
constexpr int kCheckerSquares = 8;

const ColorRef kBackground = Rgb(64, 64, 64);
const ColorRef kWire = Rgb(255, 255, 255);
const ColorRef kOverlapWire = Rgb(255, 40, 40);

// A colour of the picture's format (0x00RRGGBB) halfway to the background,
// for the repeated tiles.
uint32_t Faded(uint32_t c) {
    const uint32_t bg = (64u << 16) | (64u << 8) | 64u;
    return ((c >> 1) & 0x7F7F7Fu) + ((bg >> 1) & 0x7F7F7Fu);
}

uint32_t FromPalette(uint8_t index) {
    const PaletteEntry& e = StandardPalette[index];
    return (static_cast<uint32_t>(e.red) << 16) | (static_cast<uint32_t>(e.green) << 8) | e.blue;
}

// The texel at a place within one tile (0 <= fu, fv < 1).
uint32_t Texel(const Bitmap* image, double fu, double fv) {
    if (image && image->width > 0 && image->height > 0) {
        const int tx = std::clamp(static_cast<int>(fu * image->width), 0, image->width - 1);
        const int ty = std::clamp(static_cast<int>(fv * image->height), 0, image->height - 1);
        const size_t at = static_cast<size_t>(ty) * static_cast<size_t>(image->width) + static_cast<size_t>(tx);
        if (image->HasIndexed()) return FromPalette(image->indexed[at]);
        if (image->colors) return image->colors[at] & 0xFFFFFFu;
    }
    const int cx = static_cast<int>(fu * kCheckerSquares), cy = static_cast<int>(fv * kCheckerSquares);
    return (cx + cy) % 2 ? 0xC8C8C8u : 0x787878u;
}

// How much of a face's fill colour shows over the texture.
constexpr uint32_t kFillAlpha = 128;  // of 256
// Distortion (the larger of angle and area, 0 is none) shown fully red.
constexpr double kStretchRed = 1.0;
const uint32_t kOverlapFill = 0xFF0000u;

// Blue for no stretch through cyan, green and yellow to red for
// kStretchRed or more (0x00RRGGBB).
uint32_t StretchColour(const UvDistortion& d) {
    const double s = std::max(d.angle, d.area);
    const double t = std::isfinite(s) ? std::clamp(s / kStretchRed, 0.0, 1.0) : 1.0;
    const double h = 4.0 * (1.0 - t);  // 4 blue, 3 cyan, 2 green, 1 yellow, 0 red
    const auto channel = [](double x) { return static_cast<uint32_t>(std::lround(255.0 * std::clamp(x, 0.0, 1.0))); };
    const uint32_t r = channel(2.0 - h), g = channel(h < 2.0 ? h : 4.0 - h), b = channel(h - 2.0);
    return (r << 16) | (g << 8) | b;
}

uint32_t Blend(uint32_t under, uint32_t over) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (under >> shift) & 0xFFu, b = (over >> shift) & 0xFFu;
        out |= ((a * (256 - kFillAlpha) + b * kFillAlpha) >> 8) << shift;
    }
    return out;
}

// Fills a polygon given in pixel coordinates (even-odd, pixel centres) into
// a w x h buffer, blending `colour` over what is there.  Rows and columns
// outside the buffer are never visited, so a face far off the pane costs
// nothing.
void FillPolygon(std::vector<uint32_t>& pixels, int w, int h, const double* xs, const double* ys, int n,
                 uint32_t colour) {
    double top = ys[0], bottom = ys[0];
    for (int k = 1; k < n; ++k) top = std::min(top, ys[k]), bottom = std::max(bottom, ys[k]);
    if (!(bottom >= 0.0) || !(top < h)) return;
    const int y0 = static_cast<int>(std::max(0.0, std::ceil(top - 0.5)));
    const int y1 = static_cast<int>(std::min(h - 1.0, std::floor(bottom - 0.5)));
    double cross[kMaxPolyVerts];
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        int found = 0;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            if ((ys[k] <= cy) == (ys[j] <= cy)) continue;
            cross[found++] = xs[k] + (cy - ys[k]) / (ys[j] - ys[k]) * (xs[j] - xs[k]);
        }
        // At most kMaxPolyVerts crossings: an insertion sort in place.
        for (int i = 1; i < found; ++i)
            for (int j = i; j > 0 && cross[j] < cross[j - 1]; --j) std::swap(cross[j], cross[j - 1]);
        uint32_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(w)];
        for (int i = 0; i + 1 < found; i += 2) {
            const double a = std::max(0.0, std::ceil(cross[i] - 0.5));
            const double b = std::min(w - 1.0, std::floor(cross[i + 1] - 0.5));
            for (int x = static_cast<int>(a); x <= static_cast<int>(b) && a <= b; ++x) row[x] = Blend(row[x], colour);
        }
    }
}

// The selected polys that exist, in list order.
std::vector<int32_t> SelectedPolys(const EditorSession& session, const Model& model) {
    std::vector<int32_t> out;
    for (const int32_t p : session.selection.Polys())
        if (p >= 0 && p < model.polyCount) out.push_back(p);
    return out;
}

}  // namespace

ViewKind UvEditorKind() {
    static const ViewKind kind = RegisterPaneKind({.label = "UV Editor",
                                                   .word = "uv",
                                                   .jsonName = "UvEditor",
                                                   .horizontal = {.axis = Axis::X, .sign = 1},
                                                   .vertical = {.axis = Axis::Y, .sign = -1},
                                                   .depth = {.axis = Axis::Z, .sign = 1},
                                                   .projection = PaneProjection::Flat});
    return kind;
}

UvPane::UvPane(EditorSession& session, QuarnDoc& doc) : session_(session), doc_(doc) {}

void UvPane::OnSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (!fitted_ && width_ > 0 && height_ > 0) Fit();
}

void UvPane::Fit() {
    const double side = std::min(width_, height_);
    scale_ = std::clamp(side * (1.0 - 2 * kFitMargin), kMinScale, kMaxScale);
    originX_ = (width_ - scale_) / 2;
    originY_ = (height_ - scale_) / 2;
    fitted_ = true;
}

void UvPane::Resized(int oldWidth, int oldHeight, int newWidth, int newHeight) {
    originX_ += (newWidth - oldWidth) / 2.0;
    originY_ += (newHeight - oldHeight) / 2.0;
}

ColorRef UvPane::BackgroundBrush() const { return kBackground; }

bool UvPane::SurfaceCovers(int width, int height) const { return width == width_ && height == height_; }

void UvPane::Invalidate(bool erase) {
    if (host_) host_->Invalidate(erase);
}

void UvPane::Draw(Canvas& dc) {
    DrawTexture(dc);
    DrawWireframe(dc);
}

void UvPane::DrawTexture(Canvas& dc) {
    const int w = dc.Width(), h = dc.Height();
    if (w <= 0 || h <= 0) return;
    const Model& model = doc_.model;
    const std::vector<int32_t> polys = SelectedPolys(session_, model);
    const int32_t slot = polys.empty() ? -1 : model.polys[static_cast<size_t>(polys.front())].texture;
    const Bitmap* image = model.TextureImage(slot);
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t bg = (64u << 16) | (64u << 8) | 64u;
    // Each column's tile and place within it are the same on every row.
    std::vector<int> tileX(static_cast<size_t>(w));
    std::vector<double> fracX(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const double u = U(x) + 0.5 / scale_;
        const double t = std::floor(u);
        tileX[static_cast<size_t>(x)] = std::isfinite(t) ? static_cast<int>(std::clamp(t, -1e6, 1e6)) : 1000000;
        fracX[static_cast<size_t>(x)] = u - t;
    }
    for (int y = 0; y < h; ++y) {
        const double v = V(y) + 0.5 / scale_;
        const double t = std::floor(v);
        const int ty = std::isfinite(t) ? static_cast<int>(std::clamp(t, -1e6, 1e6)) : 1000000;
        uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(w)];
        for (int x = 0; x < w; ++x) {
            const int tx = tileX[static_cast<size_t>(x)];
            if (std::abs(tx) > kTileReach || std::abs(ty) > kTileReach) {
                row[x] = bg;
                continue;
            }
            const uint32_t c = Texel(image, fracX[static_cast<size_t>(x)], v - t);
            row[x] = tx == 0 && ty == 0 ? c : Faded(c);
        }
    }
    if (session_.view.uvStretch) FillStretch(w, h, polys);
    dc.CopyPixels(reinterpret_cast<const uint8_t*>(pixels_.data()), w * 4, w, h, 32, PanePicture::Format());

    char text[160];
    const double density = image ? TexelDensity(model, polys, image->width, image->height) : 0.0;
    if (image)
        std::snprintf(text, sizeof text, "UV Editor: %zu polys on %dx%d, %.2f texels per unit", polys.size(),
                      image->width, image->height, density);
    else
        std::snprintf(text, sizeof text, "UV Editor: %zu polys, no picture", polys.size());
    status_ = text;
}

void UvPane::FillStretch(int w, int h, const std::vector<int32_t>& polys) {
    const Model& model = doc_.model;
    const DistortionReport distortion = MeasureDistortion(model, polys);
    const std::vector<uint8_t> overlapping = OverlappingPolys(model, polys);
    for (size_t i = 0; i < polys.size(); ++i) {
        const Poly& p = model.polys[static_cast<size_t>(polys[i])];
        const int n = std::clamp(p.count, 0, kMaxPolyVerts);
        if (n < 3) continue;
        double xs[kMaxPolyVerts], ys[kMaxPolyVerts];
        bool finite = true;
        for (int k = 0; k < n; ++k) {
            xs[k] = PixelX(p.u[k]), ys[k] = PixelY(p.v[k]);
            finite = finite && std::isfinite(xs[k]) && std::isfinite(ys[k]);
        }
        if (!finite) continue;
        const uint32_t colour = overlapping[i] ? kOverlapFill : StretchColour(distortion.perPoly[i]);
        FillPolygon(pixels_, w, h, xs, ys, n, colour);
    }
}

void UvPane::DrawWireframe(Canvas& dc) {
    const Model& model = doc_.model;
    const std::vector<int32_t> polys = SelectedPolys(session_, model);
    const std::vector<uint8_t> overlapping = OverlappingPolys(model, polys);
    // Pixel positions are kept well inside the canvas's coordinate range,
    // so a corner far off the pane still draws its line's visible part.
    const auto px = [&](double u) { return static_cast<int>(std::clamp(std::lround(PixelX(u)), -1000000L, 1000000L)); };
    const auto py = [&](double v) { return static_cast<int>(std::clamp(std::lround(PixelY(v)), -1000000L, 1000000L)); };
    for (int pass = 0; pass < 2; ++pass) {
        // Overlapping polys last, so that their red stays on top.
        dc.SelectPen(Pen::Solid(pass == 0 ? kWire : kOverlapWire));
        for (size_t i = 0; i < polys.size(); ++i) {
            if ((overlapping[i] != 0) != (pass == 1)) continue;
            const Poly& p = model.polys[static_cast<size_t>(polys[i])];
            const int n = std::clamp(p.count, 0, kMaxPolyVerts);
            if (n < 2) continue;
            dc.MoveTo(px(p.u[n - 1]), py(p.v[n - 1]));
            for (int k = 0; k < n; ++k) dc.LineTo(px(p.u[k]), py(p.v[k]));
        }
    }
}

void UvPane::ZoomAbout(double factor, int x, int y) {
    const double u = U(x), v = V(y);
    scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    originX_ = x - u * scale_;
    originY_ = y - v * scale_;
    Invalidate(true);
}

void UvPane::OnMouseWheel(int delta, int x, int y, unsigned /*flags*/) {
    if (delta == 0) return;
    ZoomAbout(delta > 0 ? kZoomStep : 1.0 / kZoomStep, x, y);
}

void UvPane::OnRButtonDown(int x, int y, unsigned /*flags*/) {
    panning_ = true;
    anchorX_ = x, anchorY_ = y;
}

void UvPane::OnRButtonUp(int /*x*/, int /*y*/, unsigned /*flags*/) { panning_ = false; }

void UvPane::OnMouseMove(int x, int y, unsigned flags) {
    if (!panning_ || !(flags & MouseFlag::Right)) {
        panning_ = false;
        return;
    }
    originX_ += x - anchorX_, originY_ += y - anchorY_;
    anchorX_ = x, anchorY_ = y;
    Invalidate(true);
}

bool UvPane::OnKeyDown(ViewKey key, unsigned /*mods*/) {
    const double step = std::max(width_, height_) / 10.0;
    switch (key) {
        case ViewKey::Left: originX_ += step; break;
        case ViewKey::Right: originX_ -= step; break;
        case ViewKey::Up: originY_ += step; break;
        case ViewKey::Down: originY_ -= step; break;
        default: return false;
    }
    Invalidate(true);
    return true;
}
