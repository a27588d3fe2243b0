/*
 * Converts points between model space and pane pixels. A flat pane maps through an OrthoProjection
 * rebuilt per call from the session's zoom and the pane's origin. The perspective pane goes
 * through camera space first, and that step can fail. The pixel-to-model direction uses the flat
 * scale alone.
 */
#include <cmath>

#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/OrthoProjection.h"

OrthoProjection ModelView::Ortho() const {
    OrthoProjection o;
    o.kind = kind_;
    o.unitsPerPixel = session_.view.unitsPerPixel;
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
    // A failed projection comes back as a default PixelPoint; only the two-argument form tells the
    // caller of the failure.
    if (!ModelToPixel(p, out)) return PixelPoint{};
    return out;
}

void ModelView::PixelToModel(int x, int y, int& X, int& Y) const {
    const float s = session_.view.unitsPerPixel;
    X = TruncatePixel(static_cast<float>(x - origin_.x) * s);
    // Pixel rows count downwards while the model axis points up: origin 200, row 180 and 0.5 units
    // per pixel give 10.
    Y = TruncatePixel(static_cast<float>(origin_.y - y) * s);
}

Point ModelView::PixelDeltaToModel(int dx, int dy) const {
    const float s = session_.view.unitsPerPixel;
    const float h = static_cast<float>(dx) * s;
    const float v = -static_cast<float>(dy) * s;
    switch (kind_) {
        case ViewKind::Top: return {h, v, 0.0f};
        case ViewKind::Back: return {h, 0.0f, v};
        case ViewKind::RightSide: return {0.0f, h, v};
        case ViewKind::Perspective: break;
    }
    // A perspective pane has no fixed plane to drag in.
    return {0.0f, 0.0f, 0.0f};
}

Point ModelView::ToCamera(const Point& p) const {
    if (!camera_) return p;
    return ProjectToCamera(orbit_, *camera_, p);
}

bool ModelView::ProjectCamera(const Point& q, ScreenPoint& out) const {
    return ScreenOfCamera(q, projectionScale_, centerX_, centerY_, clientHeight_, out);
}
