#include "dialogs/EdgeToolDialog.h"
#include "geometry/EdgeOperations.h"
#include "model/EdgeIndex.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"

// The Mesh menu: the edge and face operations on the session's selection.
// A refused operation changed nothing and takes no undo step.

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }
Selection& SelectionOf(const CommandCall& call) { return call.editor.Session().selection; }

// The edges the command works on: in Edge mode the listed edges, otherwise
// every edge whose two ends are marked.
std::vector<MeshEdge> SelectedEdges(const CommandCall& call) {
    const Selection& selection = SelectionOf(call);
    if (selection.Mode() == SelectionMode::Edge) return selection.Edges();
    const Model& model = ModelOf(call);
    std::vector<MeshEdge> out;
    for (const MeshEdge& e : call.editor.Edges().Edges())
        if (model.verts.selected[static_cast<size_t>(e.a)] && model.verts.selected[static_cast<size_t>(e.b)])
            out.push_back(e);
    return out;
}

// Shows what the operation tells; when it was carried out, the selection
// becomes its result (the operation marked it), in the session's mode.
bool Finish(const CommandCall& call, const Outcome& outcome) {
    ShowOutcome(outcome);
    if (!outcome.Ok()) return false;
    Selection& selection = SelectionOf(call);
    Model& model = ModelOf(call);
    selection.Rebuild(model);
    if (selection.Mode() == SelectionMode::Edge) {
        const EdgeIndex& edges = call.editor.Edges();
        selection.EdgesFromVertexMarks(model, edges);
        selection.FollowEdges(model, edges);
    }
    return true;
}

// Runs the tool's dialog; false when it was cancelled.
bool AskAmounts(EdgeToolDialog& dialog) { return Ui().RunModal(dialog) == kIdOk; }

}  // namespace

bool OnConnectEdges(const CommandCall& call) {
    return Finish(call, ConnectEdges(ModelOf(call), SelectedEdges(call), 0.5));
}

bool OnLoopCut(const CommandCall& call) {
    EdgeToolDialog dialog(EdgeTool::LoopCut, call.editor.Session().remembered);
    if (!AskAmounts(dialog)) return false;
    return Finish(call, LoopCut(ModelOf(call), SelectedEdges(call), dialog.amount));
}

bool OnBevelEdges(const CommandCall& call) {
    EdgeToolDialog dialog(EdgeTool::BevelEdges, call.editor.Session().remembered);
    if (!AskAmounts(dialog)) return false;
    return Finish(call, BevelEdges(ModelOf(call), SelectedEdges(call), dialog.amount));
}

bool OnInsetFaces(const CommandCall& call) {
    EdgeToolDialog dialog(EdgeTool::InsetFaces, call.editor.Session().remembered);
    if (!AskAmounts(dialog)) return false;
    const InsetKind kind = dialog.eachFace ? InsetKind::EachFace : InsetKind::Region;
    return Finish(call, InsetFaces(ModelOf(call), SelectionOf(call).Polys(), kind, dialog.amount, dialog.depth));
}

bool OnBridge(const CommandCall& call) {
    const Selection& selection = SelectionOf(call);
    // Two faces are bridged as faces, unless edges were picked.
    if (selection.Mode() != SelectionMode::Edge && selection.PolyCount() == 2) {
        const std::vector<int32_t> polys = selection.Polys();
        return Finish(call, BridgeFaces(ModelOf(call), polys[0], polys[1]));
    }
    return Finish(call, BridgeEdgeLoops(ModelOf(call), SelectedEdges(call)));
}

bool OnExtrudeEdges(const CommandCall& call) {
    EdgeToolDialog dialog(EdgeTool::ExtrudeEdges, call.editor.Session().remembered);
    if (!AskAmounts(dialog)) return false;
    return Finish(call, ExtrudeEdges(ModelOf(call), SelectedEdges(call), dialog.amount));
}

bool OnDissolveEdges(const CommandCall& call) { return Finish(call, DissolveEdges(ModelOf(call), SelectedEdges(call))); }

bool OnDissolveVertices(const CommandCall& call) {
    return Finish(call, DissolveVertices(ModelOf(call), SelectionOf(call).Vertices()));
}

bool OnCollapseEdges(const CommandCall& call) { return Finish(call, CollapseEdges(ModelOf(call), SelectedEdges(call))); }
