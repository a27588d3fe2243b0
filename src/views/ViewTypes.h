#pragma once
#include "dialogs/GridStyle.h"

// Which kind a pane is; the values are the program's own numbering and
// index the pane-kind table (PaneKind.h), which says what each kind shows.
enum class ViewKind : int {
    Top = 0,          // looks down z: x to the right, y up the screen
    Back = 1,         // x to the right, z up
    RightSide = 2,    // y to the right, z up
    Perspective = 3,  // the camera's view of the orbited model
};

// How the perspective pane draws; the orthographic panes always draw as
// Wireframe.  The order is that of the camera dialog's "View Mode" list.
enum class RenderMode : int { Wireframe = 0, Solid = 1, Sketch = 2, Textured = 3 };

// What a left-button drag does in a pane.  2 is not used.
enum class EditMode : int {
    Select = 0,
    DragVerts = 1,
    ScaleVerts = 3,
    RotateSelection = 4,
    ScaleX = 5,
    ScaleY = 6,
    ScaleZ = 7,
};


// "wireframe", "solid", "sketch", "textured".
const char* RenderModeName(RenderMode mode);
int RenderModeFromName(const char* name, RenderMode& mode);
// The undo label a drag in this mode records on release ("Drag Verts", ...), or "".
const char* EditModeLabel(EditMode mode);
