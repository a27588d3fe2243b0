#pragma once
// Files built to cost a reader as much as possible for their size: the
// shapes a downloaded model could take to stall a file manager's thumbnailer
// or the editor.  None of them is stored; each is generated at the size asked
// for, so the same shape can be tried small in the tests and large in the
// benchmarks.  A reader whose work grows faster than its input shows up as a
// time per megabyte that climbs with the size.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formats/ChunkIds.h"

namespace hostile {

// One file of a shape: its name inside the folder the shape is written to.
struct File {
    std::string name;
    std::vector<uint8_t> bytes;
};

// A shape at one size: the files to write side by side and the one to open.
struct Corpus {
    std::vector<File> files;
    std::string open;  // the name of the file a reader is given
};

// ---- byte helpers ---------------------------------------------------------------

inline void Put(std::vector<uint8_t>& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
inline void PutU8(std::vector<uint8_t>& b, uint8_t v) { b.push_back(v); }
inline void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutF32(std::vector<uint8_t>& b, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(b, bits);
}
inline void PutF64(std::vector<uint8_t>& b, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    PutU32(b, static_cast<uint32_t>(bits));
    PutU32(b, static_cast<uint32_t>(bits >> 32));
}
inline void PutName32(std::vector<uint8_t>& b, const std::string& s) {
    char field[32] = {};
    std::memcpy(field, s.data(), std::min<size_t>(s.size(), 31));
    b.insert(b.end(), field, field + 32);
}
inline std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A line repeated until the text reaches `bytes`.
inline std::string Repeat(const std::string& head, const std::string& line, size_t bytes) {
    std::string s = head;
    s.reserve(bytes + line.size());
    while (s.size() < bytes) s += line;
    return s;
}

// ---- 3D Studio chunks -------------------------------------------------------------

// A chunk whose length is patched once its contents are in.
inline size_t Open3ds(std::vector<uint8_t>& b, uint16_t id) {
    const size_t at = b.size();
    PutU16(b, id);
    PutU32(b, 0);
    return at;
}
inline void Close3ds(std::vector<uint8_t>& b, size_t at) {
    const uint32_t length = static_cast<uint32_t>(b.size() - at);
    for (int i = 0; i < 4; ++i) b[at + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
}

// The main and editor chunks every model file starts with.
struct Frame3ds {
    size_t main, editor;
};
inline Frame3ds OpenFrame3ds(std::vector<uint8_t>& b) {
    const size_t main = Open3ds(b, k3dsMain);
    return {main, Open3ds(b, k3dsEditor)};
}
inline void CloseFrame3ds(std::vector<uint8_t>& b, const Frame3ds& f) {
    Close3ds(b, f.editor);
    Close3ds(b, f.main);
}

// An object chunk and its name, the field every object starts with.
inline size_t OpenObject3ds(std::vector<uint8_t>& b, const std::string& name) {
    const size_t at = Open3ds(b, k3dsObject);
    Put(b, name);
    PutU8(b, 0);
    return at;
}

// A triangle mesh opened up to its vertex count: the caller writes the
// vertices, closes the list, adds the mesh's other chunks and closes it.
struct Mesh3ds {
    size_t mesh, vertices;
};
inline Mesh3ds OpenMesh3ds(std::vector<uint8_t>& b, uint16_t vertexCount) {
    const size_t mesh = Open3ds(b, k3dsTriMesh);
    const size_t vertices = Open3ds(b, k3dsVertexList);
    PutU16(b, vertexCount);
    return {mesh, vertices};
}

// ---- the native file ----------------------------------------------------------------

// A version 5 file header with these texture names and counts.
inline void NativeHeader(std::vector<uint8_t>& b, const std::vector<std::string>& textures, uint32_t surfaces,
                         uint32_t verts, uint32_t polys) {
    Put(b, "QRN5");
    PutU32(b, static_cast<uint32_t>(textures.size()));
    PutU32(b, surfaces);
    for (const std::string& t : textures) PutName32(b, t);
    PutU32(b, verts);
    PutU32(b, polys);
}

// One triangle of a version 5 file, over vertices 0, 1, 2.
inline void NativeTriangle(std::vector<uint8_t>& b, int32_t texture) {
    PutU32(b, 0);                                   // flags
    for (int i = 0; i < 3; ++i) PutF32(b, 0.0f);    // centroid
    for (int i = 0; i < 5; ++i) PutF64(b, 0.0);     // plane d, n
    PutU32(b, 0xFFFFFF);                            // colour
    PutU32(b, static_cast<uint32_t>(texture));
    PutU32(b, 3);
    for (int k = 0; k < 3; ++k) PutU32(b, static_cast<uint32_t>(k));
    for (int k = 0; k < 6; ++k) PutF32(b, 0.0f);    // u, v
    PutU32(b, 0);                                   // surface
    PutU32(b, 0);                                   // state
    PutU32(b, 0);                                   // secondary flags
    PutU32(b, 0xFFFFFFFFu);                         // no secondary texture
}

inline void NativeVertices(std::vector<uint8_t>& b, int n) {
    for (int v = 0; v < n; ++v) {
        PutF32(b, static_cast<float>(v & 1));
        PutF32(b, static_cast<float>((v >> 1) & 1));
        PutF32(b, 0.0f);
        for (int i = 0; i < 3; ++i) PutF32(b, 0.0f);
        PutU32(b, 0);
    }
}

// A PCX header declaring a w x h picture of `planes` planes with no data.
inline std::vector<uint8_t> EmptyPcx(int w, int h, int planes) {
    std::vector<uint8_t> b(128, 0);
    b[0] = 10;  // manufacturer
    b[1] = 5;   // version
    b[2] = 1;   // run-length coding
    b[3] = 8;   // bits per pixel per plane
    b[8] = static_cast<uint8_t>((w - 1) & 0xFF);
    b[9] = static_cast<uint8_t>((w - 1) >> 8);
    b[10] = static_cast<uint8_t>((h - 1) & 0xFF);
    b[11] = static_cast<uint8_t>((h - 1) >> 8);
    b[65] = static_cast<uint8_t>(planes);
    b[66] = static_cast<uint8_t>(w & 0xFF);
    b[67] = static_cast<uint8_t>(w >> 8);
    return b;
}

// ---- the shapes ---------------------------------------------------------------------

// Every `mtllib` line names a library that is large and not a material
// library at all: each distinct library must be read once, and all of them
// share one budget.
inline Corpus ObjRepeatedForeignLibrary(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    std::string line = "mtllib ../../../../../../../proc/self/exe\n# mtllib ../../../../../../../proc/self/exe\n";
    c.files.push_back({c.open, Text(Repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", line, bytes))});
    return c;
}

// The same real library of a megabyte, named again and again.
inline Corpus ObjRepeatedLibrary(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    std::string mtl = Repeat("", "newmtl m\nKd 1 1 1\nmap_Kd missing.pcx\n", size_t{1} << 20);
    c.files.push_back({"big.mtl", Text(mtl)});
    c.files.push_back({c.open, Text(Repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "mtllib big.mtl\n", bytes))});
    return c;
}

// `mtllib` lines without a name: each one a failure with a message.
inline Corpus ObjNamelessLibraries(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    c.files.push_back({c.open, Text(Repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "mtllib\n", bytes))});
    return c;
}

// `mtllib` lines each naming a library of its own that is not there: no
// name repeats, so only a limit on the names stops the opens and the
// messages.
inline Corpus ObjManyMissingLibraries(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    obj.reserve(bytes + 32);
    for (size_t i = 0; obj.size() < bytes; ++i) obj += "mtllib m" + std::to_string(i) + "\n";
    c.files.push_back({c.open, Text(obj)});
    return c;
}

// Many materials in one library and a face list that switches between them.
inline Corpus ObjManyMaterials(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    std::string mtl, obj = "mtllib many.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (size_t i = 0; mtl.size() + obj.size() < bytes; ++i) {
        const std::string name = "m" + std::to_string(i);
        mtl += "newmtl " + name + "\nKd 1 1 1\n";
        obj += "usemtl " + name + "\nf 1 2 3\n";
    }
    c.files.push_back({"many.mtl", Text(mtl)});
    c.files.push_back({c.open, Text(obj)});
    return c;
}

// One statement continued with `\` over the whole file.
inline Corpus ObjContinuationChain(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    c.files.push_back({c.open, Text(Repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3", " \\\n 1", bytes) + "\n")});
    return c;
}

// Faces of one corner: every one of them a poly that cannot be held.
inline Corpus ObjOneCornerFaces(size_t bytes) {
    Corpus c;
    c.open = "model.obj";
    c.files.push_back({c.open, Text(Repeat("v 0 0 0\n", "f 1\n", bytes))});
    return c;
}

// A fan of triangles around vertex 0, each in a smoothing group of its own,
// so the corner normals at the centre meet a new group at every face.  A rim
// of fewer vertices than faces goes round the fan again and again.
inline Corpus ThreeDsSmoothingFan(size_t bytes, size_t rimVertices = 65534) {
    // 8 bytes a face and 4 of smoothing; the rim needs a vertex per face.
    const size_t faces = std::min<size_t>(65535, bytes / 24);
    const size_t rim = std::min<size_t>(rimVertices, faces + 1);
    std::vector<uint8_t> b;
    const Frame3ds frame = OpenFrame3ds(b);
    const size_t o = OpenObject3ds(b, "fan");
    const Mesh3ds t = OpenMesh3ds(b, static_cast<uint16_t>(rim + 1));
    PutF32(b, 0.0f);
    PutF32(b, 0.0f);
    PutF32(b, 1.0f);
    for (size_t i = 0; i < rim; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(rim);
        PutF32(b, static_cast<float>(__builtin_cosf(a)));
        PutF32(b, static_cast<float>(__builtin_sinf(a)));
        PutF32(b, 0.0f);
    }
    Close3ds(b, t.vertices);
    const size_t f = Open3ds(b, k3dsFaceList);
    PutU16(b, static_cast<uint16_t>(faces));
    for (size_t i = 0; i < faces; ++i) {
        PutU16(b, 0);
        PutU16(b, static_cast<uint16_t>(1 + i % rim));
        PutU16(b, static_cast<uint16_t>(1 + (i + 1) % rim));
        PutU16(b, 0);
    }
    const size_t s = Open3ds(b, k3dsSmoothGroups);
    for (size_t i = 0; i < faces; ++i) PutU32(b, static_cast<uint32_t>(i + 1));
    Close3ds(b, s);
    Close3ds(b, f);
    Close3ds(b, t.mesh);
    Close3ds(b, o);
    CloseFrame3ds(b, frame);
    return {{{"fan.3ds", b}}, "fan.3ds"};
}

// As many empty materials as material groups, each group naming the last
// material, so a search by name walks every material for every group.
inline Corpus ThreeDsManyGroups(size_t bytes) {
    const size_t n = bytes / 40;
    std::vector<uint8_t> b;
    const Frame3ds frame = OpenFrame3ds(b);
    for (size_t i = 0; i < n; ++i) {
        const size_t mat = Open3ds(b, k3dsMaterial);
        const size_t name = Open3ds(b, k3dsMaterialName);
        Put(b, "m" + std::to_string(i));
        PutU8(b, 0);
        Close3ds(b, name);
        Close3ds(b, mat);
    }
    const size_t o = OpenObject3ds(b, "groups");
    const Mesh3ds t = OpenMesh3ds(b, 3);
    for (int i = 0; i < 9; ++i) PutF32(b, static_cast<float>(i % 4 == 0));
    Close3ds(b, t.vertices);
    const size_t f = Open3ds(b, k3dsFaceList);
    PutU16(b, 1);
    PutU16(b, 0);
    PutU16(b, 1);
    PutU16(b, 2);
    PutU16(b, 0);
    const std::string last = "m" + std::to_string(n ? n - 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t g = Open3ds(b, k3dsFaceMaterial);
        Put(b, last);
        PutU8(b, 0);
        PutU16(b, 1);
        PutU16(b, 0);
        Close3ds(b, g);
    }
    Close3ds(b, f);
    Close3ds(b, t.mesh);
    Close3ds(b, o);
    CloseFrame3ds(b, frame);
    return {{{"groups.3ds", b}}, "groups.3ds"};
}

// Nothing but empty material chunks, six bytes each.
inline Corpus ThreeDsManyEmptyChunks(size_t bytes) {
    std::vector<uint8_t> b;
    b.reserve(bytes + 64);
    const Frame3ds frame = OpenFrame3ds(b);
    while (b.size() < bytes) {
        const size_t c = Open3ds(b, k3dsMaterial);
        Close3ds(b, c);
    }
    CloseFrame3ds(b, frame);
    return {{{"chunks.3ds", b}}, "chunks.3ds"};
}

// One object of a long name holding mesh after mesh of a single vertex: the
// name must not be held once per mesh, nor the meshes past the capacity.
inline Corpus ThreeDsManyMeshes(size_t bytes) {
    std::vector<uint8_t> b;
    b.reserve(bytes + 64);
    const Frame3ds frame = OpenFrame3ds(b);
    const size_t o = OpenObject3ds(b, std::string(4095, 'n'));
    while (b.size() < bytes) {
        const Mesh3ds t = OpenMesh3ds(b, 1);
        for (int i = 0; i < 3; ++i) PutF32(b, 1.0f);
        Close3ds(b, t.vertices);
        Close3ds(b, t.mesh);
    }
    Close3ds(b, o);
    CloseFrame3ds(b, frame);
    return {{{"meshes.3ds", b}}, "meshes.3ds"};
}

// Chunks nested inside each other as deep as the size allows, so a reader
// that follows them by recursion runs out of stack.
inline Corpus ThreeDsDeepNesting(size_t bytes) {
    const size_t depth = bytes / 6;
    std::vector<uint8_t> b;
    b.reserve(depth * 6 + 12);
    const size_t m = Open3ds(b, k3dsMain);
    std::vector<size_t> open;
    open.reserve(depth);
    for (size_t i = 0; i < depth; ++i) open.push_back(Open3ds(b, i % 2 ? k3dsEditor : k3dsObject));
    for (size_t i = depth; i-- > 0;) Close3ds(b, open[i]);
    Close3ds(b, m);
    return {{{"deep.3ds", b}}, "deep.3ds"};
}

// A native file of nothing but surface records.
inline Corpus NativeManySurfaces(size_t bytes) {
    const uint32_t n = static_cast<uint32_t>(bytes / 44);
    std::vector<uint8_t> b;
    b.reserve(bytes + 64);
    NativeHeader(b, {}, n, 0, 0);
    for (uint32_t i = 0; i < n; ++i) {
        PutU32(b, i + 1);
        PutName32(b, "s" + std::to_string(i));
        PutU32(b, 0xFFFFFF);
        PutU32(b, 0);
    }
    return {{{"surfaces.qrn", b}}, "surfaces.qrn"};
}

// Every texture slot names one tiny PCX that declares a large picture.
inline Corpus NativeBigDeclaredTexture(size_t /*bytes*/, int planes = 1) {
    std::vector<uint8_t> b;
    NativeHeader(b, std::vector<std::string>(64, "big.pcx"), 0, 3, 64);
    NativeVertices(b, 3);
    for (int t = 0; t < 64; ++t) NativeTriangle(b, t);
    return {{{"big.pcx", EmptyPcx(2048, 2048, planes)}, {"textures.qrn", b}}, "textures.qrn"};
}

// A texture that names a file which never ends or blocks when read.
inline Corpus NativeSpecialTexture(const std::string& name) {
    std::vector<uint8_t> b;
    NativeHeader(b, {name}, 0, 3, 1);
    NativeVertices(b, 3);
    NativeTriangle(b, 0);
    return {{{"special.qrn", b}}, "special.qrn"};
}

// A binary glTF of one textured triangle whose picture lies in a buffer view
// of the given offset and length, however far past the end of its buffer
// that reaches: the parser hands the view to the image callback unchecked.
inline Corpus GlbImageViewOutside(uint64_t offset, uint64_t length) {
    std::vector<uint8_t> bin;
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) PutF32(bin, f);
    for (float f : {0.f, 0.f, 1.f, 0.f, 0.f, 1.f}) PutF32(bin, f);
    Put(bin, "\x89PNG\r\n\x1a\n");
    std::string json =
        "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"material\":0}]}],"
        "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
        "\"textures\":[{\"source\":0}],\"images\":[{\"bufferView\":2,\"mimeType\":\"image/png\"}],"
        "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\","
        "\"min\":[0,0,0],\"max\":[1,1,0]},{\"bufferView\":1,\"componentType\":5126,\"count\":3,\"type\":\"VEC2\"}],"
        "\"bufferViews\":[{\"buffer\":0,\"byteLength\":36},{\"buffer\":0,\"byteOffset\":36,\"byteLength\":24},"
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length) + "}],"
        "\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}]}";
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> b;
    Put(b, "glTF");
    PutU32(b, 2);
    PutU32(b, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    PutU32(b, static_cast<uint32_t>(json.size()));
    Put(b, "JSON");
    Put(b, json);
    PutU32(b, static_cast<uint32_t>(bin.size()));
    PutU32(b, 0x004E4942);  // "BIN\0"
    b.insert(b.end(), bin.begin(), bin.end());
    return {{{"outside.glb", b}}, "outside.glb"};
}

}  // namespace hostile
