// OBJ and MTL files as other tools write them: any face size, tabs, line
// continuations, texture map options and paths, and files that are not OBJ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "document/ReadModelFile.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "image/Color.h"
#include "image/PcxFile.h"
#include "image/PngEncode.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

std::vector<int32_t> Corners(const Poly& p) { return std::vector<int32_t>(p.verts, p.verts + p.count); }

// An 8-bit PCX of w x h pixels, so a test can tell by its width which file
// a slot read.
void WritePcx(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 7);
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(w, h, px.data(), StandardPalette), PcxFile::kOk);
    ASSERT_EQ(pcx.Save(path.c_str()), PcxFile::kOk);
}

void WritePng(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 7);
    Bitmap image;
    image.SetIndexed(w, h, px.data());
    WriteBytes(path, EncodeIndexedPng(image, StandardPalette, false));
}

int TextureWidth(const Model& m, int32_t slot) {
    const Bitmap* image = m.TextureImage(slot);
    return image ? image->width : 0;
}

std::string WithCrlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A ring of n vertices of radius 20 in the file's x-z plane.
std::string Ring(int n, float y = 0) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        s += "v " + std::to_string(20 * std::cos(a)) + " " + std::to_string(y) + " " +
             std::to_string(20 * std::sin(a)) + "\n";
    }
    return s;
}

std::string Face(int first, int n, const char* suffix = "") {
    std::string s = "f";
    for (int i = 0; i < n; ++i) s += " " + std::to_string(first + i) + suffix;
    return s + "\n";
}

}  // namespace

// The layout and statements of Blender 3.4's exporter: header comments,
// mtllib, o and s lines, vt/vn, v/vt/vn corners, an n-gon of 40, texture
// maps by absolute and relative paths and with options, CRLF, and tabs.
TEST(ObjOtherToolsTest, ABlenderStyleExportOpensWithEveryFaceAndTexture) {
    TempDir dir;
    std::filesystem::create_directories(dir / "scene");
    std::filesystem::create_directories(dir / "tex");
    std::filesystem::create_directories(dir / "shared");
    WritePng(dir / "tex/wood.png", 4, 4);
    WritePcx(dir / "shared/metal.pcx", 2, 1);
    WritePcx(dir / "scene/panel.pcx", 8, 2);
    WriteText(dir / "scene/scene.mtl",
              WithCrlf("# Blender 3.4.1 MTL File: 'scene.blend'\n# www.blender.org\n\n"
                       "newmtl Metal\nNs 250.000000\nKa 1.000000 1.000000 1.000000\n"
                       "Kd 0.800000 0.800000 0.800000\nKs 0.500000 0.500000 0.500000\n"
                       "Ke 0.000000 0.000000 0.000000\nNi 1.450000\nd 1.000000\nillum 2\n"
                       "map_Kd " + (dir / "shared/metal.pcx") + "\n\n"
                       "newmtl Panel\nNs 250.000000\nKd 0.800000 0.800000 0.800000\n"
                       "Ks\t0.000000\t0.000000\t0.000000\nillum 2\nmap_Kd -s 2 2 1 panel.pcx\n\n"
                       "newmtl Wood\n\tKd 0.8 0.8 0.8\n\tKs 0.9 0.9 0.9\nmap_Kd\t../tex/wood.png\n"));
    std::string obj =
        "# Blender 3.4.1\n# www.blender.org\nmtllib scene.mtl\no Cube\n"
        "v 1.000000 1.000000 -1.000000\nv 1.000000 -1.000000 -1.000000\n"
        "v 1.000000 1.000000 1.000000\nv 1.000000 -1.000000 1.000000\n"
        "v -1.000000 1.000000 -1.000000\nv -1.000000 -1.000000 -1.000000\n"
        "v\t-1.000000\t1.000000\t1.000000\nv\t-1.000000\t-1.000000\t1.000000\n"
        "vn -0.0000 1.0000 -0.0000\nvn -0.0000 -0.0000 1.0000\nvn -1.0000 -0.0000 -0.0000\n"
        "vn -0.0000 -1.0000 -0.0000\nvn 1.0000 -0.0000 -0.0000\nvn -0.0000 -0.0000 -1.0000\n"
        "vt 0.625000 0.500000\nvt 0.375000 0.500000\nvt 0.625000 0.750000\nvt 0.375000 0.750000\n"
        "s 0\nusemtl Metal\n"
        "f 1/1/1 5/2/1 7/4/1 3/3/1\nf 4/1/2 3/2/2 7/4/2 8/3/2\nf 8/1/3 7/2/3 5/4/3 6/3/3\n"
        "usemtl Wood\n"
        "f\t6/1/4\t2/2/4\t4/4/4\t8/3/4\nf 2/1/5 1/2/5 3/4/5 4/3/5\nf 6/1/6 5/2/6 1/4/6 2/3/6\n"
        "o Disc\n" +
        Ring(40, 3) + "vn 0.0000 1.0000 0.0000\ns 1\nusemtl Panel\n" + Face(9, 40, "/1/7");
    WriteText(dir / "scene/scene.obj", WithCrlf(obj));

    HeadlessMessages boxes;
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir / "scene/scene.obj"), OpenOutcome::Opened);
    const Model& m = doc->model;
    EXPECT_EQ(m.VertexCount(), 48);
    // Six quads, and the disc whole as a fan of 38 triangles.
    ASSERT_EQ(m.polyCount, 6 + 38);
    ASSERT_EQ(m.textureCount, 3);
    // Slots by base name, each image read from where its path leads.
    EXPECT_STREQ(m.textures[0].name, "metal.pcx");
    EXPECT_STREQ(m.textures[1].name, "wood.png");
    EXPECT_STREQ(m.textures[2].name, "panel.pcx");
    EXPECT_EQ(TextureWidth(m, 0), 2);
    EXPECT_EQ(TextureWidth(m, 1), 4);
    EXPECT_EQ(TextureWidth(m, 2), 8);
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        EXPECT_EQ(p.texture, i < 3 ? 0 : i < 6 ? 1 : 2) << i;
        const uint32_t specular = i < 3 ? PolyFlag::Specular2 : i < 6 ? 0xC0 : 0;
        EXPECT_EQ(p.flags, specular | PolyFlag::FlatShaded) << i;
    }
    // Corners in the file's order, the disc's fan around its first corner.
    EXPECT_EQ(Corners(m.polys[3]), (std::vector<int32_t>{5, 1, 3, 7}));
    EXPECT_EQ(Corners(m.polys[6]), (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(Corners(m.polys[6 + 37]), (std::vector<int32_t>{8, 46, 47}));
    EXPECT_FLOAT_EQ(m.polys[0].u[0], 0.625f);
    EXPECT_FLOAT_EQ(m.polys[0].v[0], 0.5f);
    // No unused vertices to ask about, no missing library.
    for (const auto& box : boxes.Boxes()) ADD_FAILURE() << box.text;
}

// Our own export names five materials per texture; all 64 slots of a full
// model come back on their polys, including a slot whose material name ends
// in a backslash (that "usemtl" line is never continued).
TEST(ObjOtherToolsTest, AnExportOf64TexturesComesBackWhole) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    Model& m = doc->model;
    for (int t = 0; t < kMaxTextures; ++t)
        ASSERT_EQ(m.AddTexture(t == 40 ? "win\\.pcx" : ("t" + std::to_string(t) + ".pcx").c_str()), t);
    const uint32_t finishes[] = {0, PolyFlag::Specular1, PolyFlag::Specular2, 0xC0};
    for (int i = 0; i <= kMaxTextures; ++i) {
        const float x = 30.0f * static_cast<float>(i);
        const int32_t a = AddVertex(m, x, 0, 0);
        AddVertex(m, x + 20, 0, 0);
        AddVertex(m, x, 20, 0);
        // The last poly has no texture, so the untextured materials are written too.
        AddPoly(m, {a, a + 1, a + 2}, finishes[i % 4], i < kMaxTextures ? i : -1);
    }
    RecomputeAndAsk(m);
    ASSERT_EQ(doc->OnSaveDocument(dir / "full.obj"), 1);

    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument(dir / "full.obj"), OpenOutcome::Opened);
    const Model& r = back->model;
    ASSERT_EQ(r.polyCount, kMaxTextures + 1);
    ASSERT_EQ(r.textureCount, kMaxTextures);
    for (int i = 0; i < kMaxTextures; ++i) {
        ASSERT_GE(r.polys[i].texture, 0) << i;
        EXPECT_STREQ(r.textures[r.polys[i].texture].name, m.textures[i].name) << i;
        EXPECT_EQ(r.polys[i].flags & 0xC0u, finishes[i % 4]) << i;
    }
    EXPECT_EQ(r.polys[kMaxTextures].texture, -1);
}

TEST(ObjOtherToolsTest, TextureMapsSkipOptionsAndFollowPaths) {
    TempDir dir;
    std::filesystem::create_directories(dir / "obj");
    std::filesystem::create_directories(dir / "lib");
    std::filesystem::create_directories(dir / "tex");
    // Same names in two folders, told apart by their widths.
    WritePng(dir / "lib/hull.png", 2, 2);
    WritePng(dir / "tex/hull.png", 4, 4);
    WritePcx(dir / "lib/panel.pcx", 8, 1);
    const std::string longName = "a_texture_name_longer_than_a_slot_holds.png";
    WritePng(dir / ("tex/" + longName), 16, 1);
    const struct {
        std::string map;  // the rest of the "map_Kd" line
        std::string slot;
        int width;  // of the image read, 0 for none
    } cases[] = {
        {"-s 2 2 1 panel.pcx", "panel.pcx", 0},  // a plain name: looked up as always
        {"-o 0.5 -t 1 1 -bm 1 -mm 0 1 -clamp on -blendu off -blendv on -boost 2 -texres 256 -imfchan r -cc off hull.png",
         "hull.png", 0},
        {"-clamp panel.pcx", "panel.pcx", 0},  // an option without its argument keeps the name
        {"../tex/hull.png", "hull.png", 4},
        {"./hull.png", "hull.png", 2},
        {"..\\tex\\hull.png", "hull.png", 4},
        {"-s 2 2 ../tex/hull.png  ", "hull.png", 4},
        {dir / "tex/hull.png", "hull.png", 4},
        {"C:\\Users\\artist\\hull.png", "hull.png", 2},  // another system's drive: beside the library
        {"D:/art/panel.pcx", "panel.pcx", 8},
        {"../tex/" + longName, longName.substr(0, 31), 16},
        {"tex/hull.png", "tex/hull.png", 0},  // a name starting with a letter stays as written
        {"_hull.png", "hull.png", 0},
        {"../tex/", "", 0},  // no file name: no texture
    };
    for (const auto& c : cases) {
        WriteText(dir / "lib/m.mtl", "newmtl a\nmap_Kd " + c.map + "\n");
        WriteText(dir / "obj/m.obj", "mtllib ../lib/m.mtl\nv 0 0 0\nv 20 0 0\nv 0 0 20\nusemtl a\nf 1 2 3\n");
        HeadlessMessages boxes;
        auto doc = NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(dir / "obj/m.obj"), OpenOutcome::Opened) << c.map;
        const Model& m = doc->model;
        if (c.slot.empty()) {
            EXPECT_EQ(m.textureCount, 0) << c.map;
            continue;
        }
        ASSERT_EQ(m.textureCount, 1) << c.map;
        EXPECT_EQ(m.textures[0].name, c.slot) << c.map;
        EXPECT_EQ(TextureWidth(m, 0), c.width) << c.map;
        EXPECT_EQ(m.polys[0].texture, 0) << c.map;
    }
}

TEST(ObjOtherToolsTest, TabsLeadingBlanksAndContinuedLinesReadAsStatements) {
    const char* kTriangle = "v 0 0 0\nv 20 0 0\nv 0 0 20\n";
    const struct {
        std::string what;
        std::string text;
        std::vector<std::vector<int32_t>> polys;
    } cases[] = {
        {"tabs", "v\t0\t0\t0\nv\t20 0 0\nv 0\t0\t20\nf\t1\t2\t3\n", {{0, 1, 2}}},
        {"indented", std::string("  v 0 0 0\n\tv 20 0 0\nv 0 0 20\n \tf 1 2 3\n"), {{0, 1, 2}}},
        {"continued face", std::string(kTriangle) + "f 1 \\\n2\\\n 3\n", {{0, 1, 2}}},
        {"continued vertex", "v 0 0 0\nv 20 \\\r\n0 0\nv 0 0 20\nf 1 2 3\n", {{0, 1, 2}}},
        {"continued to the end", std::string(kTriangle) + "f 1 2 3 \\", {{0, 1, 2}}},
        // A comment ending in a backslash does not swallow the face after it.
        {"comment", std::string(kTriangle) + "# from C:\\models\\\nf 1 2 3\n", {{0, 1, 2}}},
        // A continued line is one statement: the face below it is hidden in it.
        {"group continued", std::string(kTriangle) + "g parts\\\nf 1 2 3\nf 3 2 1\n", {{2, 1, 0}}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        WriteText(dir / "m.obj", c.text);
        ASSERT_EQ(doc->ApplyRead(ReadModelFile(dir / "m.obj")), 1) << c.what;
        const Model& m = doc->model;
        EXPECT_EQ(m.VertexCount(), 3) << c.what;
        ASSERT_EQ(m.polyCount, static_cast<int32_t>(c.polys.size())) << c.what;
        for (int32_t i = 0; i < m.polyCount; ++i) EXPECT_EQ(Corners(m.polys[i]), c.polys[i]) << c.what;
        EXPECT_EQ(m.verts.location[1], Point(-20, 0, 0)) << c.what;
    }
}

TEST(ObjOtherToolsTest, FacesOfAnySizeAreFansUpToTheCapacity) {
    const struct {
        int corners;
        int32_t polys;  // -1: refused as too large
    } cases[] = {
        {33, 31},
        {40, 38},
        {kMaxPolys + 2, kMaxPolys},  // exactly fills the model
        {kMaxPolys + 3, -1},
        {1000000, -1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        boxes.SetFallback(MessageAnswer::Ok);
        auto doc = NewDoc();
        BuildCube(doc->model, 20);
        const int ring = std::min(c.corners, 40);
        std::string face = "f";
        for (int i = 0; i < c.corners; ++i) face += " " + std::to_string(1 + i % ring);
        WriteText(dir / "m.obj", Ring(ring) + face + "\n");
        const int result = doc->ApplyRead(ReadModelFile(dir / "m.obj"));
        if (c.polys < 0) {
            EXPECT_EQ(result, 0) << c.corners;
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  model was too large") << c.corners;
            EXPECT_EQ(doc->model.polyCount, 0) << c.corners;
            continue;
        }
        ASSERT_EQ(result, 1) << c.corners;
        ASSERT_EQ(doc->model.polyCount, c.polys) << c.corners;
        EXPECT_EQ(doc->model.VertexCount(), ring) << c.corners;
        const Poly& last = doc->model.polys[c.polys - 1];
        EXPECT_EQ(Corners(last), (std::vector<int32_t>{0, (c.corners - 2) % ring, (c.corners - 1) % ring})) << c.corners;
        EXPECT_EQ(last.flags, PolyFlag::FlatShaded);
        if (c.corners == ring) {
            EXPECT_TRUE(boxes.Boxes().empty()) << c.corners;
        }
    }
}

TEST(ObjOtherToolsTest, FilesThatAreNotObjAreRefusedAndTheDocumentStays) {
    PcxFile pcx;
    const uint8_t px[4] = {1, 2, 3, 4};
    ASSERT_EQ(pcx.FromIndexed(2, 2, px, StandardPalette), PcxFile::kOk);
    std::vector<uint8_t> pcxBytes;
    ASSERT_EQ(pcx.Encode(pcxBytes), PcxFile::kOk);
    const std::string withNul = std::string("v 0 0 0\nv 20 0 0\nv 0 0 20\nf 1 2 3\n") + '\0' + "\n";
    const struct {
        std::string what;
        std::string bytes;
    } cases[] = {
        {"a picture renamed", std::string(pcxBytes.begin(), pcxBytes.end())},
        {"a NUL byte in OBJ text", withNul},
        {"empty", ""},
        {"comments and blank lines", "# nothing here\n\n   \n# vertex 1 2 3\n"},
        {"words that are no statements", "vertex 1 2 3\nface 1 2 3\nhello\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        BuildCube(doc->model, 20);
        doc->SetModifiedFlag(true);
        WriteText(dir / "m.obj", c.bytes);
        FileRead read = ReadModelFile(dir / "m.obj");
        EXPECT_EQ(read.outcome, ReadOutcome::Refused) << c.what;
        EXPECT_EQ(doc->ApplyRead(std::move(read)), 0) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  not a Wavefront OBJ file") << c.what;
        EXPECT_EQ(doc->model.polyCount, 6) << c.what;
        EXPECT_TRUE(doc->IsModified()) << c.what;
    }
    // One statement is enough: a file of groups alone is an empty model.
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    WriteText(dir / "m.obj", "# made by hand\n\to empty\n");
    EXPECT_EQ(doc->ApplyRead(ReadModelFile(dir / "m.obj")), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}
