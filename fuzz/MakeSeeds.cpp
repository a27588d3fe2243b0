// Writes the starting corpus of every fuzz target: small, valid files of
// each kind, made by the program's own writers where it has one and by the
// layouts below where it only reads (native versions 1 to 4 and 6, 3D
// Studio, 24-bit PCX).  Usage: fuzz_seeds OUTDIR; makes OUTDIR/<target>/
// and the texture OUTDIR/t.pcx that the seeds name.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>

#include "document/QuarnDoc.h"
#include "hostile/HostileCorpus.h"
#include "image/Color.h"
#include "image/PcxFile.h"
#include "image/PngEncode.h"
#include "model/Model.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace fs = std::filesystem;

namespace {

// Little-endian bytes, as every binary format here stores them.
struct Bytes {
    std::vector<uint8_t> b;
    void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
    // U8 keeps just the low byte, so the wider writers shift the next byte down and call it again:
    // U16(0x1234) stores 34 12.
    void U16(uint32_t v) { U8(v); U8(v >> 8); }
    void U32(uint32_t v) { U16(v); U16(v >> 16); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // The bits are copied, not converted: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
    void F32(float f) { uint32_t v; std::memcpy(&v, &f, 4); U32(v); }
    void F64(double d) { uint64_t v; std::memcpy(&v, &d, 8); U32(static_cast<uint32_t>(v)); U32(static_cast<uint32_t>(v >> 32)); }
    // Fills exactly `field` bytes, padding with zeros or cutting the text short. A field one
    // longer than the text therefore ends it with a zero, as in Text("hull", 5), while
    // Text("QRN6", 4) writes no terminator.
    void Text(const char* s, size_t field) {
        const size_t n = std::strlen(s);
        for (size_t i = 0; i < field; ++i) U8(i < n ? static_cast<uint8_t>(s[i]) : 0);
    }
    void Append(const std::vector<uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); }
};

// Set by whichever step fails, so that the remaining seeds are still written; main turns it into
// the exit code.
bool failed = false;

void Save(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write and stays failed, so this one test covers
    // both steps.
    if (!out) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
        failed = true;
    }
}

// A file that cannot be opened comes back as an empty vector and does not set `failed`; that is
// left to the step that should have written it.
std::vector<uint8_t> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A box of 8 corners with its 6 quads, a triangle and a pentagon on top,
// one texture and a second surface: every field of the formats has
// something in it.
void BuildModel(QuarnDoc& doc) {
    doc.OnNewDocument();
    Model& m = doc.model;
    m.AddTexture("t.pcx");
    const float c[8][3] = {{-64, -64, -64}, {64, -64, -64}, {64, 64, -64}, {-64, 64, -64},
                           {-64, -64, 64},  {64, -64, 64},  {64, 64, 64},  {-64, 64, 64}};
    for (const auto& p : c) m.verts.Add(Point(p[0], p[1], p[2]));
    const int top[5][3] = {{0, 0, 96}, {32, 0, 100}, {40, 30, 110}, {0, 40, 120}, {-30, 20, 100}};
    for (const auto& p : top) m.verts.Add(Point(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])));
    const uint32_t hull = doc.AddSurface("hull");
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (int q = 0; q < 6; ++q) {
        Poly& p = m.polys[m.polyCount++];
        p.count = 4;
        for (int k = 0; k < 4; ++k) {
            p.verts[k] = quads[q][k];
            p.u[k] = (k == 1 || k == 2) ? 1.0f : 0.0f;
            p.v[k] = k >= 2 ? 1.0f : 0.0f;
        }
        p.texture = q % 2 ? 0 : -1;
        p.colour = 0x102030u * static_cast<uint32_t>(q + 1);
        p.flags = q == 0 ? 0x41u : 0x80u;
        p.surface = q < 3 ? hull : 0;
        p.state = q == 5 ? 1u : 0u;
    }
    Poly& tri = m.polys[m.polyCount++];
    tri.count = 3;
    tri.verts[0] = 8, tri.verts[1] = 9, tri.verts[2] = 10;
    tri.secondaryTexture = 0;
    tri.secondaryFlags = 0x100;
    Poly& pent = m.polys[m.polyCount++];
    pent.count = 5;
    for (int k = 0; k < 5; ++k) pent.verts[k] = 8 + k;
    pent.surface = hull;
    RecomputeAndAsk(m);
    doc.surfaces[1]->colour = 0x336699;
    doc.surfaces[1]->props = 2;
}

// Versions 1 to 5 share one layout; each later version adds fields.
std::vector<uint8_t> EncodeNative(const QuarnDoc& doc, int version) {
    // Indexed by the version itself, hence the unused first entry. Only 1 to 5 may be passed;
    // version 6 has its own encoder.
    static const char* const kTags[6] = {"", "QRN1", "QRN ", "QRN3", "QRN4", "QRN5"};
    const Model& m = doc.model;
    Bytes w;
    w.Text(kTags[version], 4);
    if (version >= 2) w.I32(m.textureCount);
    w.I32(static_cast<int32_t>(doc.surfaces.size()));
    if (version >= 2)
        for (int32_t t = 0; t < m.textureCount; ++t) w.Text(m.textures[t].name, 32);
    // The two oldest versions have no surface records at the end, only this one 32-byte name and a
    // word here.
    if (version <= 2) {
        w.Text("legacy", 32);
        w.U32(0);
    }
    w.I32(m.verts.count);
    w.I32(m.polyCount);
    for (int32_t v = 0; v < m.verts.count; ++v) {
        const Point& p = m.verts.location[v];
        const Point& n = m.verts.normal[v];
        w.F32(p.x), w.F32(p.y), w.F32(p.z), w.F32(n.x), w.F32(n.y), w.F32(n.z);
        // The vertex record changes size with the version: six floats and two zero words make 32
        // bytes in versions 1 and 2, the flags bring version 3 to 36, and versions 4 and 5 drop
        // the zero words and take 28.
        if (version <= 3) w.U32(0), w.U32(0);
        if (version >= 3) w.U32(m.verts.flags[v]);
    }
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        w.U32(p.flags);
        w.F32(p.centroid.x), w.F32(p.centroid.y), w.F32(p.centroid.z);
        w.F64(p.plane.d), w.F64(p.plane.n.x), w.F64(p.plane.n.y), w.F64(p.plane.n.z), w.F64(p.plane.n.w);
        w.U32(p.colour);
        if (version >= 2) w.I32(p.texture);
        // The corner count has to come before the arrays, which hold just that many entries and no
        // padding. A triangle thus takes 76 bytes in version 1 and 120 in version 5, so a poly can
        // be found only by reading those before it.
        w.I32(p.count);
        for (int k = 0; k < p.count; ++k) w.I32(p.verts[k]);
        if (version >= 4) {
            for (int k = 0; k < p.count; ++k) w.F32(p.u[k]);
            for (int k = 0; k < p.count; ++k) w.F32(p.v[k]);
        }
        if (version >= 3) w.U32(p.surface), w.U32(p.state);
        if (version >= 5) w.U32(p.secondaryFlags), w.I32(p.secondaryTexture);
    }
    if (version >= 3) {
        for (const auto& s : doc.surfaces) {
            w.U32(s->id);
            w.Text(s->name, 32);
            w.U32(s->colour);
            w.U32(s->props);
        }
    }
    return w.b;
}

// The read-only version 6 layout: a name block, 120-byte material records,
// vertices stored x, z, y with their own u and v, byte-sized poly records.
std::vector<uint8_t> EncodeNative6(const QuarnDoc& doc) {
    const Model& m = doc.model;
    Bytes w;
    w.Text("QRN6", 4);
    const char names[] = "t.pcx\0u.pcx";
    // sizeof counts the zero between the names and the one after the last, 12 bytes in all, where
    // strlen would stop at 5. The loop below writes the same 12 bytes.
    w.I32(static_cast<int32_t>(sizeof names));
    w.I32(2);
    w.U32(0);
    for (char ch : names) w.U8(static_cast<uint8_t>(ch));
    // The number of records must match the 2 written above. They are all zeros except byte 116,
    // which is 0 in the first record and 1 in the second.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 120; ++i) w.U8(i == 116 ? r : 0);
    w.I32(m.verts.count);
    w.I32(m.polyCount);
    // This name is led by its length and has no terminating zero, so the two calls must agree on
    // 4.
    w.U8(4);
    w.Text("ship", 4);
    for (int32_t v = 0; v < m.verts.count; ++v) {
        const Point& p = m.verts.location[v];
        const Point& n = m.verts.normal[v];
        w.F32(p.x), w.F32(p.z), w.F32(p.y), w.F32(n.x), w.F32(n.z), w.F32(n.y);
        w.F32(static_cast<float>(v % 2)), w.F32(static_cast<float>(v % 3) * 0.5f);
    }
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        // The count fits a byte and the corners 16 bits, so a quad takes 2 + 4 * 2 = 10 bytes.
        w.U8(static_cast<uint32_t>(p.count));
        w.U8(static_cast<uint32_t>(i % 3));
        for (int k = 0; k < p.count; ++k) w.U16(static_cast<uint32_t>(p.verts[k]));
    }
    return w.b;
}

// ---- 3D Studio ----------------------------------------------------------

void Chunk(Bytes& out, uint16_t id, const std::vector<uint8_t>& body) {
    out.U16(id);
    // The length includes the six bytes of id and length, so a 6-byte body gives 12. It is taken
    // from the finished body, which is why every caller fills the inner chunks before wrapping
    // them in an outer one.
    out.U32(static_cast<uint32_t>(6 + body.size()));
    out.Append(body);
}

// Works from the inside out: vertex, mapping and face lists go into a mesh, the mesh into a named
// object, and the objects into the editor chunk that the outermost chunk encloses. Without
// materials, both the material chunks and the list that ties faces to one are left out, so the two
// seeds differ in nothing else.
std::vector<uint8_t> Encode3ds(const QuarnDoc& doc, bool withMaterials) {
    const Model& m = doc.model;
    // Vertices and triangles (fans of each poly) of one mesh.
    Bytes verts, faces, mapping, smooth, group;
    verts.U16(static_cast<uint32_t>(m.verts.count));
    for (int32_t v = 0; v < m.verts.count; ++v) {
        const Point& p = m.verts.location[v];
        verts.F32(p.x), verts.F32(p.y), verts.F32(p.z);
    }
    std::vector<uint32_t> tris;
    // Each poly becomes a fan from its first corner, so n corners give n - 2 triangles and fewer
    // than 3 give none: the quad 0 3 2 1 turns into 0 3 2 and 0 2 1. The model of BuildModel
    // yields 12 + 1 + 3 = 16 triangles.
    for (int32_t i = 0; i < m.polyCount; ++i)
        for (int k = 2; k < m.polys[i].count; ++k)
            tris.insert(tris.end(), {static_cast<uint32_t>(m.polys[i].verts[0]),
                                     static_cast<uint32_t>(m.polys[i].verts[k - 1]),
                                     static_cast<uint32_t>(m.polys[i].verts[k])});
    const uint32_t triCount = static_cast<uint32_t>(tris.size() / 3);
    faces.U16(triCount);
    for (uint32_t t = 0; t < triCount; ++t) faces.U16(tris[3 * t]), faces.U16(tris[3 * t + 1]), faces.U16(tris[3 * t + 2]), faces.U16(7);
    mapping.U16(static_cast<uint32_t>(m.verts.count));
    for (int32_t v = 0; v < m.verts.count; ++v) mapping.F32(static_cast<float>(v % 2)), mapping.F32(static_cast<float>(v % 3) / 2.0f);
    // This list has no count of its own and must hold one word per triangle. The first four get 1,
    // the next four 2 and the rest 0.
    for (uint32_t t = 0; t < triCount; ++t) smooth.U32(t < 4 ? 1u : (t < 8 ? 2u : 0u));
    group.Text("hull", 5);
    // Lists every second triangle, so that some faces have the material and some have none: of 16
    // triangles, the 8 numbered 0, 2, up to 14. The doubled number stays below triCount even when
    // that is odd.
    group.U16(triCount / 2);
    for (uint32_t t = 0; t < triCount / 2; ++t) group.U16(t * 2);

    Bytes faceBody;
    // The face list itself has to open the body, since its sub-chunks follow straight after the
    // last counted face.
    faceBody.Append(faces.b);
    if (withMaterials) Chunk(faceBody, 0x4130, group.b);
    Chunk(faceBody, 0x4150, smooth.b);
    Bytes mesh;
    Chunk(mesh, 0x4110, verts.b);
    Chunk(mesh, 0x4140, mapping.b);
    Chunk(mesh, 0x4120, faceBody.b);
    Bytes object;
    object.Text("box", 4);
    Chunk(object, 0x4100, mesh.b);

    // A second, small mesh so that the vertex offsets of later meshes count.
    Bytes small;
    small.U16(3);
    for (float f : {0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f}) small.F32(f);
    Bytes smallFaces;
    smallFaces.U16(1);
    // Faces count from the start of their own mesh. With the 13 vertices of the box before it,
    // corner 0 here is vertex 13 of the joined model.
    smallFaces.U16(0), smallFaces.U16(1), smallFaces.U16(2), smallFaces.U16(0);
    Bytes smallMesh;
    Chunk(smallMesh, 0x4110, small.b);
    Chunk(smallMesh, 0x4120, smallFaces.b);
    Bytes smallObject;
    smallObject.Text("fin", 4);
    Chunk(smallObject, 0x4100, smallMesh.b);

    Bytes editor;
    if (withMaterials) {
        Bytes name, file, map, material, bare, bareName;
        // Must be the same name as in the face group above, or the group would refer to no
        // material. The second material, "plain", has no texture map and no faces.
        name.Text("hull", 5);
        file.Text("t.tga", 6);
        Chunk(map, 0xA300, file.b);
        Chunk(material, 0xA000, name.b);
        Chunk(material, 0xA200, map.b);
        Chunk(editor, 0xAFFF, material.b);
        bareName.Text("plain", 6);
        Chunk(bare, 0xA000, bareName.b);
        Chunk(editor, 0xAFFF, bare.b);
    }
    Chunk(editor, 0x4000, object.b);
    Chunk(editor, 0x4000, smallObject.b);
    Bytes main;
    Chunk(main, 0x3D3D, editor.b);
    Bytes file;
    Chunk(file, 0x4D4D, main.b);
    return file.b;
}

// ---- PCX ----------------------------------------------------------------

std::vector<uint8_t> Pcx8(const fs::path& scratch, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h));
    // The first half is one repeated value and the rest changes from pixel to pixel, which gives
    // the run-length coder both long runs and single bytes. In a 4 by 4 image, pixel 8 is 8 * 37 =
    // 296, cut to 40.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i < pixels.size() / 2 ? 7 : i * 37);
    PaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    PcxFile file;
    // PcxFile saves by path only here, so the bytes take a detour through the scratch file and are
    // read back.
    if (file.FromIndexed(w, h, pixels.data(), entries) != PcxFile::kOk || file.Save(scratch.c_str()) != PcxFile::kOk) {
        std::fprintf(stderr, "fuzz_seeds: cannot make a PCX file\n");
        failed = true;
        return {};
    }
    return Load(scratch);
}

// Three planes per row, each run-length coded; runs cross from row to row.
std::vector<uint8_t> Pcx24(int w, int h) {
    Bytes out;
    out.U8(10), out.U8(5), out.U8(1), out.U8(8);
    // The corners are inclusive, so the last column and row are stored: a width of 4 is written as
    // 3.
    out.U16(0), out.U16(0), out.U16(static_cast<uint32_t>(w - 1)), out.U16(static_cast<uint32_t>(h - 1));
    out.U16(72), out.U16(72);
    for (int i = 0; i < 48; ++i) out.U8(0);
    out.U8(0);
    out.U8(3);
    out.U16(static_cast<uint32_t>(w));
    out.U16(1);
    // Fills the header up to its fixed 128 bytes; the pixel data has to start right there.
    for (int i = 0; i < 58; ++i) out.U8(0);
    for (int row = 0; row < h; ++row)
        for (int plane = 0; plane < 3; ++plane) {
            // A byte with both top bits set is a count in its low six bits, and the byte after it
            // is the value. For w = 4, C3 repeats the value three times, and the pair C1 C5 adds
            // the fourth pixel: C5 alone would be read as a count, so it needs a run of one. This
            // holds for widths up to 64.
            out.U8(0xC0 | static_cast<uint32_t>(w - 1));
            out.U8(static_cast<uint32_t>(row * 40 + plane * 80));
            out.U8(0xC1);
            out.U8(0xC5);
        }
    return out.b;
}

// ---- OBJ ----------------------------------------------------------------

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Has to match the separator in the OBJ target. The uses below skip its first newline with + 1,
// because the text before already ends in one; the target still finds the full string across the
// join.
const char kSeparator[] = "\n#--mtl--\n";

std::vector<uint8_t> Gradient(int w, int h) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<uint8_t>(x * 40 + y * 30 + c * 70));
    return rgb;
}

void AppendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    // The stb writers may hand over one file in several pieces, so each call adds to the vector
    // instead of replacing it.
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

using StbWriter = int (*)(stbi_write_func*, void*, int, int, int, const void*);

std::vector<uint8_t> Encoded(int (*write)(stbi_write_func*, void*, int, int, int, const void*, int),
                             const std::vector<uint8_t>& rgb, int w, int h) {
    std::vector<uint8_t> bytes;
    // The writer's last argument is the row stride in bytes, here w * 3 for rows without padding.
    // The parameter list of the writer passed in picks between this overload and the next.
    if (!write(AppendTo, &bytes, w, h, 3, rgb.data(), w * 3)) failed = true;
    return bytes;
}

std::vector<uint8_t> Encoded(StbWriter write, const std::vector<uint8_t>& rgb, int w, int h) {
    std::vector<uint8_t> bytes;
    if (!write(AppendTo, &bytes, w, h, 3, rgb.data())) failed = true;
    return bytes;
}

std::vector<uint8_t> Jpeg(const std::vector<uint8_t>& rgb, int w, int h) {
    std::vector<uint8_t> bytes;
    // The JPEG writer has the same parameter types as the PNG one, but its last argument is the
    // quality. Passed to Encoded it would compile and take the stride for it, 18 for a 6-pixel
    // row, so it has a function of its own.
    if (!stbi_write_jpg_to_func(AppendTo, &bytes, w, h, 3, rgb.data(), 90)) failed = true;
    return bytes;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes become four digits of six bits each. Bytes beyond the end count as zero and
        // their digits are replaced by "=", so the single byte 4D gives "TQ==".
        const uint32_t n = static_cast<uint32_t>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// One triangle, its positions in a data: URI, a material with a colour.
std::string TriangleGltf() {
    Bytes b;
    // Nine floats make the 36 bytes that both byteLength entries below state, and the accessor's
    // min and max are the bounds of these points. Changing a position means changing those numbers
    // too.
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) b.F32(f);
    return "{\"asset\": {\"version\": \"2.0\"}, \"scene\": 0, \"scenes\": [{\"nodes\": [0]}],"
           " \"nodes\": [{\"mesh\": 0, \"translation\": [1, 2, 3]}],"
           " \"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0}, \"material\": 0}]}],"
           " \"materials\": [{\"pbrMetallicRoughness\": {\"baseColorFactor\": [1, 0.5, 0.25, 1]}}],"
           " \"buffers\": [{\"byteLength\": 36, \"uri\": \"data:application/octet-stream;base64," +
           Base64(b.b) +
           "\"}], \"bufferViews\": [{\"buffer\": 0, \"byteLength\": 36}],"
           " \"accessors\": [{\"bufferView\": 0, \"componentType\": 5126, \"count\": 3, \"type\": \"VEC3\","
           " \"min\": [0, 0, 0], \"max\": [1, 1, 0]}]}\n";
}

// A square of two triangles with normals and texture coordinates, as
// Draco's encoder compresses it; the attributes' ids are 0, 1 and 2, as
// the fuzz target's file names them.
std::vector<uint8_t> DracoSquare(int speed) {
    draco::TriangleSoupMeshBuilder builder;
    builder.Start(2);
    const int position = builder.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    const int normal = builder.AddAttribute(draco::GeometryAttribute::NORMAL, 3, draco::DT_FLOAT32);
    const int uv = builder.AddAttribute(draco::GeometryAttribute::TEX_COORD, 2, draco::DT_FLOAT32);
    const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const float n[3] = {0, 0, 1};
    const float t[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int f = 0; f < 2; ++f) {
        const int* c = faces[f];
        builder.SetAttributeValuesForFace(position, draco::FaceIndex(f), p[c[0]], p[c[1]], p[c[2]]);
        builder.SetAttributeValuesForFace(normal, draco::FaceIndex(f), n, n, n);
        builder.SetAttributeValuesForFace(uv, draco::FaceIndex(f), t[c[0]], t[c[1]], t[c[2]]);
    }
    const std::unique_ptr<draco::Mesh> mesh = builder.Finalize();
    draco::Encoder encoder;
    encoder.SetSpeedOptions(speed, speed);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 14);
    draco::EncoderBuffer buffer;
    if (!mesh || !encoder.EncodeMeshToBuffer(*mesh, &buffer).ok()) {
        failed = true;
        return {};
    }
    return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    HeadlessMessages messages;
    const fs::path out = argv[1];
    for (const char* t : {"native", "obj", "3ds", "pcx", "surface", "image", "gltf", "draco"})
        fs::create_directories(out / t);
    const fs::path scratch = out / "scratch";
    fs::create_directories(scratch);

    QuarnDoc doc;
    BuildModel(doc);

    // Native files: the program's own version 5, then every other version.
    const fs::path saved = scratch / "saved.qrn";
    if (!doc.OnSaveDocument(saved.string())) failed = true;
    const std::vector<uint8_t> v5 = Load(saved);
    if (v5 != EncodeNative(doc, 5)) {
        std::fprintf(stderr, "fuzz_seeds: the version 5 layout here differs from the program's\n");
        failed = true;
    }
    Save(out / "native" / "v5.qrn", v5);
    for (int v = 1; v <= 4; ++v) Save(out / "native" / ("v" + std::to_string(v) + ".qrn"), EncodeNative(doc, v));
    Save(out / "native" / "v6.qrn", EncodeNative6(doc));

    // Surface files: an exported surface, and whole files of versions 1 and 3.
    doc.surfaces[1]->selected = 1;
    const fs::path exported = scratch / "hull.qrn";
    if (!doc.ExportSelectedSurface(exported.string())) failed = true;
    doc.surfaces[1]->selected = 0;
    Save(out / "surface" / "hull.qrn", Load(exported));
    Save(out / "surface" / "v1.qrn", EncodeNative(doc, 1));
    Save(out / "surface" / "v3.qrn", EncodeNative(doc, 3));

    // OBJ: the program's own export with its library, and a hand-written
    // file with the forms the exporter never writes.
    const fs::path obj = scratch / "m.obj";
    if (!doc.OnSaveDocument(obj.string())) failed = true;
    std::vector<uint8_t> exportedObj = Load(obj);
    const std::vector<uint8_t> separator = Text(kSeparator + 1);
    exportedObj.insert(exportedObj.end(), separator.begin(), separator.end());
    const std::vector<uint8_t> mtl = Load(scratch / "m.mtl");
    exportedObj.insert(exportedObj.end(), mtl.begin(), mtl.end());
    Save(out / "obj" / "exported.obj", exportedObj);
    Save(out / "obj" / "forms.obj",
         Text("mtllib m.mtl\n"
              "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 1.5 0\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nvn 0 1 0\n"
              "usemtl shiny\nf 1/1/1 2/2/1 3/3/1\nf -5//2 -4//1 -3//2 -2//1\n"
              "usemtl dull\nf 1 2 3 4 5\nusemtl none\nf 3/1 4/2 5/3\nf 1 2\n" +
              std::string(kSeparator + 1) +
              "newmtl shiny\nKs 0.9 0.8 0.7\nmap_Kd  t.pcx \nnewmtl dull\nKs 0.1 0.2 0.3\n"));

    // 3D Studio: two meshes with materials, and without any.
    Save(out / "3ds" / "materials.3ds", Encode3ds(doc, true));
    Save(out / "3ds" / "plain.3ds", Encode3ds(doc, false));

    // The texture that the seeds name, beside the seed folders: make fuzz runs
    // the targets in OUTDIR so that the names find it.
    Save(out / "t.pcx", Pcx8(scratch / "t.pcx", 4, 4));

    // PCX: the program's own 8-bit file, and a 24-bit file.
    Save(out / "pcx" / "indexed.pcx", Pcx8(scratch / "i.pcx", 5, 3));
    Save(out / "pcx" / "colour.pcx", Pcx24(4, 3));

    // Images: each kind the true-colour decoders take, behind the byte that
    // chooses the dither (0 none, 1 ordered, 2 Floyd-Steinberg).
    const std::vector<uint8_t> rgb = Gradient(6, 5);
    const auto withDither = [](uint8_t dither, std::vector<uint8_t> bytes) {
        bytes.insert(bytes.begin(), dither);
        return bytes;
    };
    Save(out / "image" / "rgb.png", withDither(0, Encoded(stbi_write_png_to_func, rgb, 6, 5)));
    Save(out / "image" / "rgb.bmp", withDither(1, Encoded(stbi_write_bmp_to_func, rgb, 6, 5)));
    Save(out / "image" / "rgb.tga", withDither(2, Encoded(stbi_write_tga_to_func, rgb, 6, 5)));
    Save(out / "image" / "rgb.jpg", withDither(0, Jpeg(rgb, 6, 5)));
    Bitmap indexed;
    const uint8_t indices[8] = {0, 16, 249, 3, 100, 200, 7, 255};
    indexed.SetIndexed(4, 2, indices);
    Save(out / "image" / "indexed.png", withDither(1, EncodeIndexedPng(indexed, StandardPalette, true)));

    // glTF: the program's own binary file, with its images inside, a
    // hand-written text file whose buffer is a data: URI, and binary files
    // whose picture's buffer view ends at its buffer's end or far past it.
    const fs::path glb = scratch / "m.glb";
    if (!doc.ExportCopy(glb.string())) failed = true;
    Save(out / "gltf" / "exported.glb", Load(glb));
    Save(out / "gltf" / "triangle.gltf", Text(TriangleGltf().c_str()));
    // Draco: the streams of a textured, shaded square at two speeds, which
    // choose different ways of coding the corners.
    for (const int speed : {0, 10}) Save(out / "draco" / ("square" + std::to_string(speed) + ".drc"), DracoSquare(speed));
    Save(out / "gltf" / "image-view-inside.glb", hostile::GlbImageViewOutside(60, 8).files[0].bytes);
    Save(out / "gltf" / "image-view-offset.glb", hostile::GlbImageViewOutside(uint64_t{1} << 30, 8).files[0].bytes);
    Save(out / "gltf" / "image-view-length.glb", hostile::GlbImageViewOutside(60, uint64_t{1} << 30).files[0].bytes);

    fs::remove_all(scratch);
    return failed ? 1 : 0;
}
