/*
 * Applies typed scale, rotation and move values to the marked vertices. The new locations are
 * first worked out in a separate list, and they are copied back only if all of them are finite, so
 * a refused transform needs no undoing.
 */
#include "views/TypedTransform.h"

#include <algorithm>
#include <vector>

#include "geometry/FiniteCoordinates.h"
#include "math/Matrix.h"
#include "model/Limits.h"
#include "model/VertexSet.h"

Point MarkedCentre(const VertexSet& verts) {
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    double sx = 0, sy = 0, sz = 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        sx += verts.location[i].x;
        sy += verts.location[i].y;
        sz += verts.location[i].z;
        ++count;
    }
    // Nothing marked would otherwise divide by zero.
    if (count == 0) return Point(0.0f, 0.0f, 0.0f);
    return Point(static_cast<float>(sx / count), static_cast<float>(sy / count), static_cast<float>(sz / count));
}

namespace {

// The marked vertices' new locations, in index order.
std::vector<Point> TransformedMarked(const VertexSet& verts, const TransformValues& t) {
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    // Taken once, before anything moves, and used for both scaling and turning. Marked x values of
    // 0 and 10 have their pivot at 5, so a factor of 2 puts them at -5 and 15.
    const Point pivot = t.aboutOrigin ? Point(0.0f, 0.0f, 0.0f) : MarkedCentre(verts);
    const float f[3] = {static_cast<float>(t.scale[0]), static_cast<float>(t.scale[1]), static_cast<float>(t.scale[2])};
    // Compared after narrowing to float, so a factor that rounds to 1.0f counts as no scaling.
    const bool scales = f[0] != 1.0f || f[1] != 1.0f || f[2] != 1.0f;
    Matrix rotation;
    rotation.Identity();
    switch (t.axis) {
        case 0: rotation.RotateX(t.angle); break;
        case 1: rotation.RotateY(t.angle); break;
        default: rotation.RotateZ(t.angle); break;
    }
    const Point d(static_cast<float>(t.move[0]), static_cast<float>(t.move[1]), static_cast<float>(t.move[2]));
    std::vector<Point> out;
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        Point l = verts.location[i];
        if (scales) {
            const Point o(l.x - pivot.x, l.y - pivot.y, l.z - pivot.z);
            if (f[0] != 1.0f) l.x = f[0] * o.x + pivot.x;
            if (f[1] != 1.0f) l.y = f[1] * o.y + pivot.y;
            if (f[2] != 1.0f) l.z = f[2] * o.z + pivot.z;
        }
        // Skipped at zero because taking the pivot off and adding it back can round the
        // coordinates.
        if (t.angle != 0.0) {
            const Point r = rotation.TransformPoint(Point(l.x - pivot.x, l.y - pivot.y, l.z - pivot.z));
            l = Point(r.x + pivot.x, r.y + pivot.y, r.z + pivot.z);
        }
        // Only the axes that move are added to, so that a zero keeps a
        // negative zero's sign.
        if (d.x != 0.0f) l.x += d.x;
        if (d.y != 0.0f) l.y += d.y;
        if (d.z != 0.0f) l.z += d.z;
        out.push_back(l);
    }
    return out;
}

}  // namespace

bool ApplyTransform(VertexSet& verts, const TransformValues& t) {
    const std::vector<Point> moved = TransformedMarked(verts, t);
    if (!AllFinite(moved)) return false;
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    // The list holds marked vertices only, so this walk must use the same range and test as
    // TransformedMarked to pair them up.
    size_t next = 0;
    for (int i = 0; i < n; ++i)
        if (verts.selected[i]) verts.location[i] = moved[next++];
    return true;
}
