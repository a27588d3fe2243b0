/*
 * Builds the window's title and status strings afresh on each call and keeps no state between
 * calls. RestingStatus reads the pane's last pointer and the session's selection counts, has
 * PointerStatus word them, and appends the symmetry mark itself.
 */
#include "views/ScreenState.h"

#include <cstdio>

#include "model/Selection.h"
#include "views/Editor.h"
#include "views/ModelView.h"

std::string WindowTitle(Editor& editor, const std::string& recoveredFrom) {
    const FileCommands& files = editor.Files();
    const std::string plain = files.Title();
    if (!editor.Doc().DiffersFromSaved()) return plain;
    // The mark goes right after the name, before " - Quarn".
    const std::string name = files.DisplayName();
    const std::string note = recoveredFrom.empty() ? "" : " (recovered from " + recoveredFrom + ")";
    // The tail is cut by the name's length, so Title() must begin with exactly DisplayName():
    // "ship.qrn - Quarn" drops its first 8 characters and becomes "ship.qrn* - Quarn".
    return name + "*" + note + plain.substr(name.size());
}

std::string PointerStatus(PixelPoint modelPointer, int selectedVerts, int selectedPolys) {
    char text[128];
    if (selectedVerts || selectedPolys)
        std::snprintf(text, sizeof text, "(%05d,%05d)  Selected: %d verts, %d polys", modelPointer.x,
                      modelPointer.y, selectedVerts, selectedPolys);
    else
        std::snprintf(text, sizeof text, "(%05d,%05d)", modelPointer.x, modelPointer.y);
    return text;
}

std::string RestingStatus(Editor& editor, int index) {
    const Selection& selection = editor.Session().selection;
    const ModelView* model = editor.ModelPane(index);
    // A pane that shows no model has no model pointer to report.
    if (!model) return editor.Pane(index).StatusText();
    return PointerStatus(model->LastPointer(), selection.VertexCount(), selection.PolyCount()) +
           (editor.Session().view.symmetryX ? kSymmetryStatus : "");
}
