#pragma once
#include "math/Matrix.h"

// The turntable orbit of the perspective pane: the model turned about its
// own up (z) axis, then tipped towards or away from the eye about the
// screen's horizontal axis, so that the horizon never tilts.
struct TurntableAngles {
    double yaw = 0.0;    // degrees about the model's z axis
    double pitch = 0.0;  // degrees about the screen's horizontal axis; positive looks down
};

// The turntable keeps the pitch this far short of looking straight down or up.
constexpr double kMaxTurntablePitch = 85.0;

// The view from above and in front that a framed opening and the thumbnail
// show: three quarters from the front (models face +y, as the editor builds
// them) and from a little above, so that most show their shape, not one flat
// side.
constexpr TurntableAngles kOverviewAngles{.yaw = 145.0, .pitch = 25.0};

// The orbit matrix of the angles.
Matrix TurntableOrbit(TurntableAngles angles);
// The angles of an orbit: exact for one TurntableOrbit made, and for any
// other the nearest level one (a tilted horizon is levelled).
TurntableAngles TurntableOf(const Matrix& orbit);
// The angles after a drag of (dx, dy) pixels: sideways turns the yaw,
// downwards raises the pitch, kept within the limit above.
TurntableAngles TurnBy(TurntableAngles angles, int dx, int dy, double degreesPerPixel);
