#include "views/Grid.h"

#include <cmath>
#include <limits>

namespace {

// A position in pixels as the drawing calls take it, kept in int range so
// that far-off lines cannot overflow.
int TruncatePixel(double v) {
    constexpr double kLimit = 1 << 30;
    if (!(v > -kLimit)) return -(1 << 30);
    if (!(v < kLimit)) return 1 << 30;
    return static_cast<int>(v);
}

// The extent holds 4096 units and the finest step a pane uses is 2 units,
// so real runs stay far below this.
constexpr double kMaxLinesPerRun = 1e6;

}  // namespace

Grid::Grid() { Recompute(); }

void Grid::SetStep(int x, int y) {
    stepX = x;
    stepY = y ? y : x;
}

void Grid::SetMajorEvery(int x, int y) {
    majorEveryX = x;
    majorEveryY = y ? y : x;
}

void Grid::SetExtent(int minX, int minY, int maxX, int maxY) {
    extentMinX = minX;
    extentMinY = minY;
    extentMaxX = maxX;
    extentMaxY = maxY;
    Recompute();
}

void Grid::SetScale(int percent) {
    scale = percent * 0.01;
    Recompute();
}

void Grid::Recompute() {
    scaledMinX = scale * extentMinX;
    scaledMaxX = scale * extentMaxX;
    scaledMinY = scale * extentMinY;
    scaledMaxY = scale * extentMaxY;
    scaledStepX = scale * stepX;
    scaledStepY = scale * stepY;
}

void Grid::DrawRun(Canvas& dc, const PixelRect& clip, double start, double end, double step,
                   bool vertical) const {
    // A step that does not move would never end the run.
    if (!(step > 0.0)) return;
    // Nor should a step too fine to matter walk millions of positions.
    if ((end - start) / step > kMaxLinesPerRun) return;
    const double lo = vertical ? clip.left : clip.top;
    const double hi = vertical ? clip.right : clip.bottom;
    // Positions are accumulated step by step, as the lines have always been
    // placed; the extent bounds the run to a few thousand steps at most.
    for (double pos = start; pos < end; pos += step) {
        if (pos < lo) continue;
        if (pos > hi) break;
        const int p = TruncatePixel(pos);
        if (vertical) {
            dc.MoveTo(p, clip.top);
            dc.LineTo(p, clip.bottom);
        } else {
            dc.MoveTo(clip.left, p);
            dc.LineTo(clip.right, p);
        }
    }
}

void Grid::Draw(Canvas& dc, const PixelRect& clip) const {
    if (!visible) return;
    dc.SetROP2(R2_COPYPEN);
    const double gx = originX, gy = originY;
    if (minorLines) {
        dc.SelectPen(minorPen);
        DrawRun(dc, clip, gx + scaledMinX, gx + scaledMaxX, scaledStepX, true);
        DrawRun(dc, clip, gy + scaledMinY, gy + scaledMaxY, scaledStepY, false);
    }
    dc.SelectPen(majorPen);
    DrawRun(dc, clip, gx + scaledMinX, gx + scaledMaxX, majorEveryX * scaledStepX, true);
    DrawRun(dc, clip, gy + scaledMinY, gy + scaledMaxY, majorEveryY * scaledStepY, false);

    dc.SetTextColor(Rgb(64, 64, 64));
    if (clip.top <= gy && gy <= clip.bottom) {
        dc.SelectPen(axisPen);
        dc.MoveTo(clip.left, originY);
        dc.LineTo(clip.right, originY);
        dc.TextOut(clip.right - 10, originY + 2, horizontalLabel.c_str());
    }
    if (clip.left <= gx && gx <= clip.right) {
        dc.SelectPen(axisPen);
        dc.MoveTo(originX, clip.top);
        dc.LineTo(originX, clip.bottom);
        dc.TextOut(originX + 5, clip.top, verticalLabel.c_str());
    }
    dc.SelectPen(Pen::Solid(Rgb(0, 0, 0)));
}

int SnapCoordinate(int c, int step) {
    if (step == 0) return c;
    const long long h = step / 2;
    const long long s = static_cast<long long>(c) + h;
    const long long r = s - (s % step);
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

PixelPoint Grid::Snap(PixelPoint p) const {
    if (!snap) return p;
    return {SnapCoordinate(p.x, stepX), SnapCoordinate(p.y, stepY)};
}
