#pragma once
#include <cstdint>
#include <vector>

#include "geometry/VertexTransform.h"
#include "math/Point.h"
#include "platform/Canvas.h"

class ToolContext;

// Snapping a drag in model units rather than pane pixels: the offset that
// carries one vertex of the dragged selection (its base) onto the grid, or
// onto another vertex under the pointer.

// How near the pointer, in pane pixels, a vertex must be to be snapped to.
constexpr int kVertexSnapPixels = 10;

// `offset` changed on the masked axes so that `base` moved by it lands on a
// whole multiple of `step`; the other axes as they are.  Expects step > 0.
Point SnapOffsetToGrid(const Point& base, const Point& offset, float step, AxisMask axes);

// The unmarked vertex whose pixel is nearest `pointer`, within
// kVertexSnapPixels; -1 when there is none.  Walks every vertex once.
int32_t VertexNear(ToolContext& context, PixelPoint pointer);

// Of `points` (model points), the index of the one whose pixel is nearest
// `pixel`; -1 when none has a pixel.
int NearestPoint(const ToolContext& context, const std::vector<Point>& points, PixelPoint pixel);
