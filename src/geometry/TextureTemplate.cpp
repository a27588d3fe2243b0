// The texture template: the layout of the selected polys (planar along an
// axis, or their own u, v) drawn into a texture image and written back to its
// file, for an artist to paint over.

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/TextureMapping.h"
#include "image/Color.h"
#include "image/ImageFile.h"
#include "image/PcxFile.h"
#include "model/Model.h"
#include "model/TexturePath.h"

namespace {

// Where the template's extent search starts.  Narrower than the mappings'
// on purpose: it is the range the template has always been laid out in.
constexpr float kTemplateExtentStart = 1000.0f;
// The palette index of a template line.
constexpr uint8_t kLineIndex = 0;

void Project(const Point& q, Axis axis, float& s, float& t) {
    switch (axis) {
        case Axis::Z: s = q.x, t = -q.y; break;
        case Axis::Y: s = q.x, t = -q.z; break;
        case Axis::X:
        default: s = q.y, t = -q.z; break;
    }
}

// Truncates towards zero.  A hidden marked poly may lie far outside the
// extent: such values are held just outside the image, where the line test
// refuses them as it would the true value, instead of overflowing.
int32_t ToPixel(double value, int32_t size) {
    if (!(value > -1.0)) return -1;
    if (value > size + 1.0) return size + 1;
    return static_cast<int32_t>(std::trunc(value));
}

bool UsableCorner(const Model& model, const Poly& p, int k) {
    return p.verts[k] >= 0 && p.verts[k] < model.verts.count;
}

// Clips the segment to [0, w] x [0, h] (Liang-Barsky); false when nothing is
// left.  Clipping first keeps the drawing cost bounded by the picture's size
// however far outside it a u, v lies.
bool ClipToPicture(double& x0, double& y0, double& x1, double& y1, double w, double h) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, w - x0, y0, h - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx, y0 = y0 + t0 * dy;
    return true;
}

// Draws the edge between two u, v points in picture units (u * width,
// v * height), clipped to the picture; lines that leave the unit square are
// drawn as far as the picture reaches, not refused.
void DrawUvLine(Bitmap& image, double x0, double y0, double x1, double y1) {
    const int32_t w = image.width, h = image.height;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (!ClipToPicture(x0, y0, x1, y1, w, h)) return;
    uint8_t* pixels = image.WritableIndexed();
    if (!pixels) return;
    const double dx = x1 - x0, dy = y1 - y0;
    const int32_t steps = static_cast<int32_t>(std::ceil(std::max(std::abs(dx), std::abs(dy)))) + 1;
    for (int32_t k = 0; k <= steps; ++k) {
        const double f = static_cast<double>(k) / steps;
        const int32_t x = std::min(static_cast<int32_t>(std::floor(x0 + dx * f)), w - 1);
        const int32_t y = std::min(static_cast<int32_t>(std::floor(y0 + dy * f)), h - 1);
        if (x >= 0 && y >= 0) pixels[static_cast<size_t>(y) * w + x] = kLineIndex;
    }
}

// True when every corner of the marked poly names a vertex the model holds.
bool UsablePoly(const Model& model, const Poly& p, int n) {
    for (int k = 0; k < n; ++k)
        if (!UsableCorner(model, p, k)) return false;
    return true;
}

// Draws the marked polys' current u, v into the picture; true when any
// marked poly was there to draw.
bool PaintUvLayout(const Model& model, Bitmap& image) {
    bool any = false;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        const int n = std::clamp(p.count, 0, kMaxPolyVerts);
        if (!p.selected || n == 0 || !UsablePoly(model, p, n)) continue;
        if (!any && !image.WritableIndexed()) return false;
        any = true;
        const double w = image.width, h = image.height;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            DrawUvLine(image, w * p.u[k], h * p.v[k], w * p.u[j], h * p.v[j]);
        }
    }
    return any;
}

}  // namespace

void DrawTemplateLine(Bitmap& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t w = image.width, h = image.height;
    if (!image.HasIndexed() || w <= 0 || h <= 0) return;
    if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0) return;
    if (x0 > w || y0 > h || x1 > w || y1 > h) return;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return;
    uint8_t* pixels = image.WritableIndexed();
    if (!pixels) return;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t x = static_cast<int32_t>(x0 + dx / length * k);
        const int32_t y = static_cast<int32_t>(y0 + dy / length * k);
        if (x >= 0 && x < w && y >= 0 && y < h) pixels[static_cast<size_t>(y) * w + x] = kLineIndex;
    }
}

int Model::PaintTemplate(int32_t slot, Axis axis, TemplateLayout layout) {
    if (slot < 0 || slot >= textureCount) return 0;
    Bitmap& image = textures[slot].image;
    if (!image.HasIndexed() || image.width <= 0 || image.height <= 0) return 0;
    if (layout == TemplateLayout::Uv) {
        if (!PaintUvLayout(*this, image)) return 0;
        return WriteTemplate(slot);
    }

    // The extent of the visible marked polys.
    float slo = kTemplateExtentStart, shi = -kTemplateExtentStart;
    float tlo = kTemplateExtentStart, thi = -kTemplateExtentStart;
    for (int32_t i = 0; i < polyCount; ++i) {
        const Poly& p = polys[i];
        if (!p.selected || (p.state & PolyState::Hidden)) continue;
        for (int k = 0; k < p.Corners(); ++k) {
            if (!UsableCorner(*this, p, k)) continue;
            float s, t;
            Project(verts.location[p.verts[k]], axis, s, t);
            slo = std::min(slo, s);
            shi = std::max(shi, s);
            tlo = std::min(tlo, t);
            thi = std::max(thi, t);
        }
    }
    // A layout without width or height (or without any visible marked poly)
    // has no sound scale: draw nothing and leave the file alone.
    if (!(shi > slo) || !(thi > tlo)) return 0;
    const float ks = 1.0f / (shi - slo), kt = 1.0f / (thi - tlo);
    // The lines go into pixels of this slot's own: undo steps (and other
    // slots of the same name) keep the picture as it was.
    if (!image.WritableIndexed()) return 0;

    const int32_t w = image.width, h = image.height;
    const auto pixel = [&](int32_t vertex, int32_t& x, int32_t& y) {
        float s, t;
        Project(verts.location[vertex], axis, s, t);
        x = ToPixel(static_cast<double>(w) * ks * (s - slo), w);
        y = ToPixel(static_cast<double>(h) * kt * (t - tlo), h);
    };
    for (int32_t i = 0; i < polyCount; ++i) {
        const Poly& p = polys[i];
        const int n = p.Corners();
        if (!p.selected || n == 0) continue;
        bool usable = true;
        for (int k = 0; k < n; ++k) usable = usable && UsableCorner(*this, p, k);
        if (!usable) continue;
        for (int k = 0; k < n; ++k) {
            int32_t x0, y0, x1, y1;
            pixel(p.verts[k], x0, y0);
            pixel(p.verts[(k + 1) % n], x1, y1);
            DrawTemplateLine(image, x0, y0, x1, y1);
        }
    }

    return WriteTemplate(slot);
}

int Model::WriteTemplate(int32_t slot) {
    const Bitmap& image = textures[slot].image;
    const int32_t w = image.width, h = image.height;
    // A PNG (or other true-colour file) is the artist's own: PCX bytes never
    // go under its name.  The template stays in the image, which Save as
    // PCX in the Texture Mapping dialog can write.
    if (IsTrueColourName(textures[slot].name)) return 0;
    PcxFile pcx;
    if (pcx.FromIndexed(w, h, image.indexed.get(), StandardPalette) != PcxFile::kOk) return 0;
    // Back into the file the image was read from, when that is one of the
    // model's own: a name such as "../elsewhere/x.pcx" or an absolute one
    // must never make a model file overwrite what lies outside its folder.
    const std::string path = FindTextureFile(textures[slot].name, textureSource.modelFolder);
    if (!IsInsideFolder(path, textureSource.modelFolder)) return kTemplateNotWritten;
    return pcx.Save(path.c_str()) == PcxFile::kOk ? 1 : 0;
}
