#include "views/Turntable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

Matrix TurntableOrbit(TurntableAngles angles) {
    // Pitch after yaw: post-multiplied rotations apply right to left.
    Matrix orbit;
    orbit.RotateX(angles.pitch);
    orbit.RotateZ(angles.yaw);
    return orbit;
}

TurntableAngles TurntableOf(const Matrix& orbit) {
    // The model's up axis lands at (0, -sin pitch, cos pitch) and its x axis
    // at (cos yaw, sin yaw cos pitch, sin yaw sin pitch).
    const double pitch = std::atan2(-orbit.m[1][2], orbit.m[2][2]);
    const double sinYaw = orbit.m[1][0] * std::cos(pitch) + orbit.m[2][0] * std::sin(pitch);
    const double yaw = std::atan2(sinYaw, orbit.m[0][0]);
    TurntableAngles angles{.yaw = yaw * kDegreesPerRadian, .pitch = pitch * kDegreesPerRadian};
    if (!std::isfinite(angles.yaw)) angles.yaw = 0.0;
    if (!std::isfinite(angles.pitch)) angles.pitch = 0.0;
    return angles;
}

TurntableAngles TurnBy(TurntableAngles angles, int dx, int dy, double degreesPerPixel) {
    angles.yaw = std::remainder(angles.yaw + dx * degreesPerPixel, 360.0);
    angles.pitch = std::clamp(angles.pitch + dy * degreesPerPixel, -kMaxTurntablePitch, kMaxTurntablePitch);
    return angles;
}
