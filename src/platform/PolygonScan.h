#pragma once
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

// The one inside rule shared by Canvas::Polygon and Region, so that what a
// pane fills and what a click hits are the same pixels.
//
// Pixel (x, y) is sampled at the integer point (x, y).  On row y an edge
// counts when its upper end is at or above the row and its lower end below
// it (so a point on a top edge is inside and one on a bottom edge outside;
// horizontal edges never count).  Where the edge crosses the row, the first
// pixel at or right of the crossing starts a run and the run stops before the
// next crossing's first pixel (so a left edge is inside and a right edge
// outside).

struct EdgeCrossing {
    int64_t x;    // the first column at or right of the crossing
    int32_t dir;  // +1 for an edge running down the screen, -1 up
};

// True when the points span so much that products of two coordinate
// differences need more than 64 bits.
bool NeedsWideArithmetic(const PixelPoint* points, int count);

// The crossings of row y by the closed polygon, sorted by column.  `wide` is
// NeedsWideArithmetic of the points, passed in so that a caller scanning many
// rows computes it once.
void RowCrossings(const PixelPoint* points, int count, int64_t y, bool wide, std::vector<EdgeCrossing>& out);
