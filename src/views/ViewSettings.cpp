/*
 * Steps the zoom and keeps unitsPerPixel in line with it, all within the limits.
 */
#include "views/ViewSettings.h"

#include <algorithm>

int ZoomInPercent(int percent) {
    return std::clamp(static_cast<int>(percent * 1.2), kZoomMinPercent, kZoomMaxPercent);
}

int ZoomOutPercent(int percent) {
    // From 10 this computes 8 and returns 10.
    return std::clamp(static_cast<int>(percent * 0.8), kZoomMinPercent, kZoomMaxPercent);
}

void SetZoomPercent(ViewSettings& s, int percent) {
    s.zoomPercent = std::clamp(percent, kZoomMinPercent, kZoomMaxPercent);
    s.unitsPerPixel = s.zoomPercent == 100 ? 1.0f : static_cast<float>(100.0 / s.zoomPercent);
}
