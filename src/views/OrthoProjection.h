#pragma once
#include "math/Point.h"
#include "platform/Canvas.h"
#include "views/ViewTypes.h"

// A pixel coordinate from a floating-point position, truncated toward zero
// and kept far inside int range so that no conversion overflows; the
// drawing layer clips what lies outside the pane.
inline int TruncatePixel(float v) {
    constexpr float kPixelLimit = 1 << 30;
    if (!(v > -kPixelLimit)) return v != v ? 0 : -(1 << 30);
    if (!(v < kPixelLimit)) return 1 << 30;
    return static_cast<int>(v);
}

// The orthographic mapping of one pane, taken once per paint so that the
// per-vertex work is a few operations: pixel x = truncate(h / s + ox),
// pixel y = truncate(oy - v / s) for the pane's horizontal and vertical
// model axes h and v.
struct OrthoProjection {
    ViewKind kind = ViewKind::Top;
    float unitsPerPixel = 1.0f;
    float originX = 0.0f, originY = 0.0f;

    PixelPoint operator()(const Point& p) const {
        float h = p.x, v = p.y;
        if (kind == ViewKind::Back) {
            v = p.z;
        } else if (kind == ViewKind::RightSide) {
            h = p.y;
            v = p.z;
        }
        // At zoom 100 the scale is 1, and a division by 1 changes nothing:
        // it is left out of the per-vertex work.
        if (unitsPerPixel == 1.0f) return {TruncatePixel(h + originX), TruncatePixel(originY - v)};
        return {TruncatePixel(h / unitsPerPixel + originX), TruncatePixel(originY - v / unitsPerPixel)};
    }
};
