#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/Checkpoint.h"
#include "document/QuarnDoc.h"
#include "document/FileMessageBoxes.h"
#include "document/ReadModelFile.h"
#include "formats/FormatTable.h"
#include "formats/NativeFormat.h"
#include "model/TexturePath.h"
#include "platform/MemoryRefusal.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// Imported and cloned surface names are cut to what a record holds.
constexpr size_t kMaxSurfaceName = kNameSize - 1;

bool NameTaken(const QuarnDoc& doc, const std::string& name) {
    for (const auto& s : doc.surfaces)
        if (name == s->name) return true;
    return false;
}

// `base` itself when free, else "base 2", "base 3", ...; a long base is cut
// so that the number still fits in a surface name.
std::string UniqueSurfaceName(const QuarnDoc& doc, const std::string& base) {
    std::string candidate = base.substr(0, kMaxSurfaceName);
    for (int n = 2; NameTaken(doc, candidate); ++n) {
        const std::string suffix = " " + std::to_string(n);
        candidate = base.substr(0, kMaxSurfaceName - suffix.size()) + suffix;
    }
    return candidate;
}

void ClearVertexMarks(Model& model) {
    for (int32_t v = 0; v < model.verts.count; ++v) model.verts.flags[v] &= ~VertexFlag::Mark;
}

// Marks the vertices of the polys `take` accepts; answers how many polys.
template <typename Take>
int32_t MarkPolyVertices(Model& model, Take take) {
    int32_t polys = 0;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (!take(p)) continue;
        ++polys;
        for (int k = 0; k < p.Corners(); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < model.verts.count) model.verts.flags[p.verts[k]] |= VertexFlag::Mark;
    }
    return polys;
}

// The marked vertices, in index order, numbered from `first` on.  Answers
// how many were numbered.
int32_t NumberMarkedVertices(const Model& model, std::vector<int32_t>& map, int32_t first) {
    map.assign(static_cast<size_t>(model.verts.count), 0);
    int32_t next = first;
    for (int32_t v = 0; v < model.verts.count; ++v)
        if (model.verts.flags[v] & VertexFlag::Mark) map[v] = next++;
    return next - first;
}

// Copies the polys `take` accepts, in order, into the slots after the last
// poly, with their corners renumbered through `map`; `adjust` finishes each
// copy and its source.  The poly count is left to the caller.
template <typename Take, typename Adjust>
void CopyPolys(Model& model, int32_t sourceCount, const std::vector<int32_t>& map, Take take, Adjust adjust) {
    int32_t slot = model.polyCount;
    for (int32_t i = 0; i < sourceCount; ++i) {
        Poly& source = model.polys[i];
        if (!take(source)) continue;
        Poly& copy = model.polys[slot++];
        copy.CopyFrom(source);
        for (int k = 0; k < copy.Corners(); ++k) copy.verts[k] = map[copy.verts[k]];
        adjust(source, copy);
    }
}

// What a clone copies: the polys it takes and their vertices, numbered into
// the slots after the model's last.
struct ClonePlan {
    int32_t vertexCount = 0, polyCount = 0;  // the model's counts before the copies
    int32_t verts = 0, polys = 0;            // how many of each are copied
    std::vector<int32_t> map;                // the copy of each marked vertex
};

// Marks and numbers what a clone of the polys `take` accepts copies.  False,
// with the marks cleared and `tooBig` shown, when the model has no room.
template <typename Take>
bool PlanClone(Model& model, Take take, const char* tooBig, ClonePlan& plan) {
    plan.polys = MarkPolyVertices(model, take);
    plan.vertexCount = model.verts.count;
    plan.polyCount = model.polyCount;
    plan.verts = NumberMarkedVertices(model, plan.map, plan.vertexCount);
    if (plan.verts <= model.RoomForVerts() && plan.polys <= model.RoomForPolys()) {
        // The copies' slots are made now, so that copying moves no source.
        model.MakeRoom(plan.verts, plan.polys);
        return true;
    }
    ClearVertexMarks(model);
    ShowMessage(tooBig, "ERROR");
    return false;
}

// Counts the copies into the model and clears every mark, the copies' too.
void FinishClone(Model& model, const ClonePlan& plan) {
    model.polyCount = plan.polyCount + plan.polys;
    model.verts.count = plan.vertexCount + plan.verts;
    ClearVertexMarks(model);
    RecomputeAndAsk(model);
}

// Texture indices of a surface file name this model's slots; one naming no
// slot here means no texture.
void FitTextures(const Model& model, Poly& p) {
    if (p.texture < 0 || p.texture >= model.textureCount) p.texture = -1;
    if (p.secondaryTexture < 0 || p.secondaryTexture >= model.textureCount) {
        p.secondaryTexture = -1;
        p.secondaryFlags = 0;
    }
}

}  // namespace

// ---- clone --------------------------------------------------------------

int QuarnDoc::CloneSurface(Surface& source) {
    const uint32_t sourceId = source.id;
    auto onSource = [&](const Poly& p) { return p.surface == sourceId; };
    ClonePlan plan;
    if (!PlanClone(model, onSource, "Surface is too big to clone", plan)) return 0;

    const std::string name = UniqueSurfaceName(*this, source.name);
    const uint32_t id = AddSurface(name.c_str());
    if (id == 0) {
        ClearVertexMarks(model);
        ShowMessage("Clone Failed:  Out of surfaces", "ERROR");
        return 0;
    }
    Surface& copy = *surfaces.back();

    for (int32_t v = 0; v < plan.vertexCount; ++v) {
        if (!(model.verts.flags[v] & VertexFlag::Mark)) continue;
        model.verts.CopyVertex(v, plan.map[v]);
        Point& at = model.verts.location[plan.map[v]];
        at.x += source.cloneOffset.x;
        at.y += source.cloneOffset.y;
        at.z += source.cloneOffset.z;
        model.verts.flags[v] &= ~VertexFlag::Mark;
    }
    // The next clone of this surface lands further along.
    source.cloneOffset.x += 64.0f;

    CopyPolys(model, plan.polyCount, plan.map, onSource, [&](Poly&, Poly& c) { c.surface = id; });
    FinishClone(model, plan);
    copy.selected = 1;
    return 1;
}

int QuarnDoc::CloneSelection() {
    auto selected = [](const Poly& p) { return p.selected == 1; };
    ClonePlan plan;
    if (!PlanClone(model, selected, "Selection is too big to clone", plan)) return 0;

    // The selection moves onto the copies, which lie on their sources.
    for (int32_t v = 0; v < plan.vertexCount; ++v) {
        if (!(model.verts.flags[v] & VertexFlag::Mark)) continue;
        model.verts.CopyVertex(v, plan.map[v]);
        model.verts.flags[v] &= ~VertexFlag::Mark;
        model.verts.selected[v] = 0;
        model.verts.selected[plan.map[v]] = 1;
    }
    CopyPolys(model, plan.polyCount, plan.map, selected, [](Poly& s, Poly&) { s.selected = 0; });
    FinishClone(model, plan);
    return 1;
}

// ---- import ---------------------------------------------------------------

namespace {

// The textures of an imported file are looked up beside that file while it
// is read; the document's own folder serves again afterwards.
class ImportFolder {
public:
    ImportFolder(Model& model, const std::string& path)
        : source_(model.textureSource), before_(source_.modelFolder) {
        source_.modelFolder = ModelFolderOf(path);
    }
    // A swap, which needs no memory: this may run while memory has run out.
    ~ImportFolder() { source_.modelFolder.swap(before_); }
    ImportFolder(const ImportFolder&) = delete;
    ImportFolder& operator=(const ImportFolder&) = delete;

private:
    TextureSource& source_;
    std::string before_;
};

}  // namespace

int QuarnDoc::ImportSurfaceFile(const std::string& path) {
    // A native file joins the model in place, so what it may change is kept
    // first; another tool's file goes through ApplyRead, which keeps the old
    // document itself.  A step pushed meanwhile means the import stood.
    DocumentCheckpoint before;
    int result = 0;
    RefuseOnExhaustion(
        "to import " + LastPathPart(path),
        [&] {
            before.Take(*this, DocumentCheckpoint::Images::Shared);
            result = ImportSurface(path);
            before.Release();
        },
        [&] {
            if (before.HistoryUnchanged(*this)) before.Restore(*this);
        });
    return result;
}

int QuarnDoc::ImportSurface(const std::string& path) {
    const ImportFolder folder(model, path);
    // Other tools' files replace the whole document.
    const FileFormat& format = FormatForImport(path);
    if (format.import == ImportRole::ReplacesDocument) return ApplyRead(ReadModelFile(format, path));

    // The whole file is read and checked first: a file this model cannot
    // hold, or one whose records cannot be held, is refused before a surface
    // id is taken or anything is added.
    NativeReadOptions options;
    options.rules = NativeRules::SurfaceImport;
    options.roomForVerts = model.RoomForVerts();
    options.roomForPolys = model.RoomForPolys();
    std::vector<uint8_t> bytes;
    const FileRead read = DiskFiles().Read(path, bytes, kMaxSurfaceFileBytes) == ReadResult::Ok
                              ? ReadNativeFile(bytes, options)
                              : FileRead::Refuse(MessageId::ImportCouldNotOpen);
    if (read.outcome != ReadOutcome::Taken) {
        ShowFileMessages(read.messages);
        return 0;
    }
    const ModelRecords& file = read.records;

    ClearMarks();
    const std::string stem = path.substr(0, std::min(path.find('.'), kMaxSurfaceName));
    const uint32_t id = AddSurface(UniqueSurfaceName(*this, stem).c_str());
    if (id == 0) {
        ShowMessage("Import Failed:  Out of surfaces", "ERROR");
        return 0;
    }
    Surface& added = *surfaces.back();

    const int32_t firstVertex = model.verts.count;
    const int32_t firstPoly = model.polyCount;
    for (size_t v = 0; v < file.location.size(); ++v) {
        const int32_t at = firstVertex + static_cast<int32_t>(v);
        model.verts.location[at] = file.location[v];
        model.verts.normal[at] = file.normal[v];
        model.verts.flags[at] = file.flags[v];
        model.verts.selected[at] = 0;
    }
    for (size_t i = 0; i < file.polys.size(); ++i) {
        Poly& p = model.polys[firstPoly + static_cast<int32_t>(i)];
        p = file.polys[i];
        p.surface = id;
        for (int k = 0; k < p.count; ++k) p.verts[k] += firstVertex;
        FitTextures(model, p);
    }
    if (!file.surfaces.empty()) {
        added.colour = file.surfaces.front().colour;
        added.props = file.surfaces.front().props;
    }
    model.polyCount = firstPoly + static_cast<int32_t>(file.polys.size());
    model.verts.count = firstVertex + static_cast<int32_t>(file.location.size());
    MendNonFinite(firstVertex, firstPoly);
    RecomputeAndAsk(model);
    added.selected = 1;
    return 1;
}

// ---- export ---------------------------------------------------------------

int QuarnDoc::ExportSelectedSurface(const std::string& path) {
    const Surface* chosen = nullptr;
    for (const auto& s : surfaces) {
        if (s->selected) {
            chosen = s.get();
            break;
        }
    }
    if (chosen == nullptr) {
        ShowMessage("Export Failed:  no surface is selected", "ERROR");
        WriteEnded(WriteEnd::Failed);
        return 0;
    }
    const Surface& s = *chosen;
    MarkPolyVertices(model, [&](const Poly& p) { return p.surface == s.id; });
    const FileWrite written = WriteNativeSurface(model, s, path);
    ClearVertexMarks(model);
    ShowFileMessages(written.messages);
    return WriteEnded(written.written ? WriteEnd::Written : WriteEnd::Failed) ? 1 : 0;
}
