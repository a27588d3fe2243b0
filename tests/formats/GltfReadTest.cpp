// The glTF reader: our own files back, damaged files refused, and files
// other tools write.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "hostile/HostileCorpus.h"
#include "image/Color.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// A textured cube, half flat, half smooth, with a 4 x 2 image.
std::unique_ptr<QuarnDoc> TexturedCube() {
    auto doc = NewDoc();
    Model& m = doc->model;
    BuildCube(m, 64);
    m.AddTexture("skin.png");
    const uint8_t px[8] = {16, 249, 3, 100, 200, 7, 0, 255};
    m.textures[0].image.SetIndexed(4, 2, px);
    for (int32_t i = 0; i < m.polyCount; ++i) {
        m.polys[i].texture = 0;
        m.polys[i].flags = i % 2 ? PolyFlag::FlatShaded : 0;
    }
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
    return doc;
}

}  // namespace

TEST(GltfReadTest, OurOwnFilesComeBackAsTheirPolysWithTexcoordsShadingAndTextures) {
    HeadlessMessages quiet;
    TempDir dir;
    const auto source = TexturedCube();
    const Model& m = source->model;
    for (const char* name : {"cube.gltf", "cube.glb"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Shown(WriteGltfFile(source->model, SurfaceList(*source), dir / name, AskUser)), 1);
        auto doc = NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(dir / name), OpenOutcome::Opened);
        const Model& back = doc->model;
        // The six quads, not the twelve triangles of their fans, on the
        // same vertices (a flat corner was written once per poly), in the
        // editor's frame again.
        ASSERT_EQ(back.polyCount, 6);
        ASSERT_EQ(back.VertexCount(), m.VertexCount());
        EXPECT_FALSE(doc->IsModified());
        for (int32_t v = 0; v < m.VertexCount(); ++v) EXPECT_EQ(back.verts.location[v], m.verts.location[v]) << v;
        for (int32_t i = 0; i < back.polyCount; ++i) {
            const Poly& p = back.polys[i];
            const Poly& from = m.polys[i];
            ASSERT_EQ(p.count, 4);
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(p.verts[c], from.verts[c]) << i;
                EXPECT_EQ(p.u[c], from.u[c]);
                EXPECT_EQ(p.v[c], from.v[c]);
            }
            EXPECT_EQ(p.flags, from.flags) << i;
            EXPECT_EQ(p.texture, 0);
        }
        // The image comes back in the colours it went out in, from the PNG
        // beside the .gltf or from inside the .glb, as near as the palette's
        // inverse table (cells of 8 levels) gives them.
        ASSERT_EQ(back.textureCount, 1);
        const Bitmap* image = back.TextureImage(0);
        ASSERT_NE(image, nullptr) << back.textures[0].name;
        ASSERT_EQ(image->count, 8);
        for (int i = 0; i < 8; ++i) {
            const PaletteEntry& a = StandardPalette[m.textures[0].image.indexed[i]];
            const PaletteEntry& b = StandardPalette[image->indexed[i]];
            EXPECT_LE(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue), 24) << i;
        }
    }
}

TEST(GltfReadTest, DamagedFilesAreRefusedAndLeaveTheDocumentAsItWas) {
    TempDir dir;
    const auto source = TexturedCube();
    {
        HeadlessMessages quiet;
        ASSERT_EQ(Shown(WriteGltfFile(source->model, SurfaceList(*source), dir / "whole.glb", AskUser)), 1);
    }
    const std::string whole = ReadText(dir / "whole.glb");
    auto doc = NewDoc();
    BuildCube(doc->model, 8);
    const std::string cut = dir / "cut.glb";
    int refused = 0;
    // Every length of the header and JSON, then every 97th byte further on.
    for (size_t n = 0; n < whole.size(); n += n < 2048 ? 1 : 97) {
        WriteText(cut, whole.substr(0, n));
        HeadlessMessages boxes;
        if (doc->OnOpenDocument(cut) == OpenOutcome::Opened) {
            BuildCube(doc->model, 8);
            continue;
        }
        ++refused;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << n;
        EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not load file");
        EXPECT_EQ(doc->model.polyCount, 6) << "the document stays as it was";
    }
    EXPECT_GT(refused, 2000);

    // A buffer outside the file's folder is never read.
    HeadlessMessages boxes;
    ASSERT_EQ(Shown(WriteGltfFile(source->model, SurfaceList(*source), dir / "cube.gltf", AskUser)), 1);
    std::string json = ReadText(dir / "cube.gltf");
    const size_t at = json.find("\"cube.bin\"");
    ASSERT_NE(at, std::string::npos);
    json.replace(at, 10, "\"../cube.bin\"");
    WriteText(dir / "escape.gltf", json);
    EXPECT_NE(doc->OnOpenDocument(dir / "escape.gltf"), OpenOutcome::Opened);
    EXPECT_EQ(boxes.Boxes().back().text, "Open Failed:  could not load file");
}

// A picture's buffer view is checked against its buffer (68 bytes, the last
// 8 the picture) before the parser hands it on: one that ends at the end
// opens, one a byte or a gigabyte past it is refused and changes nothing.
TEST(GltfReadTest, APictureViewPastItsBufferIsRefused) {
    TempDir dir;
    struct Case {
        uint64_t offset, length;
        bool opens;
    };
    const Case cases[] = {{60, 8, true},           {61, 8, false},          {60, 9, false},
                          {uint64_t{1} << 30, 8, false}, {60, uint64_t{1} << 30, false},
                          {uint64_t{1} << 62, 8, false}, {60, ~uint64_t{0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " + " + std::to_string(c.length));
        const hostile::Corpus corpus = hostile::GlbImageViewOutside(c.offset, c.length);
        const std::string path = dir / "view.glb";
        const std::vector<uint8_t>& bytes = corpus.files[0].bytes;
        WriteText(path, std::string(bytes.begin(), bytes.end()));
        auto doc = NewDoc();
        BuildCube(doc->model, 8);
        HeadlessMessages boxes;
        if (c.opens) {
            ASSERT_EQ(doc->OnOpenDocument(path), OpenOutcome::Opened);
            EXPECT_EQ(doc->model.polyCount, 1);
            continue;
        }
        ASSERT_EQ(doc->OnOpenDocument(path), OpenOutcome::Refused);
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not load file");
        EXPECT_EQ(doc->model.polyCount, 6) << "the document stays as it was";
    }
}

TEST(GltfReadTest, NodeTransformsStripsAndFans) {
    HeadlessMessages quiet;
    TempDir dir;
    // Four corners of a unit square in glTF's x-z plane, as floats in a
    // data URI: (0,0,0) (1,0,0) (0,0,1) (1,0,1).
    const float corners[12] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1};
    std::string raw(reinterpret_cast<const char*>(corners), sizeof corners);
    static const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < raw.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(raw[i]) << 16;
        if (i + 1 < raw.size()) v |= static_cast<uint8_t>(raw[i + 1]) << 8;
        if (i + 2 < raw.size()) v |= static_cast<uint8_t>(raw[i + 2]);
        b64 += kBase64[v >> 18 & 63];
        b64 += kBase64[v >> 12 & 63];
        b64 += i + 1 < raw.size() ? kBase64[v >> 6 & 63] : '=';
        b64 += i + 2 < raw.size() ? kBase64[v & 63] : '=';
    }
    const std::string json = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"translation": [10, 0, 0], "children": [1]}, {"scale": [2, 2, 2], "mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 5}, {"attributes": {"POSITION": 0}, "mode": 6},
                                 {"attributes": {"POSITION": 0}, "mode": 1}]}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"}],
      "bufferViews": [{"buffer": 0, "byteLength": 48}],
      "buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,)" +
                             b64 + R"("}]})";
    WriteText(dir / "strip.gltf", json);
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir / "strip.gltf"), OpenOutcome::Opened);
    const Model& m = doc->model;
    ASSERT_EQ(m.polyCount, 4) << "two from the strip, two from the fan, none from the lines";
    // Corner 3 is glTF (1, 0, 1): scaled by 2 and moved by 10 in x, it is
    // (12, 0, 2), the editor's (-12, 2, 0) -- glTF's front (+z) is the
    // model's (+y) -- before the small model is blown up; the ratios and
    // signs survive the scaling.
    const Point& c3 = m.verts.location[3];
    const Point& c1 = m.verts.location[1];
    EXPECT_FLOAT_EQ(c3.x / c1.x, 12.0f / 12.0f);
    EXPECT_FLOAT_EQ(c3.y / c3.x, 2.0f / -12.0f);
    EXPECT_LT(c3.x, 0.0f);
    EXPECT_GT(c3.y, 0.0f);
    EXPECT_FLOAT_EQ(c3.z, 0.0f);
    // The strip's second triangle turns its first two corners, so both
    // face one way; the fan keeps its corners in order: (0, 1, 2), (0, 2, 3)
    // of its own four vertices, which follow the strip's.
    EXPECT_NEAR(m.polys[1].plane.n.z * m.polys[0].plane.n.z, 1.0, 1e-5);
    EXPECT_EQ(m.polys[1].verts[0], 2);
    EXPECT_EQ(m.polys[1].verts[1], 1);
    EXPECT_EQ(m.polys[3].verts[0], 4);
    EXPECT_EQ(m.polys[3].verts[1], 6);
    EXPECT_EQ(m.polys[3].verts[2], 7);
}

TEST(GltfReadTest, AModelWrittenAsGltfOpensAsTheSamePolysFlagsColoursAndSurfaces) {
    HeadlessMessages quiet;
    TempDir dir;
    auto source = NewDoc();
    Model& m = source->model;
    const uint32_t wing = source->AddSurface("wing");
    source->AddSurface("empty");
    source->surfaces.back()->SetProps(SurfaceProp::Hidden);
    BuildCube(m, 32);
    BuildCube(m, 16, wing);
    // Polys of 5 to 8 corners around a ring, flags and colours of every kind.
    for (int n = 5; n <= kMaxPolyVerts; ++n) {
        Poly& p = m.polys[AddPoly(m, {}, 0, -1, wing)];
        for (int k = 0; k < n; ++k) {
            const double a = 6.2831853 * k / n;
            p.verts[k] = AddVertex(m, static_cast<float>(60 + 10 * std::cos(a)), static_cast<float>(10 * std::sin(a)),
                                   static_cast<float>(n));
        }
        p.count = n;
    }
    const uint32_t flags[] = {PolyFlag::FlatShaded, PolyFlag::Specular1, PolyFlag::Specular2 | PolyFlag::Luminous,
                              PolyFlag::FlatShaded | PolyFlag::Specular1 | PolyFlag::Specular2, 0};
    for (int32_t i = 0; i < m.polyCount; ++i) {
        m.polys[i].flags = flags[i % 5];
        m.polys[i].colour = 0x102030u * static_cast<uint32_t>(i % 7);
    }
    RecomputeAndAsk(m);
    for (const char* name : {"whole.gltf", "whole.glb"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Shown(WriteGltfFile(m, SurfaceList(*source), dir / name, AskUser)), 1);
        auto doc = NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(dir / name), OpenOutcome::Opened);
        const Model& back = doc->model;
        ASSERT_EQ(back.VertexCount(), m.VertexCount());
        ASSERT_EQ(back.polyCount, m.polyCount);
        for (int32_t v = 0; v < m.VertexCount(); ++v) EXPECT_EQ(back.verts.location[v], m.verts.location[v]) << v;
        // The writer groups the polys by surface and material, so they come
        // back in that order: each is matched by its corners.
        std::multiset<std::vector<int64_t>> want, got;
        auto record = [](const Poly& p) {
            std::vector<int64_t> r{p.count, p.flags, p.colour, p.surface};
            r.insert(r.end(), p.verts, p.verts + p.count);
            return r;
        };
        for (int32_t i = 0; i < m.polyCount; ++i) want.insert(record(m.polys[i]));
        for (int32_t i = 0; i < back.polyCount; ++i) got.insert(record(back.polys[i]));
        EXPECT_EQ(got, want);
        ASSERT_EQ(doc->surfaces.size(), source->surfaces.size());
        for (size_t s = 0; s < doc->surfaces.size(); ++s) {
            EXPECT_STREQ(doc->surfaces[s]->name, source->surfaces[s]->name);
            EXPECT_EQ(doc->surfaces[s]->id, source->surfaces[s]->id);
            EXPECT_EQ(doc->surfaces[s]->props, source->surfaces[s]->props);
        }
    }
}

TEST(GltfReadTest, PolyListsThatDoNotDescribeTheTrianglesOpenAsTriangles) {
    HeadlessMessages quiet;
    TempDir dir;
    const auto source = TexturedCube();
    ASSERT_EQ(Shown(WriteGltfFile(source->model, SurfaceList(*source), dir / "cube.gltf", AskUser)), 1);
    const std::string written = ReadText(dir / "cube.gltf");
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a corner count that the fans do not make", "\"corners\":[4,", "\"corners\":[5,"},
        {"a count past the corners a poly holds", "\"corners\":[4,", "\"corners\":[9,"},
        {"lists of different lengths", "\"flags\":[", "\"flags\":[0,"},
        {"no vertex numbers", "\"_QUARN_VERTEX\"", "\"_OTHER\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = written;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, c.from.size(), c.to);
        WriteText(dir / "cube.gltf", text);
        auto doc = NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(dir / "cube.gltf"), OpenOutcome::Opened);
        EXPECT_EQ(doc->model.polyCount, 12);
        for (int32_t i = 0; i < doc->model.polyCount; ++i) EXPECT_EQ(doc->model.polys[i].count, 3);
    }
}
