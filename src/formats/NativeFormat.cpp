// The native model file.  Reading takes the whole file into records first and
// checks every count and index, so that a file the model cannot hold is
// refused while the user's document is still untouched.  Writing builds the
// file in memory and puts it in place through a temporary file, so a failed
// save never leaves a half-written model under the user's name.
//
// Index: layout constants · the byte source · reading versions 1 to 5 ·
// reading version 6 · writing version 5 · entry points.

#include "formats/NativeFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/ReplaceFile.h"
#include "formats/BinaryReader.h"
#include "formats/BinaryWriter.h"
#include "model/Model.h"
#include "model/Surface.h"

namespace {

// ---- layout ------------------------------------------------------------------

constexpr size_t kTagSize = 4;
// The tag is "QRN" and a version byte; version 2 is written as a blank.
constexpr char kTagStem[] = "QRN";
constexpr char kWrittenTag[] = "QRN5";
constexpr size_t kLegacyBlockSize = 32 + 4;      // versions 1 and 2, after the texture names
constexpr size_t kLegacyVertexPairSize = 2 * 4;  // versions 1 to 3, after each vertex normal
constexpr size_t kVertexRecordSize = 3 * 4 + 3 * 4 + 4;
constexpr size_t kPolyFixedSize = 4 + 12 + 40 + 4 + 4 + 4 + 16;  // version 5, without the corners
constexpr size_t kPolyCornerSize = 3 * 4;                       // index, u, v
// What the reader takes in one piece: a vertex record of any version, and a
// poly record up to its corner count (flags, centroid, plane, colour, from
// version 2 the texture, the count), then the rest.
constexpr size_t kVertexMaxSize = 2 * 12 + kLegacyVertexPairSize + 4;
constexpr size_t kPolyHeadSize = 4 + 12 + 40 + 4 + 4;
constexpr size_t kPolyHeadMaxSize = kPolyHeadSize + 4;
constexpr size_t kPolyTailMaxSize = kMaxPolyVerts * kPolyCornerSize + 16;
constexpr size_t kSurfaceRecordSize = 4 + kNameSize + 4 + 4;
constexpr size_t kV6ReservedSize = 4;
constexpr size_t kV6MaterialSize = 120;
constexpr size_t kV6MaterialTextureOffset = 116;  // the only byte of a material record we use
// Surface records a file may hold.  Ids are single bits, so a model made in
// the editor has at most 33 surfaces with an id of their own (the default
// and one per bit); every record past those is on the default id, and the
// editor makes such a record only one at a time, when Create, Clone or
// Import finds every id taken and says "Out of surfaces".  As many records
// as the model holds polys is far beyond what anyone makes that way, and
// keeps the list of a file that says it holds millions to a few megabytes.
constexpr int32_t kMaxSurfaceRecords = kMaxPolys;
// Vertex "unused" and poly "deleted" marks are never kept from a file.
constexpr uint32_t kUnusedBit = VertexFlag::Unused;
static_assert(VertexFlag::Unused == PolyState::Deleted, "one bit serves both records");

int VersionOf(uint8_t fourth) {
    switch (fourth) {
        case '1': return 1;
        case ' ': return 2;
        case '3': return 3;
        case '4': return 4;
        case '5': return 5;
        case '6': return 6;
        default: return 0;
    }
}

// ---- the byte source -----------------------------------------------------------

uint32_t LoadU32(const uint8_t* b) { return BinaryReader::LoadU32(b); }
int32_t LoadI32(const uint8_t* b) { return BinaryReader::LoadI32(b); }
float LoadF32(const uint8_t* b) { return BinaryReader::LoadF32(b); }
double LoadF64(const uint8_t* b) { return BinaryReader::LoadF64(b); }
Point LoadPoint(const uint8_t* b) { return BinaryReader::LoadPoint(b); }

// ---- reading versions 1 to 5 ---------------------------------------------------

enum class Fault {
    None,
    NotNative,       // no "QRN" tag
    UnknownVersion,  // a tag of no version these rules read
    CutShort,
    Damaged,
    TooBig,          // counts beyond the room the rules allow
    TooManyCorners,
    TooManySurfaces,
    BadVertexIndex,
    TooComplexV6,    // version 6 counts beyond the capacities (told after emptying)
};

// Collects texture names for the slots: empty names make no slot, and names
// after the 64th slot are dropped, so only those that can become slots are kept.
void KeepTextureName(ModelRecords& out, const char* name, size_t length) {
    if (length == 0 || out.textureNames.size() >= static_cast<size_t>(kMaxTextures)) return;
    out.textureNames.emplace_back(name, std::min(length, static_cast<size_t>(kNameSize - 1)));
}

Fault CheckCounts(int32_t verts, int32_t polys, const NativeReadOptions& options) {
    if (verts < 0 || polys < 0) return Fault::Damaged;
    if (verts > options.roomForVerts || polys > options.roomForPolys) return Fault::TooBig;
    return Fault::None;
}

SurfaceRecord ReadSurfaceRecord(BinaryReader& in) {
    SurfaceRecord r;
    r.id = in.U32();
    in.Bytes(r.name, kNameSize);
    r.colour = in.U32();
    r.props = in.U32();
    return r;
}

// One poly record; Fault::None with `usable` false for a record the model
// cannot use (the rules decide whether that drops the poly or the file).
Fault ReadPolyRecord(BinaryReader& in, int version, int32_t vertexCount, Poly& p, bool& usable) {
    // Every field the version does not store keeps the reset value.  The
    // record is read in two parts: the fixed one up to the corner count, then
    // the corners and what follows them.
    uint8_t spill[std::max(kPolyHeadMaxSize, kPolyTailMaxSize)];
    const size_t headSize = kPolyHeadSize + (version >= 2 ? 4 : 0);
    const uint8_t* h = in.Record(headSize, spill);
    p.flags = LoadU32(h);
    p.centroid = LoadPoint(h + 4);
    p.plane.d = LoadF64(h + 16);
    p.plane.n.x = LoadF64(h + 24);
    p.plane.n.y = LoadF64(h + 32);
    p.plane.n.z = LoadF64(h + 40);
    p.plane.n.w = LoadF64(h + 48);
    p.colour = LoadU32(h + 56);
    if (version >= 2) p.texture = std::max(LoadI32(h + 60), -1);
    const int32_t corners = LoadI32(h + headSize - 4);
    if (!in.Ok()) return Fault::CutShort;
    if (corners > kMaxPolyVerts) return Fault::TooManyCorners;
    const int32_t n = std::max(corners, 0);

    const size_t perCorner = version >= 4 ? 3 * 4 : 4;  // index, then u and v from version 4
    const size_t cornersSize = static_cast<size_t>(n) * perCorner;
    const size_t tailSize = cornersSize + (version >= 3 ? 8 : 0) + (version >= 5 ? 8 : 0);
    const uint8_t* t = in.Record(tailSize, spill);
    bool indicesOk = true;
    for (int32_t k = 0; k < n; ++k) {
        p.verts[k] = LoadI32(t + 4 * k);
        if (p.verts[k] < 0 || p.verts[k] >= vertexCount) indicesOk = false;
    }
    if (version >= 4) {
        for (int32_t k = 0; k < n; ++k) p.u[k] = LoadF32(t + 4 * (n + k));
        for (int32_t k = 0; k < n; ++k) p.v[k] = LoadF32(t + 4 * (2 * n + k));
    }
    const uint8_t* after = t + cornersSize;
    if (version >= 3) {
        p.surface = LoadU32(after);
        p.state = LoadU32(after + 4) & ~kUnusedBit;
    }
    if (version >= 5) {
        p.secondaryFlags = LoadU32(after + 8);
        p.secondaryTexture = LoadI32(after + 12);
        if (p.secondaryTexture < 0) {
            p.secondaryTexture = -1;
            p.secondaryFlags = 0;
        }
    }
    if (!in.Ok()) return Fault::CutShort;
    usable = n >= 3 && indicesOk;
    p.count = n;
    return Fault::None;
}

Fault ReadLayout1To5(BinaryReader& in, int version, const NativeReadOptions& options, ModelRecords& out,
                     int32_t& declaredSurfaces) {
    const bool open = options.rules == NativeRules::Open;
    const int32_t textureCount = version >= 2 ? in.I32() : 0;
    const int32_t surfaceCount = in.I32();
    declaredSurfaces = surfaceCount;
    if (!open && textureCount < 0) return Fault::Damaged;
    for (int32_t t = 0; t < textureCount && in.Ok(); ++t) {
        char field[kNameSize];
        in.Bytes(field, kNameSize);
        if (open) KeepTextureName(out, field, strnlen(field, kNameSize));
    }
    if (version <= 2) in.Skip(kLegacyBlockSize);

    const int32_t vertexCount = in.I32();
    const int32_t polyCount = in.I32();
    if (!in.Ok()) return Fault::CutShort;
    if (const Fault bad = CheckCounts(vertexCount, polyCount, options); bad != Fault::None) return bad;

    // The lists are made once at their final size and become the model's
    // own (Model::TakeSlots) without a copy.
    out.location.reserve(static_cast<size_t>(vertexCount));
    out.normal.reserve(static_cast<size_t>(vertexCount));
    out.flags.reserve(static_cast<size_t>(vertexCount));
    out.polys.reserve(static_cast<size_t>(polyCount));
    // Location, normal, up to version 3 a pair no longer used, and from
    // version 3 the flags.  Appended rather than sized first, so that the
    // lists' memory is written once.
    const size_t vertexSize = 2 * 12 + (version <= 3 ? kLegacyVertexPairSize : 0) + (version >= 3 ? 4 : 0);
    uint8_t spill[kVertexMaxSize];
    for (int32_t v = 0; v < vertexCount && in.Ok(); ++v) {
        const uint8_t* r = in.Record(vertexSize, spill);
        out.location.push_back(LoadPoint(r));
        out.normal.push_back(LoadPoint(r + 12));
        out.flags.push_back(version >= 3 ? LoadU32(r + vertexSize - 4) & ~kUnusedBit : 0);
    }
    if (!in.Ok()) return Fault::CutShort;

    for (int32_t i = 0; i < polyCount; ++i) {
        // Read in place: the record's memory is written once.
        Poly& p = out.polys.emplace_back();
        bool usable = false;
        if (const Fault bad = ReadPolyRecord(in, version, vertexCount, p, usable); bad != Fault::None) return bad;
        if (!usable) {
            out.polys.pop_back();
            // Open drops the record and the next one takes its slot.
            if (open) continue;
            return Fault::Damaged;
        }
    }

    if (version >= 3 && open) {
        if (surfaceCount > kMaxSurfaceRecords) return Fault::TooManySurfaces;
        for (int32_t s = 0; s < surfaceCount; ++s) {
            SurfaceRecord r = ReadSurfaceRecord(in);
            if (!in.Ok()) return Fault::CutShort;
            out.surfaces.push_back(r);
        }
    } else if (version >= 3 && surfaceCount == 1) {
        // A file cut short before its one record keeps the defaults.
        SurfaceRecord r = ReadSurfaceRecord(in);
        if (in.Ok()) out.surfaces.push_back(r);
    }
    return Fault::None;
}

// What surface import does not take from the records: the normals and the
// poly planes and centroids are recomputed, transient vertex marks never come
// in from a file, and the polys' surface is the one they join.
void KeepForSurfaceImport(ModelRecords& r) {
    std::fill(r.normal.begin(), r.normal.end(), Point());
    for (uint32_t& f : r.flags) f &= ~VertexFlag::Mark;
    const Poly fresh;
    for (Poly& p : r.polys) {
        p.centroid = fresh.centroid;
        p.plane = fresh.plane;
        p.surface = fresh.surface;
    }
}

// The texture index a poly keeps once the slots are known: one that names no
// slot reads as none.
void FitTexturesToNames(ModelRecords& r) {
    const int32_t slots = static_cast<int32_t>(r.textureNames.size());
    for (Poly& p : r.polys) {
        if (p.texture < 0 || p.texture >= slots) p.texture = -1;
        if (p.secondaryTexture >= slots) {
            p.secondaryTexture = -1;
            p.secondaryFlags = 0;
        }
    }
}

// ---- reading version 6 ------------------------------------------------------------

Fault ReadLayout6(BinaryReader& in, ModelRecords& out) {
    const int32_t blockSize = in.I32();
    const int32_t materialCount = in.I32();
    in.Skip(kV6ReservedSize);
    if (!in.Ok()) return Fault::CutShort;
    if (blockSize < 0) return Fault::Damaged;

    // NUL-terminated names one after another; a last one without its NUL
    // ends with the block.
    char name[kNameSize];
    size_t length = 0;
    for (int32_t i = 0; i < blockSize && in.Ok(); ++i) {
        const uint8_t c = in.U8();
        if (c == 0) {
            KeepTextureName(out, name, length);
            length = 0;
        } else if (length < sizeof name) {
            name[length++] = static_cast<char>(c);
        }
    }
    KeepTextureName(out, name, length);
    if (!in.Ok()) return Fault::CutShort;

    std::vector<uint8_t> materialTexture;
    for (int32_t m = 0; m < materialCount; ++m) {
        uint8_t record[kV6MaterialSize];
        if (!in.Bytes(record, sizeof record)) return Fault::CutShort;
        materialTexture.push_back(record[kV6MaterialTextureOffset]);
    }

    const int32_t vertexCount = in.I32();
    const int32_t polyCount = in.I32();
    const uint8_t nameLength = in.U8();
    in.Skip(nameLength);
    if (!in.Ok()) return Fault::CutShort;
    if (vertexCount < 0 || polyCount < 0) return Fault::Damaged;
    if (vertexCount > kMaxVertices || polyCount > kMaxPolys) return Fault::TooComplexV6;

    // The file's second and third values are the model's z and y.
    std::vector<float> vertexU(static_cast<size_t>(vertexCount));
    std::vector<float> vertexV(static_cast<size_t>(vertexCount));
    out.location.resize(static_cast<size_t>(vertexCount));
    out.normal.resize(static_cast<size_t>(vertexCount));
    out.flags.assign(static_cast<size_t>(vertexCount), 0);
    for (int32_t v = 0; v < vertexCount && in.Ok(); ++v) {
        const Point p = in.PointF32();
        const Point n = in.PointF32();
        out.location[v] = Point(p.x, p.z, p.y);
        out.normal[v] = Point(n.x, n.z, n.y);
        vertexU[v] = in.F32();
        vertexV[v] = in.F32();
    }
    if (!in.Ok()) return Fault::CutShort;

    out.polys.resize(static_cast<size_t>(polyCount));
    for (int32_t i = 0; i < polyCount; ++i) {
        // Every slot starts all zero (black, no flags) with no secondary
        // texture; a slot with fewer than 3 corners stays in the model empty.
        Poly& p = out.polys[i];
        p.colour = 0;
        p.texture = -1;
        p.secondaryTexture = -1;
        p.plane.n.w = 0.0;
        const uint8_t corners = in.U8();
        const uint8_t material = in.U8();
        uint16_t index[255];
        for (int k = 0; k < corners; ++k) index[k] = in.U16();
        if (!in.Ok()) return Fault::CutShort;
        if (corners > kMaxPolyVerts) return Fault::TooManyCorners;
        // Materials count from 1; one beyond the file's table names no texture.
        if (material > 0 && material <= materialTexture.size()) p.texture = materialTexture[material - 1];
        if (corners < 3) continue;
        p.count = corners;
        for (int k = 0; k < corners; ++k) {
            if (index[k] >= vertexCount) return Fault::BadVertexIndex;
            p.verts[k] = index[k];
            p.u[k] = vertexU[index[k]];
            p.v[k] = vertexV[index[k]];
        }
    }
    return Fault::None;
}

// The tag, then the layout of its version.
Fault ReadTagged(BinaryReader& in, const NativeReadOptions& options, ModelRecords& out, int32_t& declaredSurfaces) {
    uint8_t tag[kTagSize];
    in.Bytes(tag, kTagSize);
    if (std::memcmp(tag, kTagStem, 3) != 0) return Fault::NotNative;
    const int version = VersionOf(tag[3]);
    if (version == 0) return Fault::UnknownVersion;
    if (version == 6) {
        // Version 6 holds no surfaces and cannot join a model.
        if (options.rules != NativeRules::Open) return Fault::UnknownVersion;
        return ReadLayout6(in, out);
    }
    return ReadLayout1To5(in, version, options, out, declaredSurfaces);
}

MessageId OpenMessage(Fault f) {
    switch (f) {
        case Fault::None: return MessageId::None;
        case Fault::NotNative: return MessageId::OpenInvalidType;
        case Fault::UnknownVersion: return MessageId::OpenUnsupportedVersion;
        case Fault::CutShort: return MessageId::OpenCutShort;
        case Fault::Damaged: return MessageId::OpenDamaged;
        case Fault::TooBig:
        case Fault::TooComplexV6: return MessageId::OpenTooComplex;
        case Fault::TooManyCorners: return MessageId::OpenTooManyCorners;
        case Fault::TooManySurfaces: return MessageId::OpenTooManySurfaces;
        case Fault::BadVertexIndex: return MessageId::OpenBadVertexIndex;
    }
    return MessageId::OpenDamaged;
}

MessageId ImportMessage(Fault f) {
    switch (f) {
        case Fault::None: return MessageId::None;
        case Fault::NotNative:
        case Fault::UnknownVersion: return MessageId::ImportInvalidType;
        case Fault::TooBig: return MessageId::ImportTooBig;
        default: return MessageId::ImportDamaged;
    }
}

FileRead ReadForOpen(const std::vector<uint8_t>& bytes, const NativeReadOptions& options) {
    FileRead read;
    int32_t declaredSurfaces = 0;
    BinaryReader in(bytes.data(), bytes.size());
    const Fault fault = ReadTagged(in, options, read.records, declaredSurfaces);
    if (fault == Fault::TooComplexV6) {
        read.records = ModelRecords();
        read.outcome = ReadOutcome::EmptiedFirst;
        read.messages.push_back({.id = MessageId::OpenTooComplex});
        return read;
    }
    if (fault != Fault::None) return FileRead::Refuse(OpenMessage(fault));
    FitTexturesToNames(read.records);
    read.outcome = ReadOutcome::Taken;
    return read;
}

FileRead ReadForSurfaceImport(const std::vector<uint8_t>& bytes, const NativeReadOptions& options) {
    FileRead read;
    int32_t declaredSurfaces = 0;
    BinaryReader in(bytes.data(), bytes.size());
    const Fault fault = ReadTagged(in, options, read.records, declaredSurfaces);
    if (fault != Fault::None) return FileRead::Refuse(ImportMessage(fault));
    KeepForSurfaceImport(read.records);
    read.outcome = ReadOutcome::Taken;
    return read;
}

// ---- writing version 5 ---------------------------------------------------------------

void PointF32(BinaryWriter& w, const Point& p) {
    w.F32(p.x);
    w.F32(p.y);
    w.F32(p.z);
}

int32_t CornersOf(const Poly& p) { return p.Corners(); }

size_t PolyRecordSize(const Poly& p) { return kPolyFixedSize + static_cast<size_t>(CornersOf(p)) * kPolyCornerSize; }

void WriteHeader(BinaryWriter& w, int32_t textures, int32_t surfaces) {
    w.Bytes(kWrittenTag, kTagSize);
    w.I32(textures);
    w.I32(surfaces);
}

void WriteVertex(BinaryWriter& w, const Model& model, int32_t v, uint32_t flags) {
    PointF32(w, model.verts.location[v]);
    PointF32(w, model.verts.normal[v]);
    w.U32(flags);
}

// `corner` gives the file's number of each corner's vertex.
template <typename Corner>
void WritePoly(BinaryWriter& w, const Poly& p, Corner corner) {
    const int32_t n = CornersOf(p);
    w.U32(p.flags);
    PointF32(w, p.centroid);
    w.F64(p.plane.d);
    w.F64(p.plane.n.x);
    w.F64(p.plane.n.y);
    w.F64(p.plane.n.z);
    w.F64(p.plane.n.w);
    w.U32(p.colour);
    w.I32(p.texture);
    w.I32(n);
    for (int32_t k = 0; k < n; ++k) w.I32(corner(p.verts[k]));
    for (int32_t k = 0; k < n; ++k) w.F32(p.u[k]);
    for (int32_t k = 0; k < n; ++k) w.F32(p.v[k]);
    w.U32(p.surface);
    w.U32(p.state);
    w.U32(p.secondaryFlags);
    w.I32(p.secondaryTexture);
}

void WriteSurface(BinaryWriter& w, const Surface& s) {
    w.U32(s.id);
    w.Bytes(s.name, kNameSize);
    w.U32(s.colour);
    w.U32(s.props);
}

// The size was worked out from the same layout; a mismatch would be a fault
// of this file, and must never pass as a whole file.
bool Finish(BinaryWriter& w, size_t size, std::vector<uint8_t>& out) {
    out = w.Take();
    if (out.size() == size) return true;
    out.clear();
    return false;
}

// What the user is told of a save's end; None when the file was written.
MessageId SaveMessage(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok: return MessageId::None;
        case ReplaceResult::CannotOpen: return MessageId::SaveCouldNotOpen;
        case ReplaceResult::WriteFailed: return MessageId::SaveWriteFailed;
        case ReplaceResult::ReplaceFailed: return MessageId::SaveReplaceFailed;
        case ReplaceResult::NotRegular: return MessageId::SaveNotRegular;
        case ReplaceResult::LinkLoop: return MessageId::SaveLinkLoop;
    }
    return MessageId::SaveWriteFailed;
}

MessageId SurfaceExportMessage(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok: return MessageId::None;
        case ReplaceResult::CannotOpen: return MessageId::SurfaceExportCouldNotOpen;
        case ReplaceResult::WriteFailed:
        case ReplaceResult::ReplaceFailed: return MessageId::SurfaceExportWriteFailed;
        case ReplaceResult::NotRegular: return MessageId::SurfaceExportNotRegular;
        case ReplaceResult::LinkLoop: return MessageId::SurfaceExportLinkLoop;
    }
    return MessageId::SurfaceExportWriteFailed;
}

// Written, or failed with the message.
FileWrite Ended(MessageId failure) { return failure == MessageId::None ? FileWrite::Ok() : FileWrite::Fail(failure); }

}  // namespace

// ---- entry points -------------------------------------------------------------------

FileRead ReadNativeFile(const std::vector<uint8_t>& bytes, const NativeReadOptions& options) {
    return options.rules == NativeRules::Open ? ReadForOpen(bytes, options) : ReadForSurfaceImport(bytes, options);
}

bool EncodeNativeModel(const Model& model, const std::vector<const Surface*>& surfaces, std::vector<uint8_t>& out) {
    size_t size = kTagSize + 4 + 4 + static_cast<size_t>(model.textureCount) * kNameSize + 4 + 4;
    size += static_cast<size_t>(model.verts.count) * kVertexRecordSize;
    for (int32_t i = 0; i < model.polyCount; ++i) size += PolyRecordSize(model.polys[i]);
    size += surfaces.size() * kSurfaceRecordSize;
    BinaryWriter w;
    w.Reserve(size);
    WriteHeader(w, model.textureCount, static_cast<int32_t>(surfaces.size()));
    for (int32_t t = 0; t < model.textureCount; ++t) w.Bytes(model.textures[t].name, kNameSize);
    w.I32(model.verts.count);
    w.I32(model.polyCount);
    for (int32_t v = 0; v < model.verts.count; ++v) WriteVertex(w, model, v, model.verts.flags[v]);
    for (int32_t i = 0; i < model.polyCount; ++i) WritePoly(w, model.polys[i], [](int32_t v) { return v; });
    for (const Surface* s : surfaces) WriteSurface(w, *s);
    return Finish(w, size, out);
}

bool EncodeNativeSurface(const Model& model, const Surface& surface, std::vector<uint8_t>& out) {
    std::vector<int32_t> number(static_cast<size_t>(model.CheckedVertexCount()), 0);
    int32_t verts = 0;
    for (int32_t v = 0; v < model.verts.count; ++v)
        if (model.verts.flags[v] & VertexFlag::Mark) number[v] = verts++;
    auto onSurface = [&](const Poly& p) { return p.surface == surface.id; };
    int32_t polys = 0;
    size_t size = kTagSize + 4 + 4 + 4 + 4 + static_cast<size_t>(verts) * kVertexRecordSize + kSurfaceRecordSize;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        if (!onSurface(model.polys[i])) continue;
        ++polys;
        size += PolyRecordSize(model.polys[i]);
    }
    BinaryWriter w;
    w.Reserve(size);
    WriteHeader(w, 0, 1);
    w.I32(verts);
    w.I32(polys);
    for (int32_t v = 0; v < model.verts.count; ++v)
        if (model.verts.flags[v] & VertexFlag::Mark) WriteVertex(w, model, v, model.verts.flags[v] & ~VertexFlag::Mark);
    for (int32_t i = 0; i < model.polyCount; ++i)
        if (onSurface(model.polys[i])) WritePoly(w, model.polys[i], [&](int32_t v) { return number[v]; });
    WriteSurface(w, surface);
    return Finish(w, size, out);
}

FileWrite WriteNativeModel(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!EncodeNativeModel(model, surfaces, bytes)) return FileWrite::Fail(MessageId::SaveWriteFailed);
    return Ended(SaveMessage(ReplaceFileContents(path, bytes.data(), bytes.size())));
}

FileWrite WriteNativeSurface(const Model& model, const Surface& surface, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!EncodeNativeSurface(model, surface, bytes)) return FileWrite::Fail(MessageId::SurfaceExportWriteFailed);
    return Ended(SurfaceExportMessage(ReplaceFileContents(path, bytes.data(), bytes.size())));
}
