#include "document/QuarnDoc.h"

#include <algorithm>
#include <cstring>

#include "document/NativeFile.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "model/TexturePath.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char kDefaultSurfaceName[] = "default";

bool Contains(const std::string& path, const char* a, const char* b) {
    return path.find(a) != std::string::npos || path.find(b) != std::string::npos;
}

}  // namespace

QuarnDoc::QuarnDoc() { model.ClearMarks(); }

QuarnDoc::~QuarnDoc() = default;

// ---- framework slots -----------------------------------------------------

void QuarnDoc::DeleteContents() {
    model.Clear();
    surfaces.clear();
}

int QuarnDoc::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    path_.clear();
    model.textureSource.modelFolder.clear();
    AppendSurface(kDefaultSurfaceName, 0);
    ResetUndo();
    return 1;
}

int QuarnDoc::OnOpenDocument(const std::string& path) {
    // The path alone picks the reader, as the first match in this order; a
    // folder named "x.obj" sends every file below it to the OBJ reader.
    // The readers' textures are looked up beside the file first; a failed
    // open keeps the folder of the document that stays.
    const std::string folderBefore = model.textureSource.modelFolder;
    model.textureSource.modelFolder = ModelFolderOf(path);
    int result;
    if (Contains(path, ".obj", ".OBJ")) {
        result = ImportObj(*this, path);
    } else if (Contains(path, ".3ds", ".3DS")) {
        result = Import3ds(*this, path);
    } else if (IsGltfPath(path)) {
        result = ImportGltf(*this, path);
    } else {
        result = ReadNativeFile(*this, path);
    }
    if (result) path_ = path;
    else model.textureSource.modelFolder = folderBefore;
    return result;
}

int QuarnDoc::OnSaveDocument(const std::string& path) {
    if (path.empty()) {
        ShowMessage("Save Failed: invalid file name", "ERROR");
        return 0;
    }
    int result;
    if (Contains(path, ".obj", ".OBJ")) {
        // Exporting leaves the document as it was: still modified, same history.
        result = ExportObj(*this, path);
    } else if (Contains(path, ".vib", ".VIB")) {
        result = ExportVirtuaLight(*this, path);
    } else if (IsGltfPath(path)) {
        result = ExportGltf(*this, path);
    } else {
        result = WriteNativeFile(*this, path);
        if (result) {
            SetModifiedFlag(false);
            ResetUndo();
        }
    }
    // The saved file names its textures as they are: from now on they are
    // looked up beside it.
    if (result) {
        path_ = path;
        model.textureSource.modelFolder = ModelFolderOf(path);
    }
    return result;
}

// ---- surfaces ------------------------------------------------------------

Surface& QuarnDoc::AppendSurface(const char* name, uint32_t id) {
    surfaces.push_back(std::make_unique<Surface>(model, surfaceIds, name, id));
    return *surfaces.back();
}

uint32_t QuarnDoc::AddSurface(const char* name) {
    // With every id taken the record still joins the list, on the default
    // id; the caller tells the user.
    const uint32_t id = surfaceIds.Allocate();
    AppendSurface(name, id);
    return id;
}

int QuarnDoc::FindSurface(uint32_t id) const {
    for (size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i]->id == id) return static_cast<int>(i);
    return -1;
}

void QuarnDoc::RemoveSurface(int index) {
    // Index 0 is the default surface, which always stays.  The id stays
    // taken: only discarding or deleting a surface gives it back.
    if (index <= 0 || index >= static_cast<int>(surfaces.size())) return;
    surfaces.erase(surfaces.begin() + index);
}

void QuarnDoc::ClearMarks() {
    model.ClearMarks();
    for (auto& s : surfaces) s->selected = 0;
}

void QuarnDoc::EnsureDefaultSurface() {
    if (FindSurface(0) >= 0) return;
    surfaces.insert(surfaces.begin(), std::make_unique<Surface>(model, surfaceIds, kDefaultSurfaceName, 0));
}

// ---- views ---------------------------------------------------------------

void QuarnDoc::AddView(DocumentView* view) {
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void QuarnDoc::RemoveView(DocumentView* view) { std::erase(views_, view); }

void QuarnDoc::UpdateAllViews(DocumentView* sender) {
    // A copy, so that a view may add or remove views while it is told.
    const std::vector<DocumentView*> views = views_;
    for (DocumentView* v : views) {
        if (v == sender) continue;
        if (std::find(views_.begin(), views_.end(), v) == views_.end()) continue;  // removed meanwhile
        v->OnDocumentUpdate(sender);
    }
}
