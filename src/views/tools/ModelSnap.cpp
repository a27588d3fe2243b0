/*
 * Works out where a drag snaps: onto grid multiples by arithmetic on each axis, or onto a vertex
 * by comparing squared pixel distances in the pane. Points without a pixel in the pane are passed
 * over.
 */
#include "views/tools/ModelSnap.h"

#include <algorithm>
#include <cmath>

#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "views/tools/Tool.h"

namespace {

// Squared pixel distance, in 64 bits so that far pixels cannot overflow.
int64_t Distance2(PixelPoint a, PixelPoint b) {
    const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The offset on one axis that puts `base` on the nearest multiple of step.
float SnapAxis(float base, float offset, float step) {
    // The place reached is rounded, not the offset: base 3, offset 6 and step 4 give 9 / 4 = 2.25,
    // so the target is 8 and the offset becomes 5. A step of zero would divide by zero.
    const double target = std::round((static_cast<double>(base) + offset) / step) * step;
    return static_cast<float>(target - base);
}

}  // namespace

Point SnapOffsetToGrid(const Point& base, const Point& offset, float step, AxisMask axes) {
    Point d = offset;
    if (axes.x) d.x = SnapAxis(base.x, offset.x, step);
    if (axes.y) d.y = SnapAxis(base.y, offset.y, step);
    if (axes.z) d.z = SnapAxis(base.z, offset.z, step);
    return d;
}

int32_t VertexNear(ToolContext& context, PixelPoint pointer) {
    const VertexSet& verts = context.Document().model.verts;
    const int n = verts.CheckedCount();
    int32_t best = -1;
    int64_t bestDistance = static_cast<int64_t>(kVertexSnapPixels) * kVertexSnapPixels;
    for (int i = 0; i < n; ++i) {
        // Marked vertices are passed over, or a dragged vertex under the pointer could be its own
        // target.
        if (verts.selected[i]) continue;
        PixelPoint q;
        if (!context.ModelToPixel(verts.location[i], q)) continue;
        const int64_t d = Distance2(q, pointer);
        // A vertex exactly at the limit still counts; of equally near ones the first stays.
        if (d <= bestDistance && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int NearestPoint(const ToolContext& context, const std::vector<Point>& points, PixelPoint pixel) {
    int best = -1;
    int64_t bestDistance = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        PixelPoint q;
        if (!context.ModelToPixel(points[k], q)) continue;
        const int64_t d = Distance2(q, pixel);
        // Unlike VertexNear there is no distance limit: the first point with a pixel is taken
        // however far it lies.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = d;
        }
    }
    return best;
}
