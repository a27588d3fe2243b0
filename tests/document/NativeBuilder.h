/*
 * Supplies the tests with native files made in memory and with a folder to put them in. FileBytes
 * appends little-endian values to a byte vector and returns itself so that calls chain; Layout
 * uses it to write the header, vertices, polys and surfaces as its `version` lays them out. The
 * caller must append the parts in file order, writing the vertex and poly counts between header
 * and vertices, because Layout checks nothing.
 */
#pragma once
// Native model files built byte by byte, so each test shows exactly the
// layout it reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class FileBytes {
public:
    FileBytes& Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    FileBytes& Text(const char* s) { return Raw(s, std::strlen(s)); }
    FileBytes& U8(uint8_t v) { return Raw(&v, 1); }
    FileBytes& U16(uint16_t v) {
        // The low byte goes first whatever the host's byte order: 0x1234 is stored as 34 12.
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        return Raw(b, 2);
    }
    FileBytes& U32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        return Raw(b, 4);
    }
    FileBytes& I32(int32_t v) { return U32(uint32_t(v)); }
    FileBytes& F32(float f) {
        uint32_t u;
        // Copying the bits keeps the exact float pattern without breaking the aliasing rules.
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    FileBytes& F64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        // The low half goes first, which makes the eight bytes little-endian as a whole.
        U32(uint32_t(u));
        return U32(uint32_t(u >> 32));
    }
    FileBytes& P3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
    // A 32-byte name field, zero-padded.
    FileBytes& Name(const char* s) {
        char field[32] = {};
        // Longer names are cut to 32 bytes; a name of 32 or more fills the field and leaves no
        // terminating zero.
        std::memcpy(field, s, std::min<size_t>(std::strlen(s), 32));
        return Raw(field, 32);
    }
    FileBytes& Zeros(size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    // The path joins suite, test name and process id, so test processes running side by side do
    // not share a folder. It needs a running test, as current_test_info() is null outside one.
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(testing::TempDir()) /
                (std::string("quarn_doc_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    std::fclose(f);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    if (!f) return out;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

// The parts of a version 1 to 5 file that every test spells out.
struct Layout {
    int version = 5;

    // Version 2 is marked by a space, so its tag reads "QRN "; version 5 gives "QRN5".
    char TagByte() const { return version == 2 ? ' ' : char('0' + version); }

    // Tag, texture count (2..5), surface count, names, legacy block (1, 2).
    FileBytes Header(const std::vector<const char*>& textures, int32_t surfaceCount) const {
        FileBytes b;
        b.Text("QRN").U8(uint8_t(TagByte()));
        if (version >= 2) b.I32(int32_t(textures.size()));
        b.I32(surfaceCount);
        if (version >= 2)
            for (const char* t : textures) b.Name(t);
        if (version <= 2) b.Zeros(36);
        return b;
    }

    void Vertex(FileBytes& b, float x, float y, float z, uint32_t flags = 0) const {
        b.P3(x, y, z).P3(9, 9, 9);  // a stored normal that reading must not trust
        // Version 3 has both the eight zero bytes and the flags, so a vertex takes 32 bytes in
        // versions 1 and 2, 36 in version 3 and 28 after that.
        if (version <= 3) b.Zeros(8);
        if (version >= 3) b.U32(flags);
    }

    struct PolyRecord {
        std::vector<int32_t> verts;
        uint32_t flags = 0;
        uint32_t colour = 0xFFFFFF;
        int32_t texture = -1;
        float u = 0, v = 0;  // every corner
        uint32_t surface = 0, state = 0;
        uint32_t secondaryFlags = 0;
        int32_t secondaryTexture = -1;
    };

    void Poly(FileBytes& b, const PolyRecord& p) const {
        b.U32(p.flags).P3(7, 7, 7);                  // centroid, recomputed on reading
        b.F64(5).F64(1).F64(0).F64(0).F64(1);        // plane, recomputed on reading
        b.U32(p.colour);
        if (version >= 2) b.I32(p.texture);
        b.I32(int32_t(p.verts.size()));
        for (int32_t v : p.verts) b.I32(v);
        // All u values come first, then all v values; they are not stored in pairs.
        if (version >= 4) {
            for (size_t k = 0; k < p.verts.size(); ++k) b.F32(p.u);
            for (size_t k = 0; k < p.verts.size(); ++k) b.F32(p.v);
        }
        if (version >= 3) b.U32(p.surface).U32(p.state);
        if (version >= 5) b.U32(p.secondaryFlags).I32(p.secondaryTexture);
    }

    static void Surface(FileBytes& b, uint32_t id, const char* name, uint32_t colour, uint32_t props) {
        b.U32(id).Name(name).U32(colour).U32(props);
    }
};
