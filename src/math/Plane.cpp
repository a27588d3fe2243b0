/*
 * Fits planes to points and measures how far a polygon is from flat. For more than three corners,
 * the mean plane averages the planes of the corner triples, and the curvature compares their
 * normals pair by pair.
 */
#include "math/Plane.h"

#include <algorithm>
#include <vector>

void Plane::Clear() {
    d = 0.0;
    n = Point4(0.0, 0.0, 0.0, 1.0);
}

void Plane::FromPoints(const Point4& p0, const Point4& p1, const Point4& p2) {
    n = Cross(p1 - p0, p2 - p0);
    // Collinear points give a zero cross product, which stays zero here, so d below comes out as 0
    // too.
    n.Normalize();
    n.w = 1.0;
    d = Dot(p0, n);
}

Point4 Plane::Project(const Point4& p) const {
    // This is the signed distance from the plane only while n has unit length.
    const double o = Dot(n, p) - d;
    return {p.x - n.x * o, p.y - n.y * o, p.z - n.z * o, 1.0};
}

namespace {

// The count corner triples of a polygon: (i, i+1, i+2) for i = 0 .. count-3,
// then (count-2, count-1, 0) and (count-1, 0, 1).
std::vector<Plane> CornerPlanes(const Point4* p, int count) {
    std::vector<Plane> planes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        planes[static_cast<size_t>(i)].FromPoints(p[i], p[(i + 1) % count], p[(i + 2) % count]);
    return planes;
}

}  // namespace

Plane PolygonPlane(const Point4* points, int count) {
    Plane result;
    if (count < 3) return result;
    if (count == 3) {
        result.FromPoints(points[0], points[1], points[2]);
        return result;
    }
    const std::vector<Plane> planes = CornerPlanes(points, count);
    double d = 0, x = 0, y = 0, z = 0;
    for (const Plane& pl : planes) {
        d += pl.d;
        x += pl.n.x;
        y += pl.n.y;
        z += pl.n.z;
    }
    const double f = 1.0 / count;
    result.d = d * f;
    result.n = Point4(x * f, y * f, z * f, 1.0);
    return result;
}

double PolygonCurvature(const Point4* points, int count) {
    if (count <= 3) return 0.0;
    const std::vector<Plane> planes = CornerPlanes(points, count);
    double largest = 0.0;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const double len = (planes[i].n - planes[j].n).Length();
            largest = std::max(largest, len);
            // Unit normals 60 degrees apart differ by 2 * sin(30) = 1, the top of the range, so no
            // later pair can change the answer.
            if (len >= 1.0) return 1.0;
        }
    }
    return std::min(largest, 1.0);
}
