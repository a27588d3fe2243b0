#include <cmath>

#include "views/ModelView.h"
#include "views/OrthoProjection.h"

OrthoProjection ModelView::Ortho() const {
    OrthoProjection o;
    o.kind = kind_;
    o.unitsPerPixel = TheViewSettings().unitsPerPixel;
    o.originX = static_cast<float>(origin_.x);
    o.originY = static_cast<float>(origin_.y);
    return o;
}

bool ModelView::ModelToPixel(const Point& p, PixelPoint& out) const {
    if (!IsPerspective()) {
        out = Ortho()(p);
        return true;
    }
    ScreenPoint sp;
    if (!ProjectCamera(ToCamera(p), sp)) return false;
    out.x = TruncatePixel(sp.x);
    out.y = TruncatePixel(sp.y);
    return true;
}

PixelPoint ModelView::ModelToPixel(const Point& p) const {
    PixelPoint out;
    if (!ModelToPixel(p, out)) return PixelPoint{};
    return out;
}

void ModelView::PixelToModel(int x, int y, int& X, int& Y) const {
    const float s = TheViewSettings().unitsPerPixel;
    X = TruncatePixel(static_cast<float>(x - origin_.x) * s);
    Y = TruncatePixel(static_cast<float>(origin_.y - y) * s);
}

Point ModelView::PixelDeltaToModel(int dx, int dy) const {
    const float s = TheViewSettings().unitsPerPixel;
    const float h = static_cast<float>(dx) * s;
    const float v = -static_cast<float>(dy) * s;
    switch (kind_) {
        case ViewKind::Top: return {h, v, 0.0f};
        case ViewKind::Back: return {h, 0.0f, v};
        case ViewKind::RightSide: return {0.0f, h, v};
        case ViewKind::Perspective: break;
    }
    return {0.0f, 0.0f, 0.0f};
}

Point ModelView::ToCamera(const Point& p) const {
    if (!camera_) return p;
    // ProjectToCamera step for step, inline: it runs for every vertex and
    // every centroid of every frame.  The same operations in the same order
    // give the same bits.
    const double (*m)[4] = orbit_.m;
    const double x = p.x, y = p.y, z = p.z;
    double ox = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3] * 1.0;
    double oy = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3] * 1.0;
    double oz = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3] * 1.0;
    const double ow = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3] * 1.0;
    if (ow != 0.0) {
        ox /= ow;
        oy /= ow;
        oz /= ow;
    }
    const float qx = static_cast<float>(ox), qy = static_cast<float>(oy), qz = static_cast<float>(oz);
    const Camera& c = *camera_;
    const double rx = static_cast<float>(qx - c.position.x);
    const double ry = static_cast<float>(qz - c.position.y);
    const double rz = static_cast<float>(qy - c.position.z);
    return Point(static_cast<float>(rx * c.right.x + ry * c.right.y + rz * c.right.z),
                 static_cast<float>(rx * c.up.x + ry * c.up.y + rz * c.up.z),
                 static_cast<float>(rx * c.forward.x + ry * c.forward.y + rz * c.forward.z));
}

bool ModelView::ProjectCamera(const Point& q, ScreenPoint& out) const {
    // At or behind the eye there is no screen position.
    if (!(q.z > 0.0f)) return false;
    const float rhw = 1.0f / q.z;
    out.x = static_cast<float>(rhw * (q.x * projectionScale_) + centerX_);
    out.y = static_cast<float>(clientHeight_ - (rhw * (q.y * projectionScale_) + centerY_));
    out.depth = 1.0f - rhw;
    out.rhw = rhw;
    return true;
}
