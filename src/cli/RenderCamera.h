#pragma once

class Model;
class ModelView;

// Where `quarn render` and `quarn thumbnail` look from.  With nothing
// chosen a view keeps the editor's start: the origin in the middle of an
// orthographic pane, the perspective camera straight along +y.
struct CameraChoice {
    bool haveOrbit = false;
    double yaw = 0.0;    // degrees about the model's vertical (z) axis
    double pitch = 0.0;  // then degrees about the screen's horizontal axis; positive looks down
    bool haveDistance = false;
    double distance = 0.0;
    // The whole model inside the picture, a margin around it: the zoom and
    // origin of an orthographic view, the centre and distance of the
    // perspective one.
    bool fit = false;
};

// The share of the picture's width and height left free on each side by a fit.
constexpr double kFitMargin = 0.05;

// Applies the choice to a view that has its size.  The zoom of a fitted
// orthographic view is its session's (set here).
// A fitted perspective view looks at the middle of the model: the model is
// moved there in memory (its file is not touched), so that the orbit turns it
// about its own middle.
void ApplyCamera(ModelView& view, Model& model, const CameraChoice& choice);
