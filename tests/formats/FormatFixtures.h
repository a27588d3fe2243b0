#pragma once
// Helpers shared by the format tests: a scratch folder, whole-file reads
// and writes, small models built by hand and a builder for 3D Studio chunk
// trees.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/FileMessageBoxes.h"
#include "document/QuarnDoc.h"
#include "formats/Formats.h"
#include "model/Model.h"
#include "model/Surface.h"

// The document's surface list as the writers take it.
inline std::vector<const Surface*> SurfaceList(const QuarnDoc& doc) {
    std::vector<const Surface*> list;
    for (const auto& s : doc.surfaces) list.push_back(s.get());
    return list;
}

// A writer's result as the document gives it to the user: its messages shown,
// then 1 or 0.
inline int Shown(const FileWrite& written) {
    ShowFileMessages(written.messages);
    return written.written ? 1 : 0;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fmt-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::unique_ptr<QuarnDoc> NewDoc() {
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    return doc;
}

inline int32_t AddVertex(Model& m, float x, float y, float z) { return m.verts.Add(Point(x, y, z)); }

// Appends a poly with the given corners; answers its slot.
inline int32_t AddPoly(Model& m, std::initializer_list<int32_t> corners, uint32_t flags = 0, int32_t texture = -1,
                       uint32_t surface = 0) {
    Poly& p = m.polys[m.polyCount];
    p.Reset();
    int k = 0;
    for (int32_t c : corners) {
        p.verts[k] = c;
        p.u[k] = 0.25f * k;
        p.v[k] = 0.125f * k;
        ++k;
    }
    p.count = k;
    p.flags = flags;
    p.texture = texture;
    p.surface = surface;
    return m.polyCount++;
}

// The eight corners of the cube [-s, s]^3 and its six quads, facing out.
inline void BuildCube(Model& m, float s, uint32_t surface = 0) {
    const int32_t base = m.verts.count;
    for (int i = 0; i < 8; ++i) AddVertex(m, (i & 1) ? s : -s, (i & 2) ? s : -s, (i & 4) ? s : -s);
    auto q = [&](int a, int b, int c, int d) { AddPoly(m, {base + a, base + b, base + c, base + d}, 0, -1, surface); };
    q(0, 2, 3, 1);
    q(4, 5, 7, 6);
    q(0, 1, 5, 4);
    q(2, 6, 7, 3);
    q(0, 4, 6, 2);
    q(1, 3, 7, 5);
}

// Builds a 3D Studio chunk tree: Begin() opens a chunk, End() closes it and
// fills in its length.  Raw() and Patch() let a test break the structure.
class ChunkBuilder {
public:
    ChunkBuilder& Begin(uint16_t id) {
        U16(id);
        open_.push_back(bytes_.size());
        U32(0);
        return *this;
    }
    ChunkBuilder& End() {
        const size_t at = open_.back();
        open_.pop_back();
        PatchU32(at, static_cast<uint32_t>(bytes_.size() - at + 2));
        return *this;
    }
    ChunkBuilder& U16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    ChunkBuilder& U32(uint32_t v) {
        for (int s = 0; s < 32; s += 8) bytes_.push_back(static_cast<uint8_t>(v >> s));
        return *this;
    }
    ChunkBuilder& F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return U32(bits);
    }
    ChunkBuilder& Str(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
        return *this;
    }
    // Position of the next byte, for a later Patch.
    size_t Mark() const { return bytes_.size(); }
    void PatchU32(size_t at, uint32_t v) {
        for (int s = 0; s < 4; ++s) bytes_[at + s] = static_cast<uint8_t>(v >> (8 * s));
    }
    void PatchU16(size_t at, uint16_t v) {
        bytes_[at] = static_cast<uint8_t>(v);
        bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
};
