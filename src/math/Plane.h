#pragma once
#include "math/Point.h"

// The plane of points p with Dot(n, p) == d.  Cleared: d = 0, n = (0,0,0,1).
struct Plane {
    double d = 0.0;
    Point4 n{0.0, 0.0, 0.0, 1.0};

    void Clear();
    // Unit normal of (p1 - p0) x (p2 - p0); collinear points give the cleared plane.
    void FromPoints(const Point4& p0, const Point4& p1, const Point4& p2);
    // The point of the plane nearest to p (w = 1).
    Point4 Project(const Point4& p) const;
};

// Mean plane of a polygon's corner triples (count planes for count > 3; the
// mean normal is not renormalised, so a warped polygon has a shorter normal).
Plane PolygonPlane(const Point4* points, int count);
// 0 for a flat convex polygon, up to 1 for a folded one.
double PolygonCurvature(const Point4* points, int count);
