#include "views/ViewSettings.h"

#include <algorithm>

ViewSettings& TheViewSettings() {
    static ViewSettings settings;
    return settings;
}

void ResetViewSettings() {
    ViewSettings& s = TheViewSettings();
    ModelView* perspective = s.perspectiveView;
    s = ViewSettings();
    s.perspectiveView = perspective;
}

int ZoomInPercent(int percent) {
    return std::clamp(static_cast<int>(percent * 1.2), kZoomMinPercent, kZoomMaxPercent);
}

int ZoomOutPercent(int percent) {
    return std::clamp(static_cast<int>(percent * 0.8), kZoomMinPercent, kZoomMaxPercent);
}

void SetZoomPercent(int percent) {
    ViewSettings& s = TheViewSettings();
    s.zoomPercent = std::clamp(percent, kZoomMinPercent, kZoomMaxPercent);
    s.unitsPerPixel = s.zoomPercent == 100 ? 1.0f : static_cast<float>(100.0 / s.zoomPercent);
}
