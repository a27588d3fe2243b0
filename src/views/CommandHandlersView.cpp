/*
 * Carries out the view commands by flipping a session or frame setting, or by passing the request
 * to the pane that the command's table row asked for. The camera and grid dialogs edit a copy of
 * the pane's values, which is written back only after OK. A handler answers false when it did
 * nothing: no camera, a cancelled camera dialog or an unknown nudge id.
 */
#include "dialogs/CameraDialog.h"
#include "dialogs/GridDialog.h"
#include "dialogs/ModelPropertiesDialog.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PerspectivePane.h"
#include "views/ViewSettings.h"

// The View, Properties and Help menus, the pane switching keys and the mouse
// modes.  None of these changes the model: no undo step, and the document
// is not marked modified.

// ---- zoom, centring, normals ------------------------------------------------------

bool OnZoomIn(const CommandCall& call) {
    call.ModelPane().ZoomIn();
    return true;
}

bool OnZoomOut(const CommandCall& call) {
    call.ModelPane().ZoomOut();
    return true;
}

bool OnZoomNormal(const CommandCall& call) {
    call.ModelPane().ZoomNormal();
    return true;
}

bool OnCenterView(const CommandCall& call) {
    call.ModelPane().CenterView();
    return true;
}

bool OnShowVertexNormals(const CommandCall& call) {
    ViewSettings& s = call.editor.Session().view;
    s.showVertexNormals = !s.showVertexNormals;
    call.editor.Redraw(call.pane);
    return true;
}

// ---- the frame ----------------------------------------------------------------------

bool OnToggleToolbar(const CommandCall& call) {
    call.editor.SetToolbarShown(!call.editor.ToolbarShown());
    return true;
}

bool OnToggleStatusBar(const CommandCall& call) {
    call.editor.SetStatusBarShown(!call.editor.StatusBarShown());
    return true;
}

bool OnMaximizePane(const CommandCall& call) {
    Editor& editor = call.editor;
    // -1 stands for no maximized pane. Only whether some pane is maximized counts, not which, so
    // the second call restores the layout even if another pane has become active.
    editor.SetMaximizedPane(editor.MaximizedPane() < 0 ? editor.ActivePane() : -1);
    return true;
}

bool OnNextPane(const CommandCall& call) {
    call.editor.SetActivePane((call.editor.ActivePane() + 1) % kPaneCount);
    return true;
}

bool OnPreviousPane(const CommandCall& call) {
    // Adding kPaneCount first keeps the left side from going negative, since -1 % 4 is -1 in C++.
    // With four panes, pane 0 steps back to (0 + 4 - 1) % 4 = 3.
    call.editor.SetActivePane((call.editor.ActivePane() + kPaneCount - 1) % kPaneCount);
    return true;
}

bool OnAbout(const CommandCall& call) {
    // The shell may have no showAbout set; the command then does nothing and still answers true.
    if (call.editor.GetShell().showAbout) call.editor.GetShell().showAbout();
    return true;
}

// ---- mouse modes and nudges ----------------------------------------------------------

bool OnDragVerts(const CommandCall& call) {
    call.ModelPane().DragVertsCommand();
    return true;
}

bool OnToggleEditMode(const CommandCall& call) {
    call.ModelPane().ToggleEditMode(call.info.editMode);
    return true;
}

bool OnNudge(const CommandCall& call) {
    struct Nudge {
        uint16_t id;
        NudgeDirection direction;
        bool tenfold;
    };
    // A table rather than arithmetic on the ids, because the two groups are ordered differently:
    // NudgeRight + 4 is NudgeLeft10, not NudgeRight10.
    static const Nudge kNudges[] = {
        {CommandId::NudgeRight, NudgeDirection::Right, false},  {CommandId::NudgeLeft, NudgeDirection::Left, false},
        {CommandId::NudgeUp, NudgeDirection::Up, false},        {CommandId::NudgeDown, NudgeDirection::Down, false},
        {CommandId::NudgeRight10, NudgeDirection::Right, true}, {CommandId::NudgeLeft10, NudgeDirection::Left, true},
        {CommandId::NudgeUp10, NudgeDirection::Up, true},       {CommandId::NudgeDown10, NudgeDirection::Down, true},
    };
    for (const Nudge& n : kNudges) {
        if (n.id != call.info.id) continue;
        call.ModelPane().Nudge(n.direction, n.tenfold);
        return true;
    }
    return false;
}

// ---- properties -----------------------------------------------------------------------

bool OnModelProperties(const CommandCall& call) {
    ModelPropertiesDialog dialog(call.editor.Doc().model);
    Ui().RunModal(dialog);
    return true;
}

bool OnCameraProperties(const CommandCall& call) {
    // The editor has already passed the command on to the perspective pane.
    PerspectivePane& pane = call.Perspective();
    // Without a camera there are no values to show, so the dialog is never opened.
    if (!pane.GetCamera()) return false;
    CameraSettings settings;
    settings.distance = pane.CameraDistance();
    settings.fieldOfView = pane.FieldOfView();
    settings.renderMode = static_cast<int32_t>(pane.GetRenderMode());
    // Starts at 0, so OK alone leaves the orbit as it is.
    settings.reset = 0;
    settings.backColor = pane.BackgroundColor();
    CameraDialog dialog(settings);
    if (Ui().RunModal(dialog) != kIdOk) return false;
    const CameraSettings& chosen = dialog.settings;
    pane.SetRenderMode(static_cast<RenderMode>(chosen.renderMode));
    pane.SetCameraDistance(chosen.distance);
    pane.SetFieldOfView(chosen.fieldOfView);
    pane.SetBackgroundColor(chosen.backColor);
    // The reset comes after the setters, so whatever it changes wins over the values just written.
    if (chosen.reset) pane.ResetOrbit();
    pane.Invalidate(true);
    return true;
}

bool OnGridProperties(const CommandCall& call) {
    Grid& grid = call.ModelPane().GetGrid();
    // The dialog gets copies, so Cancel leaves the pane's grid as it was.
    GridValues values;
    values.visible = grid.visible;
    values.snap = grid.snap;
    values.stepX = grid.stepX;
    values.stepY = grid.stepY;
    values.majorEveryX = grid.majorEveryX;
    values.majorEveryY = grid.majorEveryY;
    values.style = grid.style;
    GridDialog dialog(values);
    if (Ui().RunModal(dialog) == kIdOk) {
        const GridValues& v = dialog.values;
        grid.style = v.style;
        grid.visible = v.visible;
        grid.snap = v.snap;
        grid.SetStep(v.stepX, v.stepY);
        grid.SetMajorEvery(v.majorEveryX, v.majorEveryY);
        ViewSettings& s = call.editor.Session().view;
        // The session's settings must follow the pane's grid, because grids take their values from
        // there when they redraw. gridSize is a single number and receives stepX.
        s.gridShow = v.visible;
        s.gridSize = v.stepX;
        s.gridSnap = v.snap;
    }
    call.editor.Redraw(call.pane);
    return true;
}

bool OnGridSnap(const CommandCall& call) {
    // No redraw: each pane's grid takes the new value at its next redraw.
    ViewSettings& s = call.editor.Session().view;
    s.gridSnap = !s.gridSnap;
    return true;
}
