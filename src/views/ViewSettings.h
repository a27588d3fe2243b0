#pragma once

class PerspectivePane;

// Zoom limits in percent: the views never leave them.
constexpr int kZoomMinPercent = 10;
constexpr int kZoomMaxPercent = 1000;

// Settings shared by all four panes of an editor session; no file keeps them.
// The interaction flags of the mouse and the nudge keys live here too,
// because they belong to no single pane.
struct ViewSettings {
    int zoomPercent = 100;
    float unitsPerPixel = 1.0f;  // always 100 / zoomPercent
    bool gridShow = true;
    bool gridSnap = true;
    int gridSize = 4;  // 2..64, even
    int showVertexNormals = 0;
    // The first perspective pane made; cleared when it goes.
    PerspectivePane* perspectiveView = nullptr;

    // Set when a left press captures the mouse, cleared by the release that ends it.
    int leftButtonHeld = 0;
    // Set by every nudge; cleared when the "Nudge" undo step is taken.
    int nudged = 0;
    // The other panes follow a drag while it runs, not only at its release.
    int livePanes = 1;
    // The perspective pane draws a ground grid and the three axes.
    bool groundGrid = false;
    // Solid and Textured light every poly by its own plane, not by its
    // corners' smooth normals (View > Flat Shading).
    int flatShading = 0;
    // The UV pane fills each face with a colour for its stretch and each
    // overlapping face in red (View > UV Stretch).
    bool uvStretch = false;
    // Edits that move the marked vertices move their counterparts across
    // x = 0 mirrored (Modify > Symmetry X).
    int symmetryX = 0;
    // The convention items of the preferences in force (views/Preferences.h).
    int frameOnOpen = 0;
    int turntableOrbit = 0;
    int oneDragModes = 0;
    int clickReplaces = 0;
    int typedDragValues = 0;
    int modelSnap = 0;
    int quietReduceVerts = 0;
    double orbitDegreesPerPixel = 0.4;
};

// The next zoom percentages: times 1.2 or 0.8, truncated, within the limits.
int ZoomInPercent(int percent);
int ZoomOutPercent(int percent);
// Sets zoomPercent (within the limits) and the units per pixel that follow.
void SetZoomPercent(ViewSettings& settings, int percent);
