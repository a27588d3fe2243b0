#include <optional>
#include <string>

#include "model/Selection.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/ModelView.h"

// The File menu: the framework's commands on the document, and the import
// and export of single surfaces.

namespace {

// Import sends these paths to a reader that replaces the whole document.
bool ReplacesDocument(const std::string& path) {
    for (const char* s : {".obj", ".OBJ", ".3ds", ".3DS"})
        if (path.find(s) != std::string::npos) return true;
    return false;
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

bool OnRecentFile(const CommandCall& call) {
    return call.editor.Files().OpenRecent(call.info.id - CommandId::RecentFile) == 1;
}

bool OnFileImport(const CommandCall& call) {
    std::optional<std::string> path = Ui().ChooseFile(SurfaceFileRequest(false));
    if (!path) return false;
    QuarnDoc& doc = call.editor.Doc();
    Selection& sel = TheSelection();
    // A reader that replaces the document leaves nothing the lists name.
    if (ReplacesDocument(*path)) sel.Clear();
    if (doc.ImportSurfaceFile(*path) == 1) {
        // The import cleared every mark; the lists follow before the new
        // surface is selected, so that exactly it is selected.
        sel.Clear();
        if (!doc.surfaces.empty()) sel.SelectSurface(doc.model, doc.surfaces.back()->id, true);
        doc.PushUndo(call.info.undoLabel);
    } else {
        // A failed import may have cleared the marks; the lists follow them.
        sel.Rebuild(doc.model);
    }
    call.pane.Invalidate(true);
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(&call.pane);
    return true;
}

bool OnFileExport(const CommandCall& call) {
    std::optional<std::string> path = Ui().ChooseFile(SurfaceFileRequest(true));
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
