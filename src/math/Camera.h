#pragma once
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

// A model point rotated by the view's matrix O, in camera space.
Point ProjectToCamera(const Matrix& O, const Camera& camera, const Point& p);

struct ScreenPoint {
    float x = 0.0f, y = 0.0f, depth = 0.0f, rhw = 0.0f;
};

// Camera space to screen pixels for a client of W x H and field-of-view
// factor f.  Answers false, leaving `out` alone, for a point at or behind the
// eye (depth <= 0), which has no place on the screen.
bool ProjectToScreen(const Point& q, int W, int H, double f, ScreenPoint& out);
