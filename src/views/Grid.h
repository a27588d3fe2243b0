#pragma once
#include <string>

#include "platform/Canvas.h"
#include "views/ViewTypes.h"

// The grid of an orthographic pane: fine, major and axis lines drawn in
// pixels, and the snapping of pane pixels to the fine step.
class Grid {
public:
    Grid();

    bool visible = true;
    bool snap = true;
    int minorLines = 1;
    // Where lines start and stop, in model units.
    int extentMinX = -100, extentMinY = -100, extentMaxX = 100, extentMaxY = 100;
    // Pane pixel of the model origin.
    int originX = 0, originY = 0;
    int stepX = 4, stepY = 4;
    int majorEveryX = 4, majorEveryY = 4;
    GridStyle style = GridStyle::Lines;
    std::string horizontalLabel = "+x";
    std::string verticalLabel = "+y";
    double scale = 1.0;  // pixels per model unit
    double scaledMinX = 0, scaledMaxX = 0, scaledMinY = 0, scaledMaxY = 0, scaledStepX = 0, scaledStepY = 0;
    Pen axisPen = Pen::Solid(Rgb(64, 64, 64));
    Pen majorPen = Pen::Solid(Rgb(128, 128, 128));
    Pen minorPen = Pen::Solid(Rgb(150, 150, 150));

    // Store only; SetScale recomputes the scaled values.  y = x when y is 0.
    void SetStep(int x, int y);
    void SetMajorEvery(int x, int y);
    void SetExtent(int minX, int minY, int maxX, int maxY);
    void SetOrigin(int x, int y) {
        originX = x;
        originY = y;
    }
    // Pixels per model unit = percent x 0.01; recomputes the scaled extent and steps.
    void SetScale(int percent);
    void Draw(Canvas& dc, const PixelRect& clip) const;
    // Rounds a pane pixel to the nearest multiple of the step (halves
    // upwards; negative coordinates toward zero) when snap is on.
    PixelPoint Snap(PixelPoint p) const;

private:
    void Recompute();
    // One run of vertical (or horizontal) lines from `start` in steps of `step`.
    void DrawRun(Canvas& dc, const PixelRect& clip, double start, double end, double step, bool vertical) const;
};

// c rounded by a grid step as the grid snaps: c + h - ((c + h) rem step), h = step / 2.
int SnapCoordinate(int c, int step);
