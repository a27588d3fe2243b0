#pragma once
#include <string>
#include <vector>

#include "base/Outcome.h"
#include "math/Point.h"

// Every stored coordinate is a finite 32-bit float: the planes, normals,
// projections and files built from the vertices assume it.  An operation
// that would move or make a vertex past the largest float (or into NaN)
// computes its results first and refuses before it changes anything.

// True when every point is finite.
bool AllFinite(const std::vector<Point>& points);

// The refusal of `what` because its coordinates would not fit: "<what>
// would give coordinates too large to hold", with the caption of the
// dialogs' range messages.
Outcome CoordinatesTooLarge(const char* what);

// The refusal's text, also for a status line where a box would break a drag.
std::string NonFiniteMessage(const char* what);
