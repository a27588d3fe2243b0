#pragma once
#include <algorithm>

#include "math/Matrix.h"
#include "math/Point.h"

// The eye of the perspective view.  Its own frame has x right, y up and z
// forward; model y and z trade places on the way in.
struct Camera {
    Point4 position{0.0, 0.0, 0.0, 1.0};
    Point4 right{1.0, 0.0, 0.0, 1.0};
    Point4 up{0.0, 1.0, 0.0, 1.0};
    Point4 forward{0.0, 0.0, 1.0, 1.0};

    Camera() = default;
    // Position in model coordinates, as for MoveTo.
    Camera(double x, double y, double z) { MoveTo(x, y, z); }

    // Stores (x, z, y) in the camera frame.
    void MoveTo(double x, double y, double z);
};

struct ScreenPoint {
    float x = 0.0f, y = 0.0f, depth = 0.0f, rhw = 0.0f;
};

// The perspective mapping from the model through the view's matrix into the
// camera's frame and on to the screen.  It runs for every vertex and every
// centroid of every frame, so its steps are inline: the pane calls them with
// constants it works out once per size, the whole mapping is
// ProjectToCamera then ProjectToScreen.

// One row of the view's matrix applied to (x, y, z, 1).
inline double OrbitRow(const Matrix& orbit, int row, double x, double y, double z) {
    const double* m = orbit.m[row];
    return m[0] * x + m[1] * y + m[2] * z + m[3] * 1.0;
}

// The camera-space point of a model point already taken through the view's
// matrix (homogeneous ox, oy, oz, ow; a w of 0 is not divided by).  A w of 1
// (every matrix the pane builds) needs no division: x / 1 is x exactly.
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

// A model point rotated by the view's matrix O, in camera space.
inline Point ProjectToCamera(const Matrix& O, const Camera& camera, const Point& p) {
    const double x = p.x, y = p.y, z = p.z;
    return CameraOfOrbited(camera, OrbitRow(O, 0, x, y, z), OrbitRow(O, 1, x, y, z), OrbitRow(O, 2, x, y, z),
                           OrbitRow(O, 3, x, y, z));
}

// Camera space to the screen of a client `clientHeight` rows high whose
// projection constants are `scale`, `centerX` and `centerY` (ScreenScale,
// ScreenCenterX and ScreenCenterY).  Answers false, leaving `out` alone, for
// a point at or behind the eye (depth <= 0), which has no place on the screen.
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

// The projection constants of a client of W x H pixels and field-of-view
// factor f: the larger side spans the field, and the centre sits half a
// pixel off the middle.
inline double ScreenScale(int W, int H, double f) { return std::max(W / f, H / f); }
inline double ScreenCenterX(int W) { return W * 0.5 - 0.5; }
inline double ScreenCenterY(int H) { return H * 0.5 + 0.5; }

// Camera space to screen pixels for a client of W x H and field-of-view
// factor f; false for a point at or behind the eye, as ScreenOfCamera.
inline bool ProjectToScreen(const Point& q, int W, int H, double f, ScreenPoint& out) {
    return ScreenOfCamera(q, ScreenScale(W, H, f), ScreenCenterX(W), ScreenCenterY(H), H, out);
}
