/*
 * Moves the eye: model (1, 2, 3) is stored as (1, 3, 2).
 */
#include "math/Camera.h"

void Camera::MoveTo(double x, double y, double z) { position = Point4(x, z, y, 1.0); }
