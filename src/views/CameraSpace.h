#pragma once
#include "math/Camera.h"
#include "math/Matrix.h"
#include "math/Point.h"

// The perspective pane's mapping from the model through its orbit into the
// camera's frame and on to the screen, as inline arithmetic: it runs for
// every vertex and every centroid of every frame, so it must cost no call.
// The steps are those of ProjectToCamera and ProjectToScreen, operation for
// operation in the same order, so that the results are the same bits.

// The camera-space point of a model point already taken through the orbit
// (homogeneous ox, oy, oz, ow).  A w of 1 (every orbit the pane builds)
// needs no division: x / 1 is x exactly.
inline Point CameraOfOrbited(const Camera& c, double ox, double oy, double oz, double ow) {
    if (ow != 0.0 && ow != 1.0) {
        ox /= ow;
        oy /= ow;
        oz /= ow;
    }
    const float qx = static_cast<float>(ox), qy = static_cast<float>(oy), qz = static_cast<float>(oz);
    const double rx = static_cast<float>(qx - c.position.x);
    const double ry = static_cast<float>(qz - c.position.y);
    const double rz = static_cast<float>(qy - c.position.z);
    return Point(static_cast<float>(rx * c.right.x + ry * c.right.y + rz * c.right.z),
                 static_cast<float>(rx * c.up.x + ry * c.up.y + rz * c.up.z),
                 static_cast<float>(rx * c.forward.x + ry * c.forward.y + rz * c.forward.z));
}

// The orbit applied to (x, y, z, 1), one row.
inline double OrbitRow(const Matrix& orbit, int row, double x, double y, double z) {
    const double* m = orbit.m[row];
    return m[0] * x + m[1] * y + m[2] * z + m[3] * 1.0;
}

inline Point CameraPoint(const Matrix& orbit, const Camera& c, const Point& p) {
    const double x = p.x, y = p.y, z = p.z;
    return CameraOfOrbited(c, OrbitRow(orbit, 0, x, y, z), OrbitRow(orbit, 1, x, y, z), OrbitRow(orbit, 2, x, y, z),
                           OrbitRow(orbit, 3, x, y, z));
}

// Camera space to the screen of a pane whose projection constants are
// `scale`, `centerX`, `centerY` and whose client is `clientHeight` rows.
// False, leaving `out` alone, at or behind the eye.
inline bool ScreenOfCamera(const Point& q, double scale, double centerX, double centerY, int clientHeight,
                           ScreenPoint& out) {
    if (!(q.z > 0.0f)) return false;
    const float rhw = 1.0f / q.z;
    out.x = static_cast<float>(rhw * (q.x * scale) + centerX);
    out.y = static_cast<float>(clientHeight - (rhw * (q.y * scale) + centerY));
    out.depth = 1.0f - rhw;
    out.rhw = rhw;
    return true;
}
