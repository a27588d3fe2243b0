#pragma once

class ModelView;

// Zoom limits in percent: the views never leave them.
constexpr int kZoomMinPercent = 10;
constexpr int kZoomMaxPercent = 1000;

// Settings shared by all four panes for the whole run; no file keeps them.
// The interaction flags of the mouse and the nudge keys live here too,
// because they belong to no single pane.
struct ViewSettings {
    int zoomPercent = 100;
    float unitsPerPixel = 1.0f;  // always 100 / zoomPercent
    int gridShow = 1;
    int gridSnap = 1;
    int gridSize = 4;  // 2..64, even
    int showVertexNormals = 0;
    // The first perspective pane made; cleared when it goes.
    ModelView* perspectiveView = nullptr;
    // The pane whose camera the depth sort measures with, set before each sort.
    ModelView* sortView = nullptr;

    // Set when a left press captures the mouse, cleared by the release that ends it.
    int leftButtonHeld = 0;
    // Set by every nudge; cleared when the "Nudge" undo step is taken.
    int nudged = 0;
};

ViewSettings& TheViewSettings();

// Back to the values of a fresh process (scripts start that way).  The
// registered perspective pane stays registered: it belongs to a living view.
void ResetViewSettings();

// The next zoom percentages: times 1.2 or 0.8, truncated, within the limits.
int ZoomInPercent(int percent);
int ZoomOutPercent(int percent);
// Sets zoomPercent and the units per pixel that follow from it.
void SetZoomPercent(int percent);
