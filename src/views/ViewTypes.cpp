/*
 * Translates the view enums to their labels and script names, and the script names back to enums.
 * Both directions read the same tables, so a name changed there changes for reading and writing
 * alike. Values without an entry give an empty string, not null.
 */
#include "views/ViewTypes.h"

#include <cstring>

namespace {

struct KindNames {
    ViewKind kind;
    const char* label;
    const char* name;
};

const KindNames kKinds[] = {
    {ViewKind::Top, "Top", "top"},
    {ViewKind::Back, "Back", "back"},
    {ViewKind::RightSide, "Right Side", "right"},
    {ViewKind::Perspective, "Perspective", "perspective"},
};

// Indexed by the value of RenderMode, so the order must match the enum, and the 4 in both
// functions below must match the length.
const char* const kModeNames[] = {"wireframe", "solid", "sketch", "textured"};

}  // namespace

const char* ViewKindLabel(ViewKind kind) {
    for (const KindNames& k : kKinds)
        if (k.kind == kind) return k.label;
    return "";
}

const char* ViewKindName(ViewKind kind) {
    for (const KindNames& k : kKinds)
        if (k.kind == kind) return k.name;
    return "";
}

int ViewKindFromName(const char* name, ViewKind& kind) {
    if (!name) return 0;
    // The match is exact, case included; `kind` keeps its value when nothing matches.
    for (const KindNames& k : kKinds)
        if (std::strcmp(k.name, name) == 0) {
            kind = k.kind;
            return 1;
        }
    return 0;
}

const char* RenderModeName(RenderMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < 4 ? kModeNames[i] : "";
}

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
        // Selecting has no undo label and shares the empty string below.
        case EditMode::Select: break;
    }
    return "";
}
