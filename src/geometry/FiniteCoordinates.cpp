/*
 * Checks planned points for finiteness and builds one shared refusal, as an Outcome or as text.
 */
#include "geometry/FiniteCoordinates.h"

#include <algorithm>

bool AllFinite(const std::vector<Point>& points) {
    // An empty list passes.
    return std::all_of(points.begin(), points.end(), [](const Point& p) { return IsFinite(p); });
}

Outcome CoordinatesTooLarge(const char* what) { return Outcome::Refused(MessageId::CoordinatesTooLarge, {what}); }

std::string NonFiniteMessage(const char* what) { return OutcomeText(CoordinatesTooLarge(what)); }
