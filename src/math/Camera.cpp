#include "math/Camera.h"

#include <algorithm>

void Camera::MoveTo(double x, double y, double z) { position = Point4(x, z, y, 1.0); }

Point ProjectToCamera(const Matrix& O, const Camera& camera, const Point& p) {
    const Point q = O.TransformPoint(p);
    const Point r(static_cast<float>(q.x - camera.position.x), static_cast<float>(q.z - camera.position.y),
                  static_cast<float>(q.y - camera.position.z));
    const Point4 r4(r);
    return Point(static_cast<float>(Dot(r4, camera.right)), static_cast<float>(Dot(r4, camera.up)),
                 static_cast<float>(Dot(r4, camera.forward)));
}

bool ProjectToScreen(const Point& q, int W, int H, double f, ScreenPoint& out) {
    if (!(q.z > 0.0f)) return false;
    const double S = std::max(W / f, H / f);
    const double cx = W * 0.5 - 0.5;
    const double cy = H * 0.5 + 0.5;
    const float rhw = 1.0f / q.z;
    out.x = static_cast<float>(rhw * (q.x * S) + cx);
    out.y = static_cast<float>(H - (rhw * (q.y * S) + cy));
    out.depth = 1.0f - rhw;
    out.rhw = rhw;
    return true;
}
