#include "document/QuarnDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Assert.h"
#include "document/Checkpoint.h"
#include "document/FileMessageBoxes.h"
#include "document/ReadModelFile.h"
#include "files/ReplaceFile.h"
#include "formats/FormatTable.h"
#include "formats/ObjFrame.h"
#include "image/ImageFile.h"
#include "model/TextureLoad.h"
#include "model/TexturePath.h"
#include "platform/MemoryRefusal.h"
#include "platform/MessageBox.h"
#include "platform/ShowOutcome.h"
#include "document/UnusedVerts.h"

namespace {

constexpr const char kDefaultSurfaceName[] = "default";

}  // namespace

QuarnDoc::QuarnDoc(Use use) {
    if (use == Use::ReadOnce) KeepNoHistory();
}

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
    heldImages.clear();
    AppendSurface(kDefaultSurfaceName, 0);
    ResetUndo();
    return 1;
}

OpenOutcome QuarnDoc::OnOpenDocument(const std::string& path, const FileLookup& files) {
    // The readers' textures are looked up beside the file first; a failed
    // open keeps the folder of the document that stays.
    std::string folderBefore = model.textureSource.modelFolder;
    int result = 0;
    ReadOutcome kind = ReadOutcome::Refused;
    const bool enough = RefuseOnExhaustion(
        "to open " + LastPathPart(path),
        [&] {
            model.textureSource.modelFolder = ModelFolderOf(path);
            FileRead read = ReadModelFile(path, files);
            kind = read.outcome;
            result = ApplyRead(std::move(read));
        },
        [&] { model.textureSource.modelFolder.swap(folderBefore); });
    if (result) {
        path_ = path;
        return OpenOutcome::Opened;
    }
    // Running out of memory put the whole document back, whatever the read was.
    if (!enough) return OpenOutcome::Refused;
    model.textureSource.modelFolder = folderBefore;
    return kind == ReadOutcome::EmptiedFirst ? OpenOutcome::Emptied : OpenOutcome::Refused;
}

namespace {

// How a writer's answer ended: a write that is not done and told nothing was
// stopped by the user's answer to its question.
WriteEnd EndOf(const FileWrite& written) {
    if (written.written) return WriteEnd::Written;
    return written.messages.empty() ? WriteEnd::Cancelled : WriteEnd::Failed;
}

WriteEnd WriteWithTable(QuarnDoc& doc, const std::string& path) {
    const BackupChoice backups(doc.keepBackups);
    const ObjFrameChoice objFrame(doc.classicObj ? ObjFrame::Classic : ObjFrame::Standard);
    const FileFormat& format = FormatForWriting(path);
    // Nothing is written, not even the images beside the model, for a model
    // that no format can hold.
    if (const FileMessage refused = NonFiniteRefusal(doc.model); refused.id != MessageId::None) {
        ShowFileMessages(std::vector<FileMessage>{refused});
        return WriteEnd::Failed;
    }
    if (!format.carriesImages) {
        const Outcome images = WriteHeldImages(doc.model, doc.heldImages, path, doc.heldImagePrefix);
        if (!images.Ok()) {
            ShowOutcome(images);
            return WriteEnd::Failed;
        }
    }
    std::vector<const Surface*> list;
    list.reserve(doc.surfaces.size());
    for (const auto& s : doc.surfaces) list.push_back(s.get());
    FileWrite written;
    if (!RefuseOnExhaustion("to save " + LastPathPart(path),
                            [&] { written = WriteModelFile(format, doc.model, list, path, AskUser); }))
        return WriteEnd::Failed;
    ShowFileMessages(written.messages);
    return EndOf(written);
}

}  // namespace

bool QuarnDoc::WriteEnded(WriteEnd end) {
    lastWrite_ = end;
    return end == WriteEnd::Written;
}

int QuarnDoc::OnSaveDocument(const std::string& path) {
    if (path.empty()) {
        ShowOutcome(Outcome::Refused(MessageId::SaveInvalidName));
        WriteEnded(WriteEnd::Failed);
        return 0;
    }
    const FileFormat& format = FormatForWriting(path);
    if (!WriteEnded(WriteWithTable(*this, path))) return 0;
    // Exporting to another tool's format leaves the document as it was:
    // still modified, same history.
    if (format.native) {
        SetModifiedFlag(false);
        if (!keepUndoOnSave) ResetUndo();
        heldImages.clear();
    }
    // The saved file names its textures as they are: from now on they are
    // looked up beside it.
    path_ = path;
    model.textureSource.modelFolder = ModelFolderOf(path);
    return 1;
}

int QuarnDoc::ExportCopy(const std::string& path) {
    if (path.empty()) {
        ShowOutcome(Outcome::Refused(MessageId::SaveInvalidName));
        WriteEnded(WriteEnd::Failed);
        return 0;
    }
    return WriteEnded(WriteWithTable(*this, path)) ? 1 : 0;
}

// ---- applying a read -----------------------------------------------------

namespace {

void TakeRecords(QuarnDoc& doc, ModelRecords&& r) {
    Model& model = doc.model;
    // Each load that runs out of memory is told as it happens, so the boxes
    // come in the order of the slots.
    const auto told = [](Outcome& outcome) {
        ShowMemoryRefusal(outcome);
        outcome = Outcome::Done();
    };
    Outcome load;
    for (size_t t = 0; t < r.textureNames.size(); ++t) {
        const char* name = r.textureNames[t].c_str();
        const int32_t slot = model.AddTexture(name, &load);
        told(load);
        if (slot >= 0 && t < r.textureFiles.size() && !r.textureFiles[t].empty()) {
            GuardedTextureLoad(
                name,
                [&] {
                    return LoadTextureImage(r.textureFiles[t].c_str(), model.textureSource.dither,
                                            model.TextureBitmap(slot));
                },
                load);
            told(load);
        }
        if (slot < 0 || t >= r.textureImages.size() || r.textureImages[t].empty()) continue;
        const std::vector<uint8_t>& image = r.textureImages[t];
        GuardedTextureLoad(
            name,
            [&] {
                return DecodeTextureImage(image.data(), image.size(), model.textureSource.dither,
                                          model.TextureBitmap(slot));
            },
            load);
        told(load);
        doc.heldImages.push_back({r.textureNames[t], image});
    }

    model.TakeSlots(std::move(r.location), std::move(r.normal), std::move(r.flags), std::move(r.polys));

    for (size_t i = 0; i < r.surfaces.size(); ++i) {
        const SurfaceRecord& rec = r.surfaces[i];
        if (i == 0 && rec.id != 0) doc.AppendSurface(kDefaultSurfaceName, 0);
        Surface& s = doc.AppendSurface(rec.name, rec.id);
        s.colour = rec.colour;
        s.props = rec.props;
    }
}

}  // namespace

int QuarnDoc::ApplyRead(FileRead&& read) {
    if (read.outcome == ReadOutcome::Refused) {
        ShowFileMessages(read.messages);
        model.MakeSlots();
        return 0;
    }
    // The old document is kept aside (its images moved, not copied) until
    // the new one stands, so that running out of memory half way gives it
    // back whole.
    DocumentCheckpoint before;
    before.Take(*this, DocumentCheckpoint::Images::Moved);
    try {
        DeleteContents();
        heldImages.clear();
        ShowFileMessages(read.messages);
        if (read.outcome == ReadOutcome::EmptiedFirst) {
            model.MakeSlots();
            return 0;
        }
        TakeRecords(*this, std::move(read.records));
        const bool mended = MendNonFinite(0, 0) > 0;
        RecomputeAndAsk(model);
        SetModifiedFlag(mended);
        EnsureDefaultSurface();
        ResetUndo();
    } catch (...) {
        before.Restore(*this);
        throw;
    }
    return 1;
}

int32_t QuarnDoc::MendNonFinite(int32_t firstVertex, int32_t firstPoly) {
    const int32_t polyCount = model.CheckedPolyCount();
    for (int32_t i = std::max(firstPoly, 0); i < polyCount; ++i) {
        Poly& p = model.polys[i];
        for (int k = 0; k < kMaxPolyVerts; ++k) {
            if (!std::isfinite(p.u[k])) p.u[k] = 0.0f;
            if (!std::isfinite(p.v[k])) p.v[k] = 0.0f;
        }
    }
    const int32_t moved = model.verts.ZeroNonFinite(firstVertex);
    if (moved == 0) return 0;
    char text[128];
    std::snprintf(text, sizeof text, "Model: %d verts were not at finite coordinates.\nThey were moved to the origin.",
                  static_cast<int>(moved));
    ShowMessage(text, "WARNING", MessageButtons::Ok);
    return moved;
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
