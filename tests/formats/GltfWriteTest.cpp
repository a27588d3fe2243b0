// The glTF writer on models built by hand: the files it makes, read back as
// JSON and binary data.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "formats/GltfWrite.h"
#include "image/Color.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

using Json = nlohmann::json;

// The written JSON and the binary buffer it describes, from either form.
struct Written {
    // Build fills this from the file that holds the JSON; Values looks up accessors and views in
    // it.
    Json doc;
    // Stays empty when the writer makes no buffer, so Values must not be called then.
    std::vector<uint8_t> bin;
    // Kept in the order the writer returned them, since the tests check that order and the paths.
    std::vector<GltfFile> files;

    // T has to match the accessor's component type (float for 5126, uint32_t for 32-bit indices),
    // because nothing here compares them. The copy starts at the view's byteOffset and runs
    // without gaps, so it suits accessors that start at their view's first byte and are tightly
    // packed. Four VEC3 floats, for example, give 12 values copied from 48 bytes.
    template <class T>
    std::vector<T> Values(int accessor) const {
        const Json& a = doc["accessors"][accessor];
        const Json& view = doc["bufferViews"][a["bufferView"].get<int>()];
        // Any type but VEC3 and VEC2 counts as one value per element, which fits the SCALAR index
        // accessors.
        const int width = a["type"] == "VEC3" ? 3 : a["type"] == "VEC2" ? 2 : 1;
        std::vector<T> out(a["count"].get<size_t>() * width);
        std::memcpy(out.data(), bin.data() + view["byteOffset"].get<size_t>(), out.size() * sizeof(T));
        return out;
    }
};

// Reads four bytes, lowest first, as GLB stores its numbers whatever the host's byte order. The
// caller must make sure that at + 3 is inside the string.
uint32_t U32At(const std::string& b, size_t at) {
    // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
    // otherwise widen with its upper bits set and spoil the other three.
    const auto byte = [&b](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
    return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
}

// The ending of the path picks the form, and the bytes are parsed from memory rather than from
// disk. The model is recomputed first, so a test can add polys and change flags and then call this
// straight away.
Written Build(QuarnDoc& doc, const std::string& path) {
    RecomputeAndAsk(doc.model);
    std::vector<const Surface*> surfaces;
    // The pointers are borrowed from the document, which has to outlive the call below.
    for (const auto& s : doc.surfaces) surfaces.push_back(s.get());
    Written w;
    w.files = BuildGltfFiles(doc.model, surfaces, path);
    // Both forms rely on the JSON or GLB file being the last one returned.
    const std::string& main = w.files.back().bytes;
    if (IsGlbPath(path)) {
        // A GLB starts with a 12-byte header, then each chunk has a 4-byte length, a 4-byte type
        // and its data. The JSON length is thus at 12 and its text at 20. With 100 bytes of JSON,
        // the binary chunk's length is at 120 and its data starts at 128.
        const uint32_t jsonLength = U32At(main, 12);
        w.doc = Json::parse(main.begin() + 20, main.begin() + 20 + jsonLength);
        // A model without a buffer may end right after the JSON, and reading another length there
        // would run off the end.
        if (main.size() > 20 + jsonLength) {
            const uint32_t binLength = U32At(main, 20 + jsonLength);
            w.bin.assign(main.begin() + 28 + jsonLength, main.begin() + 28 + jsonLength + binLength);
        }
    } else {
        w.doc = Json::parse(main.begin(), main.end());
        // Images are among these files too, so the buffer is found by its ending. The size test
        // comes first because size() - 4 would wrap round on a shorter path and make substr throw.
        for (const GltfFile& f : w.files)
            if (f.path.size() > 4 && f.path.substr(f.path.size() - 4) == ".bin") w.bin.assign(f.bytes.begin(), f.bytes.end());
    }
    return w;
}

}  // namespace

TEST(GltfWriteTest, PositionsTurnIntoYUpAndPolysIntoFans) {
    HeadlessMessages quiet;
    auto doc = NewDoc();
    Model& m = doc->model;
    // An eight-corner poly in the z = 3 plane, corners at (i, 2 i, 3).
    std::vector<int32_t> ids;
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees on the unit circle, counter-clockwise seen from +z: corner 0 is (1,
        // 0, 3) and corner 2 is (0, 1, 3). The poly is convex and its normal is +z.
        const double a = i * 3.14159265 / 4;
        ids.push_back(AddVertex(m, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 3));
    }
    const int32_t p = AddPoly(m, {ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7]});
    const Written w = Build(*doc, "/tmp/fan.gltf");
    const Json& prim = w.doc["meshes"][0]["primitives"][0];
    EXPECT_EQ(prim["mode"], 4);
    const auto indices = w.Values<uint32_t>(prim["indices"].get<int>());
    EXPECT_EQ(indices.size(), 3u * 6) << "8 corners make 6 triangles";
    for (size_t t = 0; t < indices.size(); t += 3) {
        EXPECT_EQ(indices[t], indices[0]) << "every triangle of a fan starts at its first corner";
        EXPECT_EQ(indices[t + 1] + 1, indices[t + 2]);
    }
    const auto positions = w.Values<float>(prim["attributes"]["POSITION"].get<int>());
    for (int k = 0; k < 8; ++k) {
        const Point& at = m.verts.location[ids[k]];
        // Corners are found through the indices, so the writer's vertex order is not assumed here.
        // From corner 2 on, corner k is the last index of triangle k - 2: corner 5 is at 3 * 3 + 2
        // = 11.
        const uint32_t i = k == 0 ? indices[0] : k == 1 ? indices[1] : indices[3 * (k - 2) + 2];
        // The model's front (+y) faces glTF's front (+z), its up (+z) is
        // glTF's +y, so x turns round.
        EXPECT_FLOAT_EQ(positions[3 * i + 0], -at.x);
        EXPECT_FLOAT_EQ(positions[3 * i + 1], at.z);
        EXPECT_FLOAT_EQ(positions[3 * i + 2], at.y);
    }
    // The model's normal (0, 0, 1) points up in glTF: the frame is turned,
    // not mirrored, so the fan's winding still faces it.
    const auto normals = w.Values<float>(prim["attributes"]["NORMAL"].get<int>());
    EXPECT_NEAR(normals[1], 1.0, 1e-6);
    const float* a = &positions[3 * indices[0]];
    const float* b = &positions[3 * indices[1]];
    const float* c = &positions[3 * indices[2]];
    // (b - a) x (c - a), its y: the fan's own facing in glTF.
    const double crossY = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
    // The check below means something only if the poly itself faces +z.
    ASSERT_GT(m.polys[p].plane.n.z, 0.99f);
    // With the corners above, a is (-1, 3, 0), b about (-0.707, 3, 0.707) and c (0, 3, 1), so the
    // result is about 0.707 * 1 - 0.293 * 1 = 0.414. A mirrored frame would make it negative.
    EXPECT_GT(crossY, 0);
    EXPECT_EQ(w.doc["accessors"][prim["attributes"]["POSITION"].get<int>()]["max"][1].get<float>(), 3.0f);
}

TEST(GltfWriteTest, FlatPolysCarryTheirFaceNormalAndSmoothOnesTheVertexNormals) {
    HeadlessMessages quiet;
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat);
        auto doc = NewDoc();
        BuildCube(doc->model, 8);
        for (int32_t i = 0; i < doc->model.polyCount; ++i) doc->model.polys[i].flags = flat ? PolyFlag::FlatShaded : 0;
        const Written w = Build(*doc, "/tmp/cube.glb");
        const Json& prim = w.doc["meshes"][0]["primitives"][0];
        const auto normals = w.Values<float>(prim["attributes"]["NORMAL"].get<int>());
        // Six quads of four corners make 24 when each face needs its own normal; shared normals
        // leave the cube's 8 vertices.
        EXPECT_EQ(normals.size() / 3, flat ? 24u : 8u) << "flat corners are not shared between faces";
        std::set<std::vector<long>> distinct;
        for (size_t i = 0; i < normals.size(); i += 3) {
            EXPECT_NEAR(normals[i] * normals[i] + normals[i + 1] * normals[i + 1] + normals[i + 2] * normals[i + 2], 1, 1e-5);
            // Rounding to hundredths lets normals that differ by float noise count as one: a
            // diagonal's 0.577 becomes 58.
            distinct.insert({std::lround(normals[i] * 100), std::lround(normals[i + 1] * 100), std::lround(normals[i + 2] * 100)});
        }
        // Flat: the six axis directions.  Smooth: the eight corner diagonals.
        EXPECT_EQ(distinct.size(), flat ? 6u : 8u);
    }
}

TEST(GltfWriteTest, OneMaterialPerTextureAndFinishAndOneMeshPerSurface) {
    HeadlessMessages quiet;
    auto doc = NewDoc();
    Model& m = doc->model;
    const uint32_t wing = doc->AddSurface("wing");
    const uint32_t hidden = doc->AddSurface("stowed");
    doc->surfaces.back()->SetProps(SurfaceProp::Hidden);
    doc->AddSurface("empty");
    m.AddTexture("hull.png");  // no such file: a slot without an image
    const uint8_t px[4] = {0, 1, 2, 3};
    m.textures[0].image.SetIndexed(2, 2, px);
    const int32_t a = AddVertex(m, 0, 0, 0), b = AddVertex(m, 1, 0, 0), c = AddVertex(m, 0, 1, 0);
    struct Case {
        uint32_t flags;
        int32_t texture;
        uint32_t colour;
        uint32_t surface;
    } polys[] = {
        {0, 0, 0, 0},                                          // hull.png
        {PolyFlag::FlatShaded, 0, 0, 0},                       // same material: shading is no finish
        {PolyFlag::Specular1, 0, 0, wing},                     // hull.png Specular 1
        {PolyFlag::Specular1 | PolyFlag::Specular2, 0, 0, 0},  // both
        {PolyFlag::Luminous | PolyFlag::Transparent, 0, 0, hidden},
        {0, -1, 0xFF8000, wing},  // colour #FF8000
        {PolyFlag::Luminous, -1, 0x00FF00, 0},
        {PolyFlag::Transparent, -1, 0xFF8000, 0},  // untextured: nothing to leave out
    };
    for (const Case& k : polys) {
        const int32_t i = AddPoly(m, {a, b, c}, k.flags, k.texture, k.surface);
        m.polys[i].colour = k.colour;
    }
    const Written w = Build(*doc, "/tmp/mat/ship.gltf");

    std::vector<std::string> names;
    for (const Json& mat : w.doc["materials"]) names.push_back(mat["name"]);
    // Eight polys make six materials, numbered by the first poly that uses them and not by
    // surface: "hull.png Specular 1", used on the wing, comes before a material of the default
    // surface.
    EXPECT_EQ(names, (std::vector<std::string>{"hull.png", "hull.png Specular 1", "hull.png Specular 1 Specular 2",
                                               "hull.png Luminous Transparent", "colour #FF8000",
                                               "colour #00FF00 Luminous"}));
    const Json& mats = w.doc["materials"];
    EXPECT_EQ(mats[0]["pbrMetallicRoughness"]["roughnessFactor"], 1.0);
    // Compared as doubles, so the JSON must say 0.7 itself and not the nearest float written out
    // in full.
    EXPECT_EQ(mats[1]["pbrMetallicRoughness"]["roughnessFactor"], 0.7);
    EXPECT_EQ(mats[2]["pbrMetallicRoughness"]["roughnessFactor"], 0.3);
    EXPECT_EQ(mats[0]["pbrMetallicRoughness"]["baseColorTexture"]["index"], 0);
    EXPECT_EQ(mats[3]["emissiveTexture"]["index"], 0);
    EXPECT_EQ(mats[3]["alphaMode"], "MASK");
    EXPECT_FALSE(mats[0].contains("alphaMode"));
    const Json orange = mats[4]["pbrMetallicRoughness"]["baseColorFactor"];
    EXPECT_DOUBLE_EQ(orange[0].get<double>(), 1.0);
    // 0x80 is 128 / 255 = 0.50196, and ((0.50196 + 0.055) / 1.055) ^ 2.4 is about 0.21586.
    EXPECT_NEAR(orange[1].get<double>(), 0.2158605, 1e-6) << "sRGB 0x80 in linear light";
    EXPECT_DOUBLE_EQ(orange[2].get<double>(), 0.0);
    EXPECT_EQ(mats[5]["emissiveFactor"][1], 1.0);

    // Meshes in surface order, the empty surface left out, the hidden one kept.
    std::vector<std::string> meshes, nodes;
    for (const Json& mesh : w.doc["meshes"]) meshes.push_back(mesh["name"]);
    for (const Json& node : w.doc["nodes"]) nodes.push_back(node["name"]);
    EXPECT_EQ(meshes, (std::vector<std::string>{"default", "wing", "stowed"}));
    EXPECT_EQ(nodes, meshes);
    EXPECT_EQ(w.doc["scenes"][0]["nodes"].size(), 3u);

    // The image is a PNG beside the file, named after the file and the
    // texture; the buffer too; the JSON comes last.
    ASSERT_EQ(w.files.size(), 3u);
    EXPECT_EQ(w.files[0].path, "/tmp/mat/ship_hull.png");
    EXPECT_EQ(w.files[1].path, "/tmp/mat/ship.bin");
    EXPECT_EQ(w.files[2].path, "/tmp/mat/ship.gltf");
    // A bare name, relative to the .gltf, lets the files move together to another folder.
    EXPECT_EQ(w.doc["images"][0]["uri"], "ship_hull.png");
    EXPECT_EQ(w.doc["buffers"][0]["uri"], "ship.bin");
    // A PNG's first byte is 0x89, so the letters start at byte 1.
    EXPECT_EQ(std::string(w.files[0].bytes.begin() + 1, w.files[0].bytes.begin() + 4), "PNG");
}

TEST(GltfWriteTest, TexcoordsAreTheCornersUAndV) {
    HeadlessMessages quiet;
    auto doc = NewDoc();
    Model& m = doc->model;
    m.AddTexture("skin.pcx");
    const uint8_t px[16] = {};
    m.textures[0].image.SetIndexed(4, 4, px);
    const int32_t a = AddVertex(m, 0, 0, 0), b = AddVertex(m, 1, 0, 0), c = AddVertex(m, 0, 1, 0);
    const int32_t p = AddPoly(m, {a, b, c}, 0, 0);
    // Values outside 0 to 1 show that nothing is wrapped or clamped, and 0.125 would come back as
    // 0.875 if v were flipped.
    const float us[3] = {0.0f, 1.5f, -0.25f}, vs[3] = {0.125f, 2.0f, 1.0f};
    for (int k = 0; k < 3; ++k) m.polys[p].u[k] = us[k], m.polys[p].v[k] = vs[k];
    const Written w = Build(*doc, "/tmp/uv.glb");
    const Json& prim = w.doc["meshes"][0]["primitives"][0];
    const auto uv = w.Values<float>(prim["attributes"]["TEXCOORD_0"].get<int>());
    const auto indices = w.Values<uint32_t>(prim["indices"].get<int>());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(uv[2 * indices[k]], us[k]);
        EXPECT_EQ(uv[2 * indices[k] + 1], vs[k]);
    }
    // One file: the image lives in the binary chunk.
    ASSERT_EQ(w.files.size(), 1u);
    const std::string& glb = w.files[0].bytes;
    EXPECT_EQ(U32At(glb, 0), 0x46546C67u);
    EXPECT_EQ(U32At(glb, 8), glb.size());
    // GLB chunks start on 4-byte boundaries, so the JSON is padded, with spaces that the parser
    // skips.
    EXPECT_EQ(U32At(glb, 12) % 4, 0u);
    EXPECT_EQ(w.doc["images"][0]["mimeType"], "image/png");
    // In a GLB, a first buffer without a uri means the binary chunk.
    EXPECT_FALSE(w.doc["buffers"][0].contains("uri"));
    EXPECT_EQ(w.doc["buffers"][0]["byteLength"].get<size_t>(), w.bin.size());
}

TEST(GltfWriteTest, AnEmptyModelIsAValidEmptyScene) {
    HeadlessMessages quiet;
    auto doc = NewDoc();
    const Written w = Build(*doc, "/tmp/empty.gltf");
    ASSERT_EQ(w.files.size(), 1u) << "no buffer, so no .bin";
    EXPECT_EQ(w.doc["asset"]["version"], "2.0");
    EXPECT_EQ(w.doc["scene"], 0);
    // glTF does not allow empty arrays at the top level, so the keys have to be absent rather than
    // hold [].
    EXPECT_FALSE(w.doc.contains("meshes"));
    EXPECT_FALSE(w.doc.contains("buffers"));
}
