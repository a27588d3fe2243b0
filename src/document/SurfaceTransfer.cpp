#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/QuarnDoc.h"
#include "formats/BinaryReader.h"
#include "formats/BinaryWriter.h"
#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "model/TexturePath.h"
#include "platform/MessageBox.h"

namespace {

// A surface file is a native model file of versions 1 to 5; the 4-byte
// tags and the version each stands for.
struct FileTag {
    char tag[5];
    int version;
};
constexpr FileTag kSurfaceTags[] = {{"QRN5", 5}, {"QRN4", 4}, {"QRN3", 3}, {"QRN ", 2}, {"QRN1", 1}};
constexpr int kExportVersion = 5;
// Versions 1 and 2 carry a block of 32 + 4 bytes after the texture names,
// and a pair of 4-byte values in every vertex record up to version 3.
constexpr size_t kLegacyBlock = 36;
constexpr size_t kLegacyVertexPair = 8;
// A poly record holds at least its flags, centroid, plane, colour and
// corner count: with fewer bytes left, its count cannot be honest.
constexpr size_t kMinPolyRecord = 4 + 12 + 40 + 4 + 4;
constexpr size_t kMinVertexRecord = 24 + 4;
// A surface file for a full model is a few megabytes.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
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
        for (int k = 0; k < std::min(p.count, kMaxPolyVerts); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < model.verts.count) model.verts.flags[p.verts[k]] |= VertexFlag::Mark;
    }
    return polys;
}

// The marked vertices, in index order, numbered from `first` on.  Answers
// how many were numbered.
int32_t NumberMarkedVertices(const Model& model, std::vector<int32_t>& map, int32_t first) {
    map.assign(kMaxVertices, 0);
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
        for (int k = 0; k < std::min(copy.count, kMaxPolyVerts); ++k) copy.verts[k] = map[copy.verts[k]];
        adjust(source, copy);
    }
}

// ---- reading a surface file -------------------------------------------

// Everything a surface file adds, read and checked before the model is
// touched.
struct SurfaceFile {
    int version = 0;
    int32_t surfaceCount = 0;
    std::vector<Point> location;
    std::vector<uint32_t> flags;
    std::vector<Poly> polys;
    bool hasRecord = false;
    uint32_t colour = 0xFFFFFF;
    uint32_t props = 0;
};

int VersionOfTag(const uint8_t* bytes, size_t size) {
    if (size < 4) return 0;
    for (const FileTag& t : kSurfaceTags)
        if (std::memcmp(bytes, t.tag, 4) == 0) return t.version;
    return 0;
}

enum class ReadResult { Ok, TooBig, Damaged };

ReadResult ReadPolyRecord(BinaryReader& r, int version, int32_t vertexCount, Poly& p) {
    p.Reset();
    p.flags = r.U32();
    r.Skip(12);  // centroid, recomputed
    r.Skip(40);  // plane, recomputed
    p.colour = r.U32();
    if (version >= 2) p.texture = r.I32();
    const int32_t n = r.I32();
    // The corner count decides how much of the record follows; a count the
    // poly cannot hold makes the rest of the file unreadable.
    if (!r.Ok() || n < 3 || n > kMaxPolyVerts) return ReadResult::Damaged;
    p.count = n;
    for (int k = 0; k < n; ++k) {
        p.verts[k] = r.I32();
        if (p.verts[k] < 0 || p.verts[k] >= vertexCount) return ReadResult::Damaged;
    }
    if (version >= 4) {
        for (int k = 0; k < n; ++k) p.u[k] = r.F32();
        for (int k = 0; k < n; ++k) p.v[k] = r.F32();
    }
    if (version >= 3) {
        r.U32();  // surface: every poly joins the new surface
        p.state = r.U32() & ~PolyState::Deleted;
    }
    if (version >= 5) {
        p.secondaryFlags = r.U32();
        p.secondaryTexture = r.I32();
    }
    return r.Ok() ? ReadResult::Ok : ReadResult::Damaged;
}

ReadResult ReadSurfaceFile(const std::vector<uint8_t>& bytes, const Model& model, SurfaceFile& f) {
    BinaryReader r(bytes.data(), bytes.size());
    r.Skip(4);
    const int32_t textures = f.version >= 2 ? r.I32() : 0;
    f.surfaceCount = r.I32();
    if (textures < 0 || static_cast<size_t>(textures) > r.Remaining() / kNameSize) return ReadResult::Damaged;
    r.Skip(static_cast<size_t>(textures) * kNameSize);  // names not taken: no texture is added
    if (f.version <= 2) r.Skip(kLegacyBlock);
    const int32_t vertexCount = r.I32();
    const int32_t polyCount = r.I32();
    if (!r.Ok() || vertexCount < 0 || polyCount < 0) return ReadResult::Damaged;
    if (vertexCount > model.RoomForVerts() || polyCount > model.RoomForPolys()) return ReadResult::TooBig;
    if (static_cast<size_t>(vertexCount) > r.Remaining() / kMinVertexRecord ||
        static_cast<size_t>(polyCount) > r.Remaining() / kMinPolyRecord)
        return ReadResult::Damaged;

    f.location.resize(static_cast<size_t>(vertexCount));
    f.flags.assign(static_cast<size_t>(vertexCount), 0);
    for (int32_t v = 0; v < vertexCount; ++v) {
        Point& p = f.location[v];
        p.x = r.F32();
        p.y = r.F32();
        p.z = r.F32();
        r.Skip(12);  // normal, recomputed
        if (f.version <= 3) r.Skip(kLegacyVertexPair);
        // Transient marks never come in from a file.
        if (f.version >= 3) f.flags[v] = r.U32() & ~(VertexFlag::Mark | VertexFlag::Unused);
    }
    if (!r.Ok()) return ReadResult::Damaged;

    f.polys.resize(static_cast<size_t>(polyCount));
    for (Poly& p : f.polys) {
        const ReadResult res = ReadPolyRecord(r, f.version, vertexCount, p);
        if (res != ReadResult::Ok) return res;
    }

    // One surface record gives the new surface its colour and props; a file
    // cut short before it keeps the defaults.
    if (f.version >= 3 && f.surfaceCount == 1) {
        r.U32();       // id
        r.Skip(kNameSize);  // name
        const uint32_t colour = r.U32();
        const uint32_t props = r.U32();
        if (r.Ok()) {
            f.hasRecord = true;
            f.colour = colour;
            f.props = props;
        }
    }
    return ReadResult::Ok;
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
    const int32_t polys = MarkPolyVertices(model, onSource);
    const int32_t vertexCount = model.verts.count;
    const int32_t polyCount = model.polyCount;
    std::vector<int32_t> map;
    const int32_t verts = NumberMarkedVertices(model, map, vertexCount);
    if (verts > model.RoomForVerts() || polys > model.RoomForPolys()) {
        ClearVertexMarks(model);
        ShowMessage("Surface is too big to clone", "ERROR");
        return 0;
    }

    const std::string name = UniqueSurfaceName(*this, source.name);
    const uint32_t id = AddSurface(name.c_str());
    if (id == 0) {
        ClearVertexMarks(model);
        ShowMessage("Clone Failed:  Out of surfaces", "ERROR");
        return 0;
    }
    Surface& copy = *surfaces.back();

    for (int32_t v = 0; v < vertexCount; ++v) {
        if (!(model.verts.flags[v] & VertexFlag::Mark)) continue;
        model.verts.CopyVertex(v, map[v]);
        Point& at = model.verts.location[map[v]];
        at.x += source.cloneOffset.x;
        at.y += source.cloneOffset.y;
        at.z += source.cloneOffset.z;
        model.verts.flags[v] &= ~VertexFlag::Mark;
    }
    // The next clone of this surface lands further along.
    source.cloneOffset.x += 64.0f;

    CopyPolys(model, polyCount, map, onSource, [&](Poly&, Poly& c) { c.surface = id; });
    model.polyCount = polyCount + polys;
    model.verts.count = vertexCount + verts;
    ClearVertexMarks(model);
    model.Recompute();
    copy.selected = 1;
    return 1;
}

int QuarnDoc::CloneSelection() {
    auto selected = [](const Poly& p) { return p.selected == 1; };
    const int32_t polys = MarkPolyVertices(model, selected);
    const int32_t vertexCount = model.verts.count;
    const int32_t polyCount = model.polyCount;
    std::vector<int32_t> map;
    const int32_t verts = NumberMarkedVertices(model, map, vertexCount);
    if (verts > model.RoomForVerts() || polys > model.RoomForPolys()) {
        ClearVertexMarks(model);
        ShowMessage("Selection is too big to clone", "ERROR");
        return 0;
    }

    // The selection moves onto the copies, which lie on their sources.
    for (int32_t v = 0; v < vertexCount; ++v) {
        if (!(model.verts.flags[v] & VertexFlag::Mark)) continue;
        model.verts.CopyVertex(v, map[v]);
        model.verts.flags[v] &= ~VertexFlag::Mark;
        model.verts.selected[v] = 0;
        model.verts.selected[map[v]] = 1;
    }
    CopyPolys(model, polyCount, map, selected, [](Poly& s, Poly&) { s.selected = 0; });
    model.polyCount = polyCount + polys;
    model.verts.count = vertexCount + verts;
    ClearVertexMarks(model);
    model.Recompute();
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
    ~ImportFolder() { source_.modelFolder = before_; }
    ImportFolder(const ImportFolder&) = delete;
    ImportFolder& operator=(const ImportFolder&) = delete;

private:
    TextureSource& source_;
    std::string before_;
};

}  // namespace

int QuarnDoc::ImportSurfaceFile(const std::string& path) {
    const ImportFolder folder(model, path);
    // Other tools' files replace the whole document.
    if (path.find(".obj") != std::string::npos || path.find(".OBJ") != std::string::npos)
        return ImportObj(*this, path);
    if (path.find(".3ds") != std::string::npos || path.find(".3DS") != std::string::npos)
        return Import3ds(*this, path);

    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes)) {
        ShowMessage("Import Failed:  could not open file", "ERROR");
        return 0;
    }
    SurfaceFile file;
    file.version = VersionOfTag(bytes.data(), bytes.size());
    if (file.version == 0) {
        ShowMessage("Import Failed:  Invalid file type", "ERROR");
        return 0;
    }
    // The whole file is read and checked first: a file this model cannot
    // hold, or one whose records cannot be held, is refused before a surface
    // id is taken or anything is added.
    switch (ReadSurfaceFile(bytes, model, file)) {
        case ReadResult::Ok:
            break;
        case ReadResult::TooBig:
            ShowMessage("File is too big to import", "ERROR");
            return 0;
        case ReadResult::Damaged:
            ShowMessage("Import Failed:  file is damaged", "ERROR");
            return 0;
    }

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
        model.verts.normal[at] = Point();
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
    if (file.hasRecord) {
        added.colour = file.colour;
        added.props = file.props;
    }
    model.polyCount = firstPoly + static_cast<int32_t>(file.polys.size());
    model.verts.count = firstVertex + static_cast<int32_t>(file.location.size());
    model.Recompute();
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
        return 0;
    }
    const Surface& s = *chosen;
    auto onSurface = [&](const Poly& p) { return p.surface == s.id; };
    const int32_t polys = MarkPolyVertices(model, onSurface);
    std::vector<int32_t> map;
    const int32_t verts = NumberMarkedVertices(model, map, 0);

    BinaryWriter w;
    w.Bytes(kSurfaceTags[0].tag, 4);
    static_assert(kSurfaceTags[0].version == kExportVersion);
    w.I32(0);  // texture names are not written: indices refer to the importer's slots
    w.I32(1);
    w.I32(verts);
    w.I32(polys);
    for (int32_t v = 0; v < model.verts.count; ++v) {
        if (!(model.verts.flags[v] & VertexFlag::Mark)) continue;
        model.verts.flags[v] &= ~VertexFlag::Mark;
        const Point& at = model.verts.location[v];
        const Point& n = model.verts.normal[v];
        w.F32(at.x);
        w.F32(at.y);
        w.F32(at.z);
        w.F32(n.x);
        w.F32(n.y);
        w.F32(n.z);
        w.U32(model.verts.flags[v]);
    }
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (!onSurface(p)) continue;
        const int n = std::clamp(p.count, 0, kMaxPolyVerts);
        w.U32(p.flags);
        w.F32(p.centroid.x);
        w.F32(p.centroid.y);
        w.F32(p.centroid.z);
        w.F64(p.plane.d);
        w.F64(p.plane.n.x);
        w.F64(p.plane.n.y);
        w.F64(p.plane.n.z);
        w.F64(p.plane.n.w);
        w.U32(p.colour);
        w.I32(p.texture);
        w.I32(n);
        for (int k = 0; k < n; ++k) w.I32(map[p.verts[k]]);
        for (int k = 0; k < n; ++k) w.F32(p.u[k]);
        for (int k = 0; k < n; ++k) w.F32(p.v[k]);
        w.U32(s.id);
        w.U32(p.state);
        w.U32(p.secondaryFlags);
        w.I32(p.secondaryTexture);
    }
    w.U32(s.id);
    w.Bytes(s.name, kNameSize);
    w.U32(s.colour);
    w.U32(s.props);
    ClearVertexMarks(model);

    const WriteResult result = WriteFileBytes(path, w.Data().data(), w.Data().size());
    switch (result) {
        case WriteResult::Ok:
            return 1;
        case WriteResult::CannotCreate:
            ShowMessage("Export Failed:  could not open file", "ERROR");
            return 0;
        case WriteResult::WriteFailed:
            ShowMessage("Export Failed:  could not write the whole file", "ERROR");
            return 0;
        case WriteResult::NotRegular:
        case WriteResult::LinkLoop:
            ShowMessage(std::string("Export Failed:  ") + WriteRefusalText(result), "ERROR");
            return 0;
    }
    return 0;
}
