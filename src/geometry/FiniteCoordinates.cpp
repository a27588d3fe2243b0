#include "geometry/FiniteCoordinates.h"

#include <algorithm>
#include <string>

#include "platform/MessageBox.h"

namespace {

// The same caption as the number fields' range messages: both say that a
// value is out of what the program can hold.
constexpr const char* kCaption = "Quarn";
constexpr const char* kText = " would give coordinates too large to hold";

}  // namespace

bool AllFinite(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), [](const Point& p) { return IsFinite(p); });
}

std::string NonFiniteMessage(const char* what) { return std::string(what) + kText; }

void RefuseNonFinite(const char* what) { ShowMessage(NonFiniteMessage(what), kCaption, MessageButtons::Ok); }
