// The native model file.  Reading takes the whole file into a NativeContents
// first and checks every count and index, so that a file the model cannot
// hold is refused while the user's document is still untouched; only then is
// the document emptied and filled.  Writing builds the file in memory and
// puts it in place through a temporary file, so a failed save never leaves
// a half-written model under the user's name.

#include "document/NativeFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"
#include "platform/ReadFile.h"
#include "platform/ReplaceFile.h"

namespace {

// ---- layout ------------------------------------------------------------------

constexpr size_t kTagSize = 4;
constexpr size_t kLegacyBlockSize = 32 + 4;      // versions 1 and 2, after the texture names
constexpr size_t kLegacyVertexPairSize = 2 * 4;  // versions 1 to 3, after each vertex normal
constexpr size_t kV6ReservedSize = 4;
constexpr size_t kV6MaterialSize = 120;
constexpr size_t kV6MaterialTextureOffset = 116;  // the only byte of a material record we use
constexpr int kWrittenVersion = 5;
constexpr uint32_t kUnusedBit = 0x80000000u;  // vertex "unused" / poly "deleted" marks, never kept from a file
constexpr const char kDefaultSurfaceName[] = "default";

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

// ---- reading -------------------------------------------------------------------

// A little-endian reader over a file that never reads past its end.  The
// first read that does not fit marks it failed; from then on every read
// answers zero, so a record can be read whole and checked once.
class BinaryReader {
public:
    explicit BinaryReader(std::FILE* file) : file_(file) {}
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    bool Ok() const { return ok_; }

    // Copies n bytes; on failure `out` is zero-filled.
    bool Bytes(void* out, size_t n) {
        // Almost every read lies inside the buffer.
        if (n <= len_ - pos_) {
            std::memcpy(out, buffer_ + pos_, n);
            pos_ += n;
            return ok_;
        }
        uint8_t* dst = static_cast<uint8_t*>(out);
        size_t done = 0;
        while (ok_ && done < n) {
            if (pos_ == len_ && !Fill()) break;
            const size_t k = std::min(n - done, len_ - pos_);
            std::memcpy(dst + done, buffer_ + pos_, k);
            pos_ += k;
            done += k;
        }
        if (done < n) {
            ok_ = false;
            std::memset(dst, 0, n);
        }
        return ok_;
    }

    bool Skip(size_t n) {
        while (ok_ && n > 0) {
            if (pos_ == len_ && !Fill()) {
                ok_ = false;
                break;
            }
            const size_t k = std::min(n, len_ - pos_);
            pos_ += k;
            n -= k;
        }
        return ok_;
    }

    uint8_t U8() {
        uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    uint16_t U16() {
        uint8_t b[2];
        Bytes(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t U32() {
        uint8_t b[4];
        Bytes(b, 4);
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    double F64() {
        const uint64_t lo = U32();
        const uint64_t hi = U32();
        const uint64_t bits = lo | (hi << 32);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    Point PointF32() {
        const float x = F32();
        const float y = F32();
        const float z = F32();
        return Point(x, y, z);
    }

private:
    bool Fill() {
        pos_ = 0;
        len_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        return len_ > 0;
    }

    std::FILE* file_;
    uint8_t buffer_[1 << 16];
    size_t pos_ = 0;
    size_t len_ = 0;
    bool ok_ = true;
};

// Collects texture names for the slots: empty names make no slot, and names
// after the 64th slot are dropped, so only those that can become slots are kept.
void KeepTextureName(NativeContents& out, const char* name, size_t length) {
    if (length == 0 || out.textureNames.size() >= static_cast<size_t>(kMaxTextures)) return;
    out.textureNames.emplace_back(name, std::min(length, static_cast<size_t>(kNameSize - 1)));
}

struct Failure {
    const char* text;
};

// The vertex and poly counts of either layout: negative ones mean nothing
// sensible; ones above the capacities cannot be held.
const char* CheckCounts(int32_t verts, int32_t polys) {
    if (verts < 0 || polys < 0) return kOpenDamaged;
    if (verts > kMaxVertices || polys > kMaxPolys) return kOpenTooComplex;
    return nullptr;
}

// Versions 1 to 5.  Answers nullptr, or the text of the refusal.
const char* ReadLayout1To5(BinaryReader& in, int version, NativeContents& out) {
    const int32_t textureCount = version >= 2 ? in.I32() : 0;
    const int32_t surfaceCount = in.I32();
    for (int32_t t = 0; t < textureCount && in.Ok(); ++t) {
        char field[kNameSize];
        in.Bytes(field, kNameSize);
        KeepTextureName(out, field, strnlen(field, kNameSize));
    }
    if (version <= 2) in.Skip(kLegacyBlockSize);

    const int32_t vertexCount = in.I32();
    const int32_t polyCount = in.I32();
    if (!in.Ok()) return kOpenCutShort;
    if (const char* bad = CheckCounts(vertexCount, polyCount)) return bad;

    out.location.resize(static_cast<size_t>(vertexCount));
    out.normal.resize(static_cast<size_t>(vertexCount));
    out.flags.assign(static_cast<size_t>(vertexCount), 0);
    for (int32_t v = 0; v < vertexCount && in.Ok(); ++v) {
        out.location[v] = in.PointF32();
        out.normal[v] = in.PointF32();
        if (version <= 3) in.Skip(kLegacyVertexPairSize);
        if (version >= 3) out.flags[v] = in.U32() & ~kUnusedBit;
    }
    if (!in.Ok()) return kOpenCutShort;

    out.polys.reserve(static_cast<size_t>(polyCount));
    for (int32_t i = 0; i < polyCount; ++i) {
        // Every field the version does not store keeps the reset value.
        Poly p;
        p.flags = in.U32();
        p.centroid = in.PointF32();
        p.plane.d = in.F64();
        p.plane.n.x = in.F64();
        p.plane.n.y = in.F64();
        p.plane.n.z = in.F64();
        p.plane.n.w = in.F64();
        p.colour = in.U32();
        if (version >= 2) p.texture = std::max(in.I32(), -1);
        const int32_t corners = in.I32();
        if (!in.Ok()) return kOpenCutShort;
        if (corners > kMaxPolyVerts) return kOpenTooManyCorners;
        const int32_t n = std::max(corners, 0);
        bool indicesOk = true;
        for (int32_t k = 0; k < n; ++k) {
            p.verts[k] = in.I32();
            if (p.verts[k] < 0 || p.verts[k] >= vertexCount) indicesOk = false;
        }
        if (version >= 4) {
            for (int32_t k = 0; k < n; ++k) p.u[k] = in.F32();
            for (int32_t k = 0; k < n; ++k) p.v[k] = in.F32();
        }
        if (version >= 3) {
            p.surface = in.U32();
            p.state = in.U32() & ~kUnusedBit;
        }
        if (version >= 5) {
            p.secondaryFlags = in.U32();
            p.secondaryTexture = in.I32();
            if (p.secondaryTexture < 0) {
                p.secondaryTexture = -1;
                p.secondaryFlags = 0;
            }
        }
        if (!in.Ok()) return kOpenCutShort;
        // A record the model cannot use is dropped; the next one takes its slot.
        if (n < 3 || !indicesOk) continue;
        p.count = n;
        out.polys.push_back(p);
    }

    if (version >= 3) {
        for (int32_t s = 0; s < surfaceCount; ++s) {
            NativeSurfaceRecord r;
            r.id = in.U32();
            in.Bytes(r.name, kNameSize);
            r.colour = in.U32();
            r.props = in.U32();
            if (!in.Ok()) return kOpenCutShort;
            out.surfaces.push_back(r);
        }
    }
    return nullptr;
}

// Version 6.  Answers nullptr, or the text of the refusal; `tooComplex` is
// set for counts above the capacities (which the caller reports after
// emptying the document).
const char* ReadLayout6(BinaryReader& in, NativeContents& out, bool& tooComplex) {
    const int32_t blockSize = in.I32();
    const int32_t materialCount = in.I32();
    in.Skip(kV6ReservedSize);
    if (!in.Ok()) return kOpenCutShort;
    if (blockSize < 0) return kOpenDamaged;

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
    if (!in.Ok()) return kOpenCutShort;

    std::vector<uint8_t> materialTexture;
    for (int32_t m = 0; m < materialCount; ++m) {
        uint8_t record[kV6MaterialSize];
        if (!in.Bytes(record, sizeof record)) return kOpenCutShort;
        materialTexture.push_back(record[kV6MaterialTextureOffset]);
    }

    const int32_t vertexCount = in.I32();
    const int32_t polyCount = in.I32();
    const uint8_t nameLength = in.U8();
    in.Skip(nameLength);
    if (!in.Ok()) return kOpenCutShort;
    if (vertexCount < 0 || polyCount < 0) return kOpenDamaged;
    if (vertexCount > kMaxVertices || polyCount > kMaxPolys) {
        tooComplex = true;
        return nullptr;
    }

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
    if (!in.Ok()) return kOpenCutShort;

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
        if (!in.Ok()) return kOpenCutShort;
        if (corners > kMaxPolyVerts) return kOpenTooManyCorners;
        // Materials count from 1; one beyond the file's table names no texture.
        if (material > 0 && material <= materialTexture.size()) p.texture = materialTexture[material - 1];
        if (corners < 3) continue;
        p.count = corners;
        for (int k = 0; k < corners; ++k) {
            if (index[k] >= vertexCount) return kOpenBadVertexIndex;
            p.verts[k] = index[k];
            p.u[k] = vertexU[index[k]];
            p.v[k] = vertexV[index[k]];
        }
    }
    return nullptr;
}

// The texture index a poly keeps once the slots are known: one that names no
// slot reads as none.
int32_t UsableTexture(int32_t index, int32_t textureCount) {
    return index >= 0 && index < textureCount ? index : -1;
}

void FillDocument(QuarnDoc& doc, const NativeContents& c) {
    Model& model = doc.model;
    for (const std::string& name : c.textureNames) model.AddTexture(name.c_str());

    const int32_t nv = static_cast<int32_t>(c.location.size());
    model.verts.count = nv;
    std::copy(c.location.begin(), c.location.end(), model.verts.location.begin());
    std::copy(c.normal.begin(), c.normal.end(), model.verts.normal.begin());
    std::copy(c.flags.begin(), c.flags.end(), model.verts.flags.begin());
    // A file holds no selection; marks left in the slots by the last model
    // must not come back as one.
    std::fill_n(model.verts.selected.begin(), nv, 0);

    const int32_t np = static_cast<int32_t>(c.polys.size());
    for (int32_t i = 0; i < np; ++i) {
        Poly& p = model.polys[i];
        p = c.polys[i];
        p.texture = UsableTexture(p.texture, model.textureCount);
        if (p.secondaryTexture >= model.textureCount) {
            p.secondaryTexture = -1;
            p.secondaryFlags = 0;
        }
    }
    model.polyCount = np;

    for (size_t i = 0; i < c.surfaces.size(); ++i) {
        const NativeSurfaceRecord& r = c.surfaces[i];
        if (i == 0 && r.id != 0) doc.AppendSurface(kDefaultSurfaceName, 0);
        Surface& s = doc.AppendSurface(r.name, r.id);
        s.colour = r.colour;
        s.props = r.props;
    }
}

// ---- writing -----------------------------------------------------------------

// Little-endian fields into a buffer sized beforehand (EncodedSize).
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Bytes(const void* p, size_t n) {
        if (!Room(n)) return;
        std::memcpy(out_.data() + at_, p, n);
        at_ += n;
    }
    void U32(uint32_t v) {
        if (!Room(4)) return;
        uint8_t* b = out_.data() + at_;
        b[0] = static_cast<uint8_t>(v);
        b[1] = static_cast<uint8_t>(v >> 8);
        b[2] = static_cast<uint8_t>(v >> 16);
        b[3] = static_cast<uint8_t>(v >> 24);
        at_ += 4;
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void F64(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    void PointF32(const Point& p) {
        F32(p.x);
        F32(p.y);
        F32(p.z);
    }

    // True when every field fitted and the buffer is exactly full.
    bool Complete() const { return ok_ && at_ == out_.size(); }

private:
    bool Room(size_t n) {
        if (n > out_.size() - at_) ok_ = false;
        return ok_;
    }

    std::vector<uint8_t>& out_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Size of a version 5 file, so that the buffer is allocated once.
size_t EncodedSize(const Model& model, size_t surfaceCount) {
    size_t n = kTagSize + 4 + 4 + static_cast<size_t>(model.textureCount) * kNameSize + 4 + 4;
    n += static_cast<size_t>(model.verts.count) * (3 * 4 + 3 * 4 + 4);
    for (int32_t i = 0; i < model.polyCount; ++i)
        n += 4 + 12 + 40 + 4 + 4 + 4 + static_cast<size_t>(std::clamp(model.polys[i].count, 0, kMaxPolyVerts)) * 12 +
             16;
    n += surfaceCount * (4 + kNameSize + 4 + 4);
    return n;
}

namespace fs = std::filesystem;

}  // namespace

// ---- public entry points ---------------------------------------------------------

NativeReadResult ParseNativeFile(const std::string& path, NativeContents& out, std::string& error) {
    out = NativeContents();
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) {
        error = kOpenCouldNotOpen;
        return NativeReadResult::Refused;
    }
    std::FILE* file = OpenRegularStream(path);
    if (!file) {
        error = kOpenCouldNotOpen;
        return NativeReadResult::Refused;
    }
    auto reader = std::make_unique<BinaryReader>(file);
    BinaryReader& in = *reader;
    uint8_t tag[kTagSize];
    in.Bytes(tag, kTagSize);
    const char* refusal = nullptr;
    bool tooComplex = false;
    if (std::memcmp(tag, "QRN", 3) != 0) {
        refusal = kOpenInvalidType;
    } else if ((out.version = VersionOf(tag[3])) == 0) {
        refusal = kOpenUnsupportedVersion;
    } else if (out.version == 6) {
        refusal = ReadLayout6(in, out, tooComplex);
    } else {
        refusal = ReadLayout1To5(in, out.version, out);
    }
    std::fclose(file);
    if (refusal) {
        error = refusal;
        return NativeReadResult::Refused;
    }
    if (tooComplex) {
        error = kOpenTooComplex;
        return NativeReadResult::TooComplex;
    }
    error.clear();
    return NativeReadResult::Ok;
}

int ReadNativeFile(QuarnDoc& doc, const std::string& path) {
    NativeContents contents;
    std::string error;
    const NativeReadResult result = ParseNativeFile(path, contents, error);
    if (result == NativeReadResult::Refused) {
        ShowMessage(error, "ERROR");
        return 0;
    }
    doc.DeleteContents();
    if (result == NativeReadResult::TooComplex) {
        ShowMessage(error, "ERROR");
        return 0;
    }
    FillDocument(doc, contents);
    doc.model.Recompute();
    doc.SetModifiedFlag(false);
    doc.EnsureDefaultSurface();
    doc.ResetUndo();
    return 1;
}

bool EncodeNativeFile(const Model& model, const std::vector<const Surface*>& surfaces, std::vector<uint8_t>& out) {
    out.assign(EncodedSize(model, surfaces.size()), 0);
    ByteWriter w(out);
    w.Bytes("QRN5", kTagSize);
    static_assert(kWrittenVersion == 5, "the tag above names the written version");
    w.I32(model.textureCount);
    w.I32(static_cast<int32_t>(surfaces.size()));
    for (int32_t t = 0; t < model.textureCount; ++t) w.Bytes(model.textures[t].name, kNameSize);
    w.I32(model.verts.count);
    w.I32(model.polyCount);
    for (int32_t v = 0; v < model.verts.count; ++v) {
        w.PointF32(model.verts.location[v]);
        w.PointF32(model.verts.normal[v]);
        w.U32(model.verts.flags[v]);
    }
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        const int32_t n = std::clamp(p.count, 0, kMaxPolyVerts);
        w.U32(p.flags);
        w.PointF32(p.centroid);
        w.F64(p.plane.d);
        w.F64(p.plane.n.x);
        w.F64(p.plane.n.y);
        w.F64(p.plane.n.z);
        w.F64(p.plane.n.w);
        w.U32(p.colour);
        w.I32(p.texture);
        w.I32(n);
        for (int32_t k = 0; k < n; ++k) w.I32(p.verts[k]);
        for (int32_t k = 0; k < n; ++k) w.F32(p.u[k]);
        for (int32_t k = 0; k < n; ++k) w.F32(p.v[k]);
        w.U32(p.surface);
        w.U32(p.state);
        w.U32(p.secondaryFlags);
        w.I32(p.secondaryTexture);
    }
    for (const Surface* s : surfaces) {
        w.U32(s->id);
        w.Bytes(s->name, kNameSize);
        w.U32(s->colour);
        w.U32(s->props);
    }
    // The size was worked out from the same layout; a mismatch would be a
    // fault of this file, and must never pass as a whole file.
    if (w.Complete()) return true;
    out.clear();
    return false;
}

std::string WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    const ReplaceResult result = ReplaceFileContents(path, bytes.data(), bytes.size());
    switch (result) {
        case ReplaceResult::Ok: return {};
        case ReplaceResult::CannotOpen: return kSaveCouldNotOpen;
        case ReplaceResult::WriteFailed: return kSaveWriteFailed;
        case ReplaceResult::ReplaceFailed: return kSaveReplaceFailed;
        case ReplaceResult::NotRegular:
        case ReplaceResult::LinkLoop: return std::string("Save Failed: ") + ReplaceRefusalText(result);
    }
    return kSaveWriteFailed;
}

int WriteNativeFile(const QuarnDoc& doc, const std::string& path) {
    std::vector<const Surface*> surfaces;
    surfaces.reserve(doc.surfaces.size());
    for (const auto& s : doc.surfaces) surfaces.push_back(s.get());
    std::vector<uint8_t> bytes;
    const std::string error =
        EncodeNativeFile(doc.model, surfaces, bytes) ? WriteFileReplacing(path, bytes) : kSaveWriteFailed;
    if (!error.empty()) {
        ShowMessage(error, "ERROR");
        return 0;
    }
    return 1;
}
