#include <optional>
#include <string>

#include "formats/FormatTable.h"
#include "model/Selection.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

// The File menu: the framework's commands on the document, and the import
// and export of single surfaces.

namespace {

// True while every vertex and poly the lists name still carries its mark:
// an import that failed before touching the marks leaves the lists, and the
// order the user picked in, as they were.
bool ListsFollowMarks(const Selection& sel, const Model& model) {
    bool inStep = true;
    sel.VertexList().ForEach([&](int32_t v) {
        if (v >= model.verts.count || !model.verts.selected[static_cast<size_t>(v)]) inStep = false;
    });
    sel.PolyList().ForEach([&](int32_t p) {
        if (p >= model.polyCount || !model.polys[p].selected) inStep = false;
    });
    return inStep;
}

}  // namespace

bool OnFileNew(const CommandCall& call) { return call.editor.Files().New() == 1; }

bool OnFileOpen(const CommandCall& call) {
    std::string path = call.editor.Files().ChooseOpenPath();
    if (path.empty()) return false;
    return call.editor.Files().Open(path) == 1;
}

bool OnFileSave(const CommandCall& call) { return call.editor.Files().Save() == 1; }

bool OnFileSaveAs(const CommandCall& call) { return call.editor.Files().SaveAs() == 1; }

bool OnExportCopy(const CommandCall& call) {
    const FileFormat* format = FormatForExportCommand(call.info.id);
    const bool written = format && call.editor.Files().ExportCopy(*format) == 1;
    call.editor.Redraw(call.pane);
    return written;
}

bool OnRecentFile(const CommandCall& call) {
    return call.editor.Files().OpenRecent(call.info.id - CommandId::RecentFile) == 1;
}

bool OnFileImport(const CommandCall& call) {
    std::optional<std::string> path = Ui().ChooseFile(SurfaceFileRequest(false, call.editor.Doc().PathName()));
    if (!path) return false;
    QuarnDoc& doc = call.editor.Doc();
    Selection& sel = call.editor.Session().selection;
    if (doc.ImportSurfaceFile(*path) == 1) {
        // The import cleared every mark; the lists follow before the new
        // surface is selected, so that exactly it is selected.
        sel.Clear();
        if (!doc.surfaces.empty()) sel.SelectSurface(doc.model, doc.surfaces.back()->id, true);
        doc.PushUndo(call.info.undoLabel);
    } else if (!ListsFollowMarks(sel, doc.model)) {
        // The import cleared the marks (or emptied the document) before it
        // failed; the lists must not name what is no longer selected.
        sel.Rebuild(doc.model);
    }
    call.pane.Invalidate(true);
    doc.SetModifiedFlag(true);
    call.editor.UpdateOtherPanes(call.pane);
    return true;
}

bool OnFileExport(const CommandCall& call) {
    std::optional<std::string> path = Ui().ChooseFile(SurfaceFileRequest(true, call.editor.Doc().PathName()));
    if (!path) return false;
    call.editor.Doc().ExportSelectedSurface(*path);
    call.editor.Redraw(call.pane);
    return true;
}

bool OnAppExit(const CommandCall& call) {
    if (!call.editor.Files().Exit()) return false;
    call.editor.RequestExit();
    return true;
}
