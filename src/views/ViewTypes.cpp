/*
 * Turns render modes into names and back, and edit modes into undo labels. The returned strings
 * are static, so callers never free them.
 */
#include "views/ViewTypes.h"

#include <cstring>

namespace {

// Indexed by the RenderMode value, so the order must follow the enum.
const char* const kModeNames[] = {"wireframe", "solid", "sketch", "textured"};

}  // namespace

const char* RenderModeName(RenderMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < 4 ? kModeNames[i] : "";
}

// The match is case-sensitive; on 0, for a null or unknown name, mode is left untouched.
int RenderModeFromName(const char* name, RenderMode& mode) {
    if (!name) return 0;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(kModeNames[i], name) == 0) {
            mode = static_cast<RenderMode>(i);
            return 1;
        }
    return 0;
}

const char* EditModeLabel(EditMode mode) {
    switch (mode) {
        case EditMode::DragVerts: return "Drag Verts";
        case EditMode::ScaleVerts: return "Scale Verts";
        case EditMode::RotateSelection: return "Rotate Selection";
        case EditMode::ScaleX: return "Scale X";
        case EditMode::ScaleY: return "Scale Y";
        case EditMode::ScaleZ: return "Scale Z";
        case EditMode::Select: break;
    }
    // Reached by Select and by values outside the enum's list, such as 2.
    return "";
}
