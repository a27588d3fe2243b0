#pragma once
#include "math/Point.h"

// A 4 x 4 matrix of doubles, row-major, applied to column vectors:
// out[r] = sum over k of m[r][k] * in[k].  A new matrix is the identity.
struct Matrix {
    double m[4][4];

    Matrix() { Identity(); }

    void Identity();
    // M * p, all four components.
    Point4 Transform(const Point4& p) const;
    // Transforms (p, 1), homogenizes, and answers x, y, z in single precision.
    Point TransformPoint(const Point& p) const;
    // Post-multiply by a right-handed rotation: M <- M * R.  Degrees.
    void RotateX(double degrees);
    void RotateY(double degrees);
    void RotateZ(double degrees);
};
