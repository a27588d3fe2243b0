#include "views/TypedTransform.h"

#include <algorithm>
#include <vector>

#include "math/Matrix.h"
#include "model/Limits.h"
#include "model/VertexSet.h"
#include "views/PaneKind.h"

namespace {

// The marked vertices' new locations, in index order.
std::vector<Point> TransformedMarked(const VertexSet& verts, const TransformValues& t) {
    const int n = verts.CheckedCount();
    const Point pivot = t.aboutOrigin ? Point(0.0f, 0.0f, 0.0f) : MarkedCentre(verts);
    const Point factor(static_cast<float>(t.scale[0]), static_cast<float>(t.scale[1]),
                       static_cast<float>(t.scale[2]));
    // Only the axes that change are written, so that a factor of 1 or a move
    // of 0 keeps the coordinate's bits (a negative zero's sign among them).
    const AxisMask scaled = AxisMask::NotOne(factor);
    Matrix rotation;
    rotation.Identity();
    RotateAbout(rotation, t.axis, t.angle);
    const Point d(static_cast<float>(t.move[0]), static_cast<float>(t.move[1]), static_cast<float>(t.move[2]));
    const AxisMask moved = AxisMask::NonZero(d);
    std::vector<Point> out;
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        Point l = verts.location[i];
        l = ScaledAbout(l, OffsetFrom(l, pivot), pivot, factor, scaled);
        if (t.angle != 0.0) l = TurnedAbout(OffsetFrom(l, pivot), pivot, rotation);
        out.push_back(MovedBy(l, d, moved));
    }
    return out;
}

}  // namespace

bool ApplyTransform(VertexSet& verts, const TransformValues& t) {
    return PlaceMarked(verts, verts.CheckedCount(), TransformedMarked(verts, t));
}
