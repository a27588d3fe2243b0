/*
 * Converts between a pane's pixels and model units through the pane's origin and the session's
 * unitsPerPixel, with pixel y running down and model values up.
 */
#include <cmath>

#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/OrthoProjection.h"

OrthoProjection ModelView::Ortho() const {
    return OrthoProjection::For(kindRow_, session_.view.unitsPerPixel, static_cast<float>(origin_.x),
                                static_cast<float>(origin_.y));
}

PixelPoint ModelView::ModelToPixel(const Point& p) const {
    PixelPoint out;
    // A point that cannot be projected comes back as a default PixelPoint; callers that must tell
    // the difference use the two-argument form.
    if (!ModelToPixel(p, out)) return PixelPoint{};
    return out;
}

void ModelView::PixelToModel(int x, int y, int& X, int& Y) const {
    const float s = session_.view.unitsPerPixel;
    X = TruncatePixel(static_cast<float>(x - origin_.x) * s);
    Y = TruncatePixel(static_cast<float>(origin_.y - y) * s);
}

Point ModelView::PixelDeltaToModel(int dx, int dy) const {
    const float s = session_.view.unitsPerPixel;
    const float h = static_cast<float>(dx) * s;
    const float v = -static_cast<float>(dy) * s;
    Point d(0.0f, 0.0f, 0.0f);
    // A pane that is not flat has no fixed pair of axes here, so the movement is zero.
    if (!kindRow_.IsFlat()) return d;
    kindRow_.horizontal.Add(d, h);
    kindRow_.vertical.Add(d, v);
    return d;
}
