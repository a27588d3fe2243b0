/*
 * Builds up rotations in a matrix and applies it to points. Each rotation turns its degrees into a
 * cosine and sine, then mixes two columns in place, so the rotation called last acts on a point
 * first.
 */
#include "math/Matrix.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

void Angle(double degrees, double& cs, double& sn) {
    const double theta = degrees * (1.0 / 360.0) * kPi * 2.0;
    cs = std::cos(theta);
    sn = std::sin(theta);
}

// Post-multiplying by a rotation mixes two columns of every row.
void MixColumns(double m[4][4], int a, int b, double cs, double sn) {
    for (int r = 0; r < 4; ++r) {
        // Both old values are read before either is written, because the second result still needs
        // the unrotated column a.
        const double va = m[r][a], vb = m[r][b];
        m[r][a] = cs * va + sn * vb;
        m[r][b] = cs * vb - sn * va;
    }
}

}  // namespace

void Matrix::Identity() {
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) m[r][k] = r == k ? 1.0 : 0.0;
}

Point4 Matrix::Transform(const Point4& p) const {
    const double in[4] = {p.x, p.y, p.z, p.w};
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2] + m[r][3] * in[3];
    return {out[0], out[1], out[2], out[3]};
}

Point Matrix::TransformPoint(const Point& p) const {
    Point4 q = Transform(Point4(p));
    // A w of 0 skips the division, and x, y, z come back undivided.
    q.Homogenize();
    return Point(q);
}

void Matrix::RotateX(double degrees) {
    double cs, sn;
    Angle(degrees, cs, sn);
    MixColumns(m, 1, 2, cs, sn);
}

void Matrix::RotateY(double degrees) {
    double cs, sn;
    Angle(degrees, cs, sn);
    // About Y the sign of the sine is the other way round.
    MixColumns(m, 0, 2, cs, -sn);
}

void Matrix::RotateZ(double degrees) {
    double cs, sn;
    Angle(degrees, cs, sn);
    // From the identity, 90 degrees gives rows (0, -1) and (1, 0), up to rounding, which takes x
    // onto y.
    MixColumns(m, 0, 1, cs, sn);
}
