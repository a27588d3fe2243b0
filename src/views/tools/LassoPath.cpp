/*
 * Keeps the points in a buffer sized once to kMaxPoints with a separate count, so Begin empties
 * the outline by resetting the count alone.
 */
#include "views/tools/LassoPath.h"

#include <cstddef>

namespace {

const Pen kLassoPen = Pen::Solid(Rgb(40, 240, 240));

}  // namespace

LassoPath::LassoPath() : points_(kMaxPoints) {}

void LassoPath::Begin(int sign, bool replace) {
    active_ = true;
    count_ = 0;
    sign_ = sign;
    replace_ = replace;
}

void LassoPath::Add(int x, int y) {
    if (count_ >= kMaxPoints) return;
    points_[static_cast<size_t>(count_++)] = {x, y};
}

void LassoPath::Draw(Canvas* canvas) const {
    if (!canvas || count_ < 1) return;
    // Put back after drawing, so the canvas keeps its earlier pen.
    const Pen old = canvas->SelectPen(kLassoPen);
    canvas->Polyline(points_.data(), count_);
    canvas->SelectPen(old);
}
