#include "dialogs/ExtrusionDialog.h"
#include "dialogs/MultiPolygonDialog.h"
#include "dialogs/PolyTools.h"
#include "dialogs/PolygonDialog.h"
#include "dialogs/SurfaceDialog.h"
#include "dialogs/TextureDialog.h"
#include "document/UnusedVerts.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PaneKind.h"

// The Modify menu.

namespace {

Model& ModelOf(const CommandCall& call) { return call.editor.Doc().model; }
Selection& SelectionOf(const CommandCall& call) { return call.editor.Session().selection; }

void RedrawModified(const CommandCall& call) {
    call.pane.Invalidate(true);
    call.editor.Doc().SetModifiedFlag(true);
    call.editor.UpdateOtherPanes(call.pane);
}

}  // namespace

bool OnModifySurface(const CommandCall& call) {
    // Every change is made while the dialog is open, so the step is taken
    // however it was closed, also when nothing changed.
    SurfaceDialog dialog(call.editor.Doc(), SelectionOf(call));
    Ui().RunModal(dialog);
    // The lists catch up with the marks first: the step holds them.
    SelectionOf(call).Rebuild(ModelOf(call));
    call.editor.Doc().PushUndo(call.info.undoLabel);
    RedrawModified(call);
    return true;
}

bool OnModifyPolygon(const CommandCall& call) {
    // The tool buttons act at once; the flags are written on Close.  Either
    // way the command finishes with "Modify Poly".
    const Selection& sel = SelectionOf(call);
    if (sel.PolyCount() == 1) {
        Editor& editor = call.editor;
        Pane& pane = call.pane;
        PaneCommands commands;
        commands.flipNormal = [&editor, &pane] { editor.ExecuteOn(CommandId::FlipNormal, pane); };
        commands.removePoly = [&editor, &pane] { editor.ExecuteOn(CommandId::RemovePoly, pane); };
        PolygonDialog dialog(call.editor.Doc(), sel.FirstPoly(), commands);
        Ui().RunModal(dialog);
    } else {
        MultiPolygonDialog dialog(call.editor.Doc(), sel.Polys());
        Ui().RunModal(dialog);
    }
    return true;
}

bool OnTexture(const CommandCall& call) {
    Model& model = ModelOf(call);
    Selection& sel = SelectionOf(call);
    const int32_t firstPoly = sel.FirstPoly();
    const int32_t texturesBefore = model.textureCount;
    TextureDialog dialog(model, call.editor.Session().remembered, firstPoly, call.pane.KindRow().textureAxis);
    const bool ok = Ui().RunModal(dialog) == kIdOk;
    if (ok && firstPoly >= 0) {
        model.MapTexture(sel, dialog.texture, dialog.mapping, dialog.axisChoice, static_cast<float>(dialog.uScale),
                         static_cast<float>(dialog.vScale), dialog.flip, dialog.mirror, dialog.rotate,
                         dialog.secondary);
        RecomputeAndAsk(model);
        sel.Rebuild(model);
        call.editor.Doc().PushUndo("Apply Texture");
    } else {
        // "Select Polys" may have changed the marks in either case, so the
        // lists always catch up; added, removed or renamed slots make an
        // undo step.
        sel.Rebuild(model);
        if (model.textureCount != texturesBefore || dialog.SlotsRenamed()) call.editor.Doc().PushUndo("Modify Texture");
    }
    RedrawModified(call);
    return true;
}

bool OnExtrude(const CommandCall& call) {
    ExtrusionDialog dialog(call.editor.Session().remembered);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    ExtrudeKind kind = call.info.id == CommandId::Bevel ? ExtrudeKind::Bevel
                       : call.info.id == CommandId::Stud ? ExtrudeKind::Stud
                                                         : ExtrudeKind::Extrude;
    const Outcome extruded = ModelOf(call).Extrude(SelectionOf(call), kind, dialog.distance);
    ShowOutcome(extruded);
    // A refusal for lack of room still takes the step; one for coordinates
    // too large takes none.
    return extruded.message != MessageId::CoordinatesTooLarge;
}

bool OnSubdivide(const CommandCall& call) {
    ShowOutcome(ModelOf(call).Subdivide(SelectionOf(call), call.editor.Session().midpoints));
    return true;
}

bool OnSplit(const CommandCall& call) {
    if (call.info.id == CommandId::Split2)
        ShowOutcome(ModelOf(call).Split2(SelectionOf(call), call.editor.Session().midpoints));
    else
        ShowOutcome(ModelOf(call).Split1(SelectionOf(call), call.editor.Session().midpoints));
    return true;
}
