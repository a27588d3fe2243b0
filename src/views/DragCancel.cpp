// Cancelling a drag and reading its value.  The press that starts a drag
// keeps the places of the vertices it will move; cancelling writes those
// very values back, so a cancelled drag leaves no trace in the model, in the
// undo history or in the document's modified flag.

#include <algorithm>
#include <cstdio>

#include "model/Model.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

void ModelView::RecordDragStart(PixelPoint p) {
    drag_.active = true;
    drag_.press = p;
    drag_.angle = 0;
    drag_.unsnappedAngle = 0;
    drag_.factor = 1.0f;
    drag_.vertices.clear();
    drag_.locations.clear();
    const VertexSet& verts = doc_.model.verts;
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        drag_.vertices.push_back(i);
        drag_.locations.push_back(verts.location[i]);
    }
}

void ModelView::SetDragRotation(double degrees) {
    rotation_.Identity();
    if (kindRow_.IsFlat()) RotateAbout(rotation_, kindRow_.rotationAxis, degrees);
    drag_.angle = degrees;
}

bool ModelView::DragInProgress() const {
    return drag_.active && captured_ && editMode_ != EditMode::Select;
}

void ModelView::CancelDrag() {
    if (!DragInProgress()) return;
    VertexSet& verts = doc_.model.verts;
    for (size_t k = 0; k < drag_.vertices.size(); ++k) {
        const int32_t v = drag_.vertices[k];
        if (v >= 0 && v < verts.count) verts.location[v] = drag_.locations[k];
    }
    drag_.active = false;
    EndCapture();
    session_.view.leftButtonHeld = 0;
    editMode_ = EditMode::Select;
    Invalidate(true);
    UpdateOtherViews();
}

std::string ModelView::DragValueText() const {
    if (!DragInProgress()) return "";
    char text[96];
    switch (editMode_) {
        case EditMode::DragVerts: {
            const Point d = PixelDeltaToModel(anchor_.x - drag_.press.x, anchor_.y - drag_.press.y);
            std::snprintf(text, sizeof text, "Move: x %g, y %g, z %g", d.x, d.y, d.z);
            break;
        }
        case EditMode::RotateSelection: std::snprintf(text, sizeof text, "Rotate: %g degrees", drag_.angle); break;
        default: std::snprintf(text, sizeof text, "Scale: %g times", drag_.factor); break;
    }
    return text;
}
