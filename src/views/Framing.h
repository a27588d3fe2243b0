#pragma once
#include "math/Point.h"
#include "platform/Canvas.h"
#include "views/ViewTypes.h"

class Editor;
class Model;
class ModelView;
class PerspectivePane;

// Bringing the model back into view: Frame All and Frame Selection, and a
// flat pane that keeps the model point at its centre when it is resized.

// The box around the model's vertices (all of them, or only the marked
// ones); `empty` when there is none.
struct ModelBox {
    Point min, max;
    bool empty = true;
    Point Centre() const;
};
ModelBox BoxOf(const Model& model, bool selectedOnly);

// The largest zoom percent (within the zoom limits) at which the box, seen
// by a flat pane of `width` x `height` pixels, fills at most the pane less
// a margin on every side; the greatest zoom for an empty box or pane.
int FittingZoomPercent(const ModelBox& box, ViewKind kind, int width, int height);
// The origin that puts the box's centre at the middle pixel of the pane.
PixelPoint CentringOrigin(const ModelBox& box, ViewKind kind, int width, int height, float unitsPerPixel);
// The camera distance at which the perspective pane sees the whole box.
double FittingCameraDistance(const ModelBox& box, const PerspectivePane& pane);

// Frames the box in every pane: one zoom that fits all three flat panes
// (the zoom is shared), each flat pane centred on it, and the perspective
// camera moved to look at it whole.  An empty box centres the flat panes
// on the origin and leaves the zoom and the camera as they are.
void FrameBox(Editor& editor, const ModelBox& box);

// When the session's view settings ask to frame an opened file: every
// perspective pane turned to look at the model from above and in front,
// then the box of the whole model framed as FrameBox does.  Nothing while
// a flat pane has no size yet (the shell frames again once its window is
// shown).
void FrameOpenedModel(Editor& editor);

// A flat pane's client goes from old to new size: its origin moves so that
// the model point at the middle pixel stays there.
void KeepCentreOnResize(ModelView& pane, int oldWidth, int oldHeight, int newWidth, int newHeight);
