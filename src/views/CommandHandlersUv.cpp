// The UV commands of the Modify menu: Unwrap lays the selected polys flat,
// Mark Seam and Clear Seam set where it cuts, Pin UV and Unpin UV what it
// keeps, Project From View maps the selection as the active flat pane shows
// it, Mirror UV and Flip UV turn the selection's layout over.

#include "model/Selection.h"
#include "uv/ProjectFromView.h"
#include "uv/Unwrap.h"
#include "uv/UvEdits.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PaneKind.h"

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }
Selection& SelectionOf(const CommandCall& call) { return call.editor.Session().selection; }

// Sets (or clears) the seam mark on every poly side that runs along a
// selected edge, on both polys of the edge; answers how many sides changed.
int32_t MarkSeams(Model& model, const Selection& selection, bool on) {
    const OrderedEdgeSet& edges = selection.EdgeList();
    int32_t changed = 0;
    for (int32_t i = 0; i < model.CheckedPolyCount(); ++i) {
        Poly& p = model.polys[static_cast<size_t>(i)];
        if (p.count < 3 || p.count > kMaxPolyVerts) continue;
        for (int k = 0; k < p.count; ++k) {
            const int32_t a = p.verts[k], b = p.verts[(k + 1) % p.count];
            if (a == b || !edges.Contains(MeshEdge::Of(a, b))) continue;
            const auto bit = static_cast<uint8_t>(1u << k);
            const uint8_t was = p.seamEdges;
            p.seamEdges = on ? static_cast<uint8_t>(was | bit) : static_cast<uint8_t>(was & ~bit);
            changed += p.seamEdges != was ? 1 : 0;
        }
    }
    return changed;
}

// A pane direction as a unit vector in the model.
Point4 Direction(const SignedAxis& axis) {
    const double s = axis.sign < 0 ? -1.0 : 1.0;
    switch (axis.axis) {
        case Axis::X: return Point4(s, 0, 0);
        case Axis::Y: return Point4(0, s, 0);
        case Axis::Z:
        default: return Point4(0, 0, s);
    }
}

}  // namespace

// Cuts along the marked seams and the selection's borders only: in Edge
// mode the listed polys are those whose every edge is selected, so cutting
// the selected edges as well would part every poly from the next.
bool OnUnwrap(const CommandCall& call) {
    return Unwrap(ModelOf(call), SelectionOf(call).Polys()).polys > 0;
}

bool OnMarkSeam(const CommandCall& call) {
    return MarkSeams(ModelOf(call), SelectionOf(call), call.info.id == CommandId::MarkSeam) > 0;
}

bool OnProjectFromView(const CommandCall& call) {
    const PaneKind& row = call.ModelPane().KindRow();
    return ProjectFromView(ModelOf(call), SelectionOf(call).Polys(), Direction(row.horizontal),
                           Direction(row.vertical)) > 0;
}

bool OnViewUvEditor(const CommandCall& call) {
    call.editor.ToggleUvEditor();
    return true;
}

bool OnUvStretch(const CommandCall& call) {
    ViewSettings& view = call.editor.Session().view;
    view.uvStretch = !view.uvStretch;
    const int slot = call.editor.UvEditorSlot();
    if (slot >= 0) call.editor.Pane(slot).Invalidate(true);
    return true;
}

bool OnMirrorUv(const CommandCall& call) {
    const UvDirection direction = call.info.id == CommandId::MirrorUv ? UvDirection::U : UvDirection::V;
    return MirrorLayout(ModelOf(call), SelectionOf(call).Polys(), direction) > 0;
}

bool OnPinUv(const CommandCall& call) {
    return PinCorners(ModelOf(call), SelectionOf(call).Polys(), call.info.id == CommandId::PinUv) > 0;
}
