#pragma once
#include "math/Point.h"
#include "platform/Canvas.h"
#include "views/PaneKind.h"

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
// model axes h and v, signed as the pane kind shows them.
struct OrthoProjection {
    float unitsPerPixel = 1.0f;
    float originX = 0.0f, originY = 0.0f;
    // The pane kind's axes, as members and signs, so that picking them costs
    // one load each; a sign of 1.0f leaves every value, infinities and
    // not-a-numbers among them, exactly as it is.
    float Point::*horizontal = &Point::x;
    float Point::*vertical = &Point::y;
    float horizontalSign = 1.0f, verticalSign = 1.0f;

    // The projection a pane of `kind` uses at this scale and origin.
    static OrthoProjection For(const PaneKind& kind, float unitsPerPixel, float originX, float originY) {
        return {.unitsPerPixel = unitsPerPixel,
                .originX = originX,
                .originY = originY,
                .horizontal = Member(kind.horizontal.axis),
                .vertical = Member(kind.vertical.axis),
                .horizontalSign = static_cast<float>(kind.horizontal.sign),
                .verticalSign = static_cast<float>(kind.vertical.sign)};
    }

    PixelPoint operator()(const Point& p) const {
        const float h = p.*horizontal * horizontalSign, v = p.*vertical * verticalSign;
        // At zoom 100 the scale is 1, and a division by 1 changes nothing:
        // it is left out of the per-vertex work.
        if (unitsPerPixel == 1.0f) return {TruncatePixel(h + originX), TruncatePixel(originY - v)};
        return {TruncatePixel(h / unitsPerPixel + originX), TruncatePixel(originY - v / unitsPerPixel)};
    }

private:
    static constexpr float Point::*Member(Axis axis) {
        return axis == Axis::X ? &Point::x : axis == Axis::Y ? &Point::y : &Point::z;
    }
};
