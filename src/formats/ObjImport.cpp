#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Formats.h"
#include "formats/MtlLibraries.h"
#include "formats/ObjFrame.h"
#include "formats/ObjMaterials.h"
#include "formats/PathParts.h"
#include "formats/TextLines.h"

namespace {

// The texture coordinates a model can refer to ("vt" lines).
constexpr size_t kMaxTexCoords = 65536;
// A face of up to this many corners is read whole before its triangles are
// weighed against the capacity, so its vertex numbers are checked first; a
// longer one is refused as soon as its corners pass what the model could
// still hold, never held whole.
constexpr int64_t kWholeFaceCorners = 32;
// Imported polys are a neutral grey, so textures and shading show.
constexpr uint32_t kImportColour = 0x999999;
// "mtllib" and "usemtl" are followed by a blank, then the name.
constexpr size_t kKeywordAndBlank = 7;
// Specular levels that give the finishes back their flags.
constexpr float kShinyLevel = 0.6f;
constexpr float kBrushedLevel = 0.4f;
constexpr float kBuffLevel = 0.2f;


// The statements of the OBJ format, geometry and the rest: a text holding
// none of them, or a NUL byte, is some other kind of file.
constexpr std::string_view kStatements[] = {
    "v",    "vt",     "vn",   "vp",   "f",    "fo",    "l",        "p",        "g",          "o",
    "s",    "mg",     "usemtl", "mtllib", "usemap", "maplib", "cstype", "deg",   "bmat",       "step",
    "curv", "curv2",  "surf", "parm", "trim", "hole",  "scrv",     "sp",       "end",        "con",
    "lod",  "bevel",  "c_interp", "d_interp", "shadow_obj", "trace_obj", "ctech", "stech", "call", "csh",
};

struct Corner {
    int64_t vertex = 0, texture = 0, normal = 0;
};

// A face number: an optional '-' and digits; none reads as 0.  Numbers too
// large for any file are capped (they are out of range either way).
int64_t ParseIndex(const char*& p, const char* end) {
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    int64_t n = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (n < (int64_t{1} << 40)) n = n * 10 + (*p - '0');
        ++p;
    }
    return negative ? -n : n;
}

// True for text that holds no NUL byte and at least one line starting with
// an OBJ statement.  Looks only as far as the first statement.
bool IsObjText(std::string_view text) {
    // An empty text may have no storage at all, and memchr must not be handed none.
    if (text.empty()) return false;
    if (std::memchr(text.data(), 0, text.size()) != nullptr) return false;
    bool found = false;
    ForEachTrimmedLine(text, [&](std::string_view line) {
        const std::string_view word = line.substr(0, std::min(line.size(), line.find_first_of(" \t\r\v\f")));
        found = std::find(std::begin(kStatements), std::end(kStatements), word) != std::end(kStatements);
        return !found;
    });
    return found;
}

// The corners of a face line: a, a/b, a/b/c or a//c, separated by blanks.
// The list ends at the first word that does not start like a number (a
// comment, say).  False when the line has more than `limit` corners.
bool ParseFace(std::string_view line, size_t limit, std::vector<Corner>& corners) {
    const char* p = line.data() + 1;
    const char* end = line.data() + line.size();
    corners.clear();
    p = SkipBlanks(p, end);
    while (p < end && ((*p >= '0' && *p <= '9') || *p == '-')) {
        if (corners.size() >= limit) return false;
        Corner& c = corners.emplace_back();
        c.vertex = ParseIndex(p, end);
        if (p < end && *p == '/') {
            ++p;
            c.texture = ParseIndex(p, end);
            if (p < end && *p == '/') {
                ++p;
                c.normal = ParseIndex(p, end);
            }
        }
        while (p < end && !IsBlank(*p)) ++p;
        p = SkipBlanks(p, end);
    }
    return true;
}

struct FileCounts {
    int64_t vertices = 0, faces = 0, texCoords = 0;
};

// First pass: how much the file holds, and its material libraries.
FileCounts CountAndReadLibraries(std::string_view text, const std::string& dir, const FileLookup& beside,
                                 ObjMaterialTable& table, FileMessages& messages) {
    FileCounts c;
    MtlLibraries libraries(beside);
    ForEachTrimmedLine(text, [&](std::string_view line) {
        if (StartsWithWord(line, "v")) {
            ++c.vertices;
        } else if (StartsWithWord(line, "f")) {
            ++c.faces;
        } else {
            if (StartsWith(line, "vt")) ++c.texCoords;
            // Only a statement names a library.
            if (StartsWith(line, "mtllib")) {
                const char* p = line.data() + std::min(line.size(), kKeywordAndBlank);
                const char* end = line.data() + line.size();
                p = SkipBlanks(p, end);
                const std::string_view name = TrimTrailingBlanks(std::string_view(p, static_cast<size_t>(end - p)));
                libraries.Name(dir, name, table, messages);
            }
        }
        return true;
    });
    return c;
}

// The frame a file was written in: the classic one for the files whose
// first line is the classic writer's, the standard one for every other.
ObjFrame FrameOf(std::string_view text) {
    bool classic = false;
    ForEachLine(text, [&](std::string_view line) {
        classic = TrimTrailingBlanks(line) == kClassicObjHeader;
        return false;
    });
    return classic ? ObjFrame::Classic : ObjFrame::Standard;
}

// Second pass: vertex locations (the file's y is the model's z; the
// standard frame also turns x round) and the texture coordinates (v
// flipped, as the file counts it from the bottom).
void ReadLocations(std::string_view text, ObjFrame frame, std::vector<Point>& location, std::vector<float>& us,
                   std::vector<float>& vs) {
    int32_t next = 0;
    ForEachTrimmedLine(text, [&](std::string_view line) {
        const char* end = line.data() + line.size();
        if (StartsWithWord(line, "v")) {
            const char* p = line.data() + 2;
            float x = 0, y = 0, z = 0;
            if (ParseFloat(p, end, x) && ParseFloat(p, end, y)) ParseFloat(p, end, z);
            location[static_cast<size_t>(next++)] = Point(frame == ObjFrame::Classic ? x : 0.0f - x, z, y);
        } else if (StartsWith(line, "vt")) {
            const char* p = line.data() + 2;
            float u = 0, v = 0;
            if (ParseFloat(p, end, u)) ParseFloat(p, end, v);
            us.push_back(u);
            vs.push_back(1.0f - v);
        }
        return true;
    });
}

uint32_t SpecularFlags(float s) {
    if (s > kShinyLevel) return PolyFlag::Specular1 | PolyFlag::Specular2;
    if (s > kBrushedLevel) return PolyFlag::Specular2;
    if (s > kBuffLevel) return PolyFlag::Specular1;
    return 0;
}

// Third pass: faces become polys.  Textures are not given slots yet: the
// materials are remembered in the order they are first used, and become
// slots once nothing can fail any more.
class FaceReader {
public:
    FaceReader(std::vector<Poly>& polys, int64_t vertexCount, const ObjMaterialTable& table,
               const std::vector<float>& us, const std::vector<float>& vs, int64_t expected, ObjFrame frame)
        : polys_(polys),
          vertexCount_(vertexCount),
          table_(table),
          us_(us),
          vs_(vs),
          expected_(expected),
          reversed_(frame == ObjFrame::Classic),
          used_(static_cast<size_t>(table.Count()), false) {}

    // None on success, else the message that refuses the file.
    // The pass ends once the polys made reach the number expected, which
    // the counted "f " lines set: a file with none reads no line at all.
    // Any line starting with 'f' is a face here, even one the count passed
    // over.
    MessageId Read(std::string_view text) {
        if (made_ >= expected_) return MessageId::None;
        ForEachTrimmedLine(text, [&](std::string_view line) {
            if (Contains(line, "usemtl")) {
                UseMaterial(line);
            } else if (StartsWithWord(line, "v")) {
                ++vCount_;
            } else if (StartsWith(line, "vn")) {
                ++vnCount_;
            } else if (StartsWith(line, "vt")) {
                ++vtCount_;
            } else if (StartsWith(line, "f")) {
                if (!Face(line)) return false;
            }
            return made_ < expected_;
        });
        return error_;
    }

    int32_t Made() const { return static_cast<int32_t>(made_); }
    // Material entry of each poly made (-1 for none).
    const std::vector<int32_t>& PolyMaterials() const { return polyMaterial_; }
    // The entries in the order of their first use.
    const std::vector<int>& FirstUses() const { return firstUses_; }

private:
    void UseMaterial(std::string_view line) {
        current_ = table_.Find(std::string(After(line, kKeywordAndBlank)));
        if (current_ >= 0 && !used_[static_cast<size_t>(current_)]) {
            used_[static_cast<size_t>(current_)] = true;
            firstUses_.push_back(current_);
        }
    }

    bool Face(std::string_view line) {
        const int64_t limit = std::max(kWholeFaceCorners, kMaxPolys - made_ + 2);
        if (!ParseFace(line, static_cast<size_t>(limit), corners_)) {
            error_ = MessageId::OpenTooLarge;
            return false;
        }
        std::vector<Corner>& c = corners_;
        const int n = static_cast<int>(c.size());
        if (n < 3) return true;
        for (int k = 0; k < n; ++k) {
            // A negative number counts back from the last one seen.
            if (c[k].vertex < 0) c[k].vertex += vCount_;
            if (c[k].texture < 0) c[k].texture += vtCount_;
            if (c[k].normal < 0) c[k].normal += vnCount_;
            if (c[k].vertex < 1 || c[k].vertex > vertexCount_) {
                error_ = MessageId::OpenMissingVertex;
                return false;
            }
        }
        const int64_t polys = n >= 5 ? n - 2 : 1;
        if (made_ + polys > kMaxPolys) {
            error_ = MessageId::OpenTooLarge;
            return false;
        }
        // The classic frame is a mirror, so its corners are taken last to
        // first to face the way the file's do.
        if (n >= 5) {
            // A fan around the first corner, each triangle flat shaded.
            expected_ += n - 3;
            for (int j = 2; j < n; ++j) {
                const Corner tri[3] = {c[0], c[j - 1], c[j]};
                const Corner turned[3] = {c[j], c[j - 1], c[0]};
                MakePoly(reversed_ ? turned : tri, 3, true);
            }
        } else {
            bool flat = c[0].normal >= 0;
            for (int k = 1; k < n; ++k) flat = flat && c[k].normal == c[0].normal;
            Corner ordered[4];
            for (int k = 0; k < n; ++k) ordered[k] = c[reversed_ ? n - 1 - k : k];
            MakePoly(ordered, n, flat);
        }
        return true;
    }

    void MakePoly(const Corner* c, int n, bool flat) {
        Poly& p = polys_.emplace_back();
        p.count = n;
        const int64_t texCount = static_cast<int64_t>(us_.size());
        for (int k = 0; k < n; ++k) {
            p.verts[k] = static_cast<int32_t>(c[k].vertex - 1);
            // A corner without a texture coordinate of the file maps to (0, 0).
            const bool hasUv = c[k].texture >= 1 && c[k].texture <= texCount;
            p.u[k] = hasUv ? us_[static_cast<size_t>(c[k].texture - 1)] : 0.0f;
            p.v[k] = hasUv ? vs_[static_cast<size_t>(c[k].texture - 1)] : 0.0f;
        }
        p.colour = kImportColour;
        p.flags = (current_ >= 0 ? SpecularFlags(table_[current_].specular) : 0) | (flat ? PolyFlag::FlatShaded : 0);
        polyMaterial_.push_back(current_);
        ++made_;
    }

    std::vector<Poly>& polys_;
    int64_t vertexCount_;
    const ObjMaterialTable& table_;
    const std::vector<float>& us_;
    const std::vector<float>& vs_;
    int64_t expected_;
    bool reversed_;  // the corners are taken last to first
    int64_t made_ = 0;
    // Lines of each kind seen so far, plus one: the number a "-1" means.
    int64_t vCount_ = 1, vnCount_ = 1, vtCount_ = 1;
    int current_ = -1;
    std::vector<bool> used_;  // per table entry
    std::vector<int> firstUses_;
    std::vector<int32_t> polyMaterial_;
    std::vector<Corner> corners_;  // of the face line being read
    MessageId error_ = MessageId::None;
};

}  // namespace

FileRead ReadObjFile(FileInput& input) {
    std::vector<uint8_t>& bytes = input.bytes;
    // Once the file is read, every failure leaves the document empty, and the
    // libraries' messages come after it was emptied.
    FileRead read;
    read.outcome = ReadOutcome::EmptiedFirst;
    ModelRecords& out = read.records;
    JoinContinuedLines(reinterpret_cast<char*>(bytes.data()), bytes.size());
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Another kind of file named .obj (a picture renamed, say) is refused
    // before anything changes, so it is never saved over as an empty model.
    if (!IsObjText(text)) return FileRead::Refuse(MessageId::OpenNotObj);

    ObjMaterialTable table;
    const FileCounts counts = CountAndReadLibraries(text, SplitFolder(input.path, SeparatorFirst::Backslash).folder, *input.beside, table, read.messages);
    if (counts.vertices > kMaxVertices || counts.faces > kMaxPolys ||
        counts.texCoords > static_cast<int64_t>(kMaxTexCoords)) {
        read.messages.push_back({.id = MessageId::OpenTooLarge});
        return read;
    }

    const size_t vertexCount = static_cast<size_t>(counts.vertices);
    out.location.resize(vertexCount);
    out.normal.resize(vertexCount);
    out.flags.assign(vertexCount, 0);
    std::vector<float> us, vs;
    us.reserve(static_cast<size_t>(counts.texCoords));
    vs.reserve(static_cast<size_t>(counts.texCoords));
    const ObjFrame frame = FrameOf(text);
    ReadLocations(text, frame, out.location, us, vs);

    out.polys.reserve(static_cast<size_t>(counts.faces));
    FaceReader faces(out.polys, counts.vertices, table, us, vs, counts.faces, frame);
    if (const MessageId error = faces.Read(text); error != MessageId::None) {
        read.records = ModelRecords();
        read.messages.push_back({.id = error});
        return read;
    }

    FitSmallModel(out.location);

    // Every face was readable: now the materials in use become texture slots,
    // in the order of their first use.  One without a texture file gets none.
    for (int m : faces.FirstUses()) {
        ObjMaterial& mat = table[m];
        if (mat.textureFile.empty() || out.textureNames.size() >= static_cast<size_t>(kMaxTextures)) {
            mat.texture = -1;
            continue;
        }
        mat.texture = static_cast<int32_t>(out.textureNames.size());
        out.textureNames.push_back(mat.textureFile);
        out.textureFiles.push_back(mat.imageFile);
    }
    const std::vector<int32_t>& polyMaterial = faces.PolyMaterials();
    for (size_t i = 0; i < out.polys.size(); ++i) {
        const int m = polyMaterial[i];
        out.polys[i].texture = m >= 0 ? table[m].texture : -1;
    }
    read.outcome = ReadOutcome::Taken;
    return read;
}
