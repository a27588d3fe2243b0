#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/ReadModelFile.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// Five vertices far enough from the origin that no scaling applies, in a
// slightly bent fan so that no three are collinear.
const char* kFiveVerts =
    "v 0 0 0\n"
    "v 20 0 0\n"
    "v 20 0 20\n"
    "v 10 1 30\n"
    "v 0 2 20\n";

// The same five, in a file the classic writer wrote.
const std::string kClassicFiveVerts = std::string("# Wavefront OBJ exported by Quarn 1.6\n") + kFiveVerts;
const std::string kClassicSquare = "# Wavefront OBJ exported by Quarn 1.6\nv 0 0 0\nv 20 0 0\nv 0 0 20\nv 20 0 20\n";

std::vector<int32_t> Corners(const Poly& p) { return std::vector<int32_t>(p.verts, p.verts + p.count); }

int Import(QuarnDoc& doc, const TempDir& dir, const std::string& text, const std::string& name = "m.obj") {
    WriteText(dir / name, text);
    return doc.ApplyRead(ReadModelFile(dir / name));
}

}  // namespace

TEST(ObjImportTest, FaceLinesBecomePolys) {
    const struct {
        const char* verts;
        const char* face;
        std::vector<std::vector<int32_t>> polys;
        bool flat;
    } cases[] = {
        // Three and four corners come in their order; five or more as a
        // flat fan around the first.
        {kFiveVerts, "f 1 2 3 4 5", {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, true},
        {kFiveVerts, "f 1 2 3 4 5 # a comment ends the corners", {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, true},
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\nv 20 0 20\n", "f 1/1 2/2 4/3 3/4", {{0, 1, 3, 2}}, true},
        // The classic writer's files are a mirror, so their corners come in
        // reversed and their fans turned.
        {kClassicFiveVerts.c_str(), "f 1 2 3 4 5", {{2, 1, 0}, {3, 2, 0}, {4, 3, 0}}, true},
        {kClassicSquare.c_str(), "f 1/1 2/2 4/3 3/4", {{2, 3, 1, 0}}, true},
        // Negative numbers count back from the last one seen.
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\n", "f -3 -2 -1", {{0, 1, 2}}, true},
        // The same normal on every corner, or none, is flat shading.
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\n", "f 1//1 2//2 3//3", {{0, 1, 2}}, false},
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\n", "f 1//4 2//4 3//4", {{0, 1, 2}}, true},
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\nvn 0 1 0\n", "f 1//-1 2//-1 3//1", {{0, 1, 2}}, true},
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\n", "f 1 2 3", {{0, 1, 2}}, true},
        // A normal number that counts back past the first is not flat.
        {"v 0 0 0\nv 20 0 0\nv 0 0 20\n", "f 1//-5 2//-5 3//-5", {{0, 1, 2}}, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        ASSERT_EQ(Import(*doc, dir, std::string(c.verts) + c.face + "\n"), 1) << c.face;
        const Model& m = doc->model;
        ASSERT_EQ(m.polyCount, static_cast<int32_t>(c.polys.size())) << c.face;
        for (int32_t i = 0; i < m.polyCount; ++i) {
            EXPECT_EQ(Corners(m.polys[i]), c.polys[i]) << c.face;
            EXPECT_EQ(m.polys[i].flags, c.flat ? PolyFlag::FlatShaded : 0u) << c.face;
            EXPECT_EQ(m.polys[i].colour, 0x999999u);
            EXPECT_EQ(m.polys[i].texture, -1);
        }
        EXPECT_TRUE(boxes.Boxes().empty()) << c.face;
    }
}

TEST(ObjImportTest, ASuccessfulImportIsAFreshUnmodifiedDocument) {
    TempDir dir;
    auto doc = NewDoc();
    doc->SetModifiedFlag(true);
    doc->PushUndo("Cube");
    ASSERT_EQ(Import(*doc, dir, std::string(kFiveVerts) + "f 1 2 3 4 5\n"), 1);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(doc->surfaces.size(), 1u);
    EXPECT_STREQ(doc->surfaces[0]->name, "default");
    EXPECT_EQ(doc->surfaces[0]->id, 0u);
    EXPECT_EQ(doc->history.snapshots.size(), 1u);
    EXPECT_EQ(doc->UndoPosition(), 0);
}

TEST(ObjImportTest, LocationsTurnIntoTheModelsFrameAndTextureCoordinatesFlipV) {
    // The file's (x, y, z) is the model's (-x, z, y), or (x, z, y) with the
    // corners reversed in a classic file.
    for (const bool classic : {false, true}) {
        TempDir dir;
        auto doc = NewDoc();
        const std::string text =
            std::string(classic ? "# Wavefront OBJ exported by Quarn 1.6\r\n" : "") +
            "v 20 1 2\nv 0 30 0\nv 0 0 40\n"
            "vt 0.25 0.75\nvt 0.5 0\n"
            "f 1/1 2/2 3\n"       // the third corner has no texture coordinate
            "f 1/-2 2/-1 3/9\n";  // one that the file does not have
        ASSERT_EQ(Import(*doc, dir, text), 1);
        const Model& m = doc->model;
        EXPECT_EQ(m.verts.location[0], classic ? Point(20, 2, 1) : Point(-20, 2, 1));
        EXPECT_EQ(m.verts.location[2], Point(0, 40, 0));
        for (int i = 0; i < 2; ++i) {
            const Poly& p = m.polys[i];
            const int first = classic ? 2 : 0, last = 2 - first;
            EXPECT_EQ(p.u[last], 0.0f);
            EXPECT_EQ(p.v[last], 0.0f);
            EXPECT_EQ(p.u[1], 0.5f);
            EXPECT_EQ(p.v[1], 1.0f);
            EXPECT_EQ(p.u[first], 0.25f);
            EXPECT_EQ(p.v[first], 0.25f);
        }
    }
}

TEST(ObjImportTest, SmallModelsAreScaledUpToRadius256) {
    const struct {
        const char* verts;
        Point expected;
    } cases[] = {
        {"v 4 0 0\nv 0 1 0\nv 0 0 1\n", Point(-256, 0, 0)},   // radius 4: times 64
        {"v 20 0 0\nv 0 1 0\nv 0 0 1\n", Point(-20, 0, 0)},  // radius 20: as it is
        {"v 16 0 0\nv 0 1 0\nv 0 0 1\n", Point(-16, 0, 0)},  // radius 16 is not small
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto doc = NewDoc();
        ASSERT_EQ(Import(*doc, dir, std::string(c.verts) + "f 1 2 3\n"), 1);
        EXPECT_EQ(doc->model.verts.location[0], c.expected) << c.verts;
    }
}

TEST(ObjImportTest, MaterialsGiveTexturesOnceAndSpecularFlags) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    WriteText(dir / "m.mtl",
              "# before any material: ignored\nKs 1 1 1\n"
              "newmtl hull\nKa 0.2 0.2 0.2\nmap_Kd hull.pcx\n\n"
              "newmtl hull-buff\nKs 0.25 0.25 0.25\nmap_Kd ./hull.pcx  \n"
              "newmtl hull-brushed\nKs 0.5 0.5 0.5\nmap_Kd hull.pcx\n"
              "newmtl hull-shiny\nKs 0.8 0.8 0.8\nmap_Kd hull.pcx\n"
              "newmtl deck\r\nmap_Kd deck.pcx\r\n"
              "newmtl bare\nKs 0.3 0.3 0.3\n");
    const std::string obj = std::string("mtllib   m.mtl  \n") + kFiveVerts +
                            "usemtl hull\nf 1 2 3\n"
                            "usemtl hull-buff\nf 1 3 4\n"
                            "usemtl hull-brushed\nf 1 4 5\n"
                            "usemtl hull-shiny\nf 1 2 3\n"
                            "usemtl hull\nf 1 3 4\n"
                            "usemtl deck\nf 1 4 5\n"
                            "usemtl bare\nf 1 2 3\n"
                            "usemtl nothing-by-this-name\nf 1 3 4\n";
    ASSERT_EQ(Import(*doc, dir, obj), 1);
    const Model& m = doc->model;
    // Each material adds its texture once, in the order of first use; the
    // texture file is named as the library writes it, without "./".
    ASSERT_EQ(m.textureCount, 5);
    EXPECT_STREQ(m.textures[0].name, "hull.pcx");
    EXPECT_STREQ(m.textures[1].name, "hull.pcx");
    EXPECT_STREQ(m.textures[4].name, "deck.pcx");
    const int32_t textures[] = {0, 1, 2, 3, 0, 4, -1, -1};
    const uint32_t flags[] = {0, 0x40, 0x80, 0xC0, 0, 0, 0x40, 0};
    ASSERT_EQ(m.polyCount, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m.polys[i].texture, textures[i]) << i;
        EXPECT_EQ(m.polys[i].flags, flags[i] | PolyFlag::FlatShaded) << i;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(ObjImportTest, TheFacePassEndsWhenTheCountedFacesAreMade) {
    const struct {
        const char* what;
        const char* lines;  // before the library and the three vertices
        std::vector<std::vector<int32_t>> polys;
        int32_t textures;
    } cases[] = {
        // Only "f" and a blank is counted, but every line starting with 'f'
        // is a face: the one without the blank is made and fills the count.
        {"uncounted face first", "f3 2 1\nf 1 2 3\n", {{2, 1, 0}}, 0},
        // No counted face: not a line is read, not even a material.
        {"no faces", "usemtl hull\nf1 2 3\n", {}, 0},
        // A material named after the last face is never used.
        {"material after the faces", "f 1 2 3\nusemtl hull\n", {{0, 1, 2}}, 0},
        {"material before the faces", "usemtl hull\nf 1 2 3\n", {{0, 1, 2}}, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        WriteText(dir / "m.mtl", "newmtl hull\nmap_Kd hull.pcx\n");
        const std::string obj = std::string(c.lines) + "mtllib m.mtl\nv 0 0 0\nv 20 0 0\nv 0 0 20\n";
        ASSERT_EQ(Import(*doc, dir, obj), 1) << c.what;
        const Model& m = doc->model;
        ASSERT_EQ(m.polyCount, static_cast<int32_t>(c.polys.size())) << c.what;
        for (int32_t i = 0; i < m.polyCount; ++i) EXPECT_EQ(Corners(m.polys[i]), c.polys[i]) << c.what;
        EXPECT_EQ(m.textureCount, c.textures) << c.what;
    }
}

TEST(ObjImportTest, AMissingLibraryIsReportedAndTheImportGoesOn) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    ASSERT_EQ(Import(*doc, dir, std::string("mtllib gone.mtl\n") + kFiveVerts + "usemtl hull\nf 1 2 3 4 5\n"), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not open file");
    EXPECT_EQ(doc->model.polyCount, 3);
    EXPECT_EQ(doc->model.textureCount, 0);
}

TEST(ObjImportTest, OnlyStatementsNameLibrariesAndEachIsReadOnce) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    // Read twice, the missing library would be reported twice; read from the
    // comment or the group name, "other.mtl" would be reported as well.
    const std::string obj = std::string("mtllib gone.mtl\nmtllib gone.mtl\n# mtllib other.mtl\ng use_mtllib other.mtl\n") +
                            kFiveVerts + "mtllib gone.mtl\nf 1 2 3 4 5\n";
    ASSERT_EQ(Import(*doc, dir, obj), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not open file");
}

TEST(ObjImportTest, FilesTheModelCannotHoldAreRefusedBeforeAnythingIsStored) {
    auto repeat = [](const std::string& line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line;
        return s;
    };
    std::string fan32 = "f";
    for (int i = 1; i <= 32; ++i) fan32 += " " + std::to_string(i);
    std::string ring;
    for (int i = 0; i < 32; ++i)
        ring += "v " + std::to_string(20 * std::cos(i * 0.19)) + " 0 " + std::to_string(20 * std::sin(i * 0.19)) + "\n";
    const std::string lib = "mtllib m.mtl\nusemtl hull\n";
    const std::string tooLarge = "Open Failed:  model was too large";
    const std::string noVertex = "Open Failed:  a face names a vertex the file does not have";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {lib + repeat("v 1 2 3\n", 65537) + "f 1 2 3\n", tooLarge},
        {lib + kFiveVerts + repeat("f 1 2 3\n", 16385), tooLarge},
        {lib + kFiveVerts + repeat("vt 0 0\n", 65537) + "f 1 2 3\n", tooLarge},
        // 547 lines of 30 triangles each pass the line count but not the poly table.
        {lib + ring + repeat(fan32 + "\n", 547), tooLarge},
        {lib + kFiveVerts + "f 1 2 3\nf 1 2 6\n", noVertex},
        {lib + kFiveVerts + "f 1 2 0\n", noVertex},
        {lib + kFiveVerts + "f -6 1 2\n", noVertex},
        {lib + "v 0 0 0\nv 1 0 0\nf -1 -2 -3\nv 0 0 1\n", noVertex},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteText(dir / "m.mtl", "newmtl hull\nmap_Kd hull.pcx\n");
        HeadlessMessages boxes;
        auto doc = NewDoc();
        EXPECT_EQ(Import(*doc, dir, c.text), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(doc->model.VertexCount(), 0);
        EXPECT_EQ(doc->model.polyCount, 0);
        EXPECT_EQ(doc->model.textureCount, 0);  // the material's texture was never added
    }
}

TEST(ObjImportTest, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas) {
    HeadlessMessages boxes;
    auto doc = NewDoc();
    BuildCube(doc->model, 20);
    EXPECT_EQ(doc->ApplyRead(ReadModelFile("/nonexistent/ship.obj")), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not open file");
    EXPECT_EQ(doc->model.polyCount, 6);
    EXPECT_EQ(doc->surfaces.size(), 1u);
}

TEST(ObjImportTest, ExportThenImportGivesTheModelBack) {
    // In either frame the writer writes, the reader finds the same model.
    for (const bool classic : {false, true}) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        doc->classicObj = classic;
        Model& m = doc->model;
        BuildCube(m, 20);
        m.AddTexture("hull.pcx");
        m.AddTexture("deck.pcx");
        const int32_t apex = AddVertex(m, 0, 0, 50.5f);
        const int32_t c = AddVertex(m, 10, 10, 30);
        const int32_t d = AddVertex(m, -10, 10, 30);
        // A pentagon over the top, which comes back as a fan of three.
        const int32_t e = AddVertex(m, -12, -3, 30);
        const int32_t f = AddVertex(m, 0, -10, 30);
        const int32_t g = AddVertex(m, 12, -3, 30);
        AddPoly(m, {apex, c, d}, PolyFlag::Specular1, 0);
        AddPoly(m, {e, f, g, c, d}, 0, 1);
        m.polys[0].flags = PolyFlag::FlatShaded | PolyFlag::Specular2;
        m.polys[0].texture = 1;
        m.polys[1].flags = PolyFlag::Specular1 | PolyFlag::Specular2;
        m.polys[1].texture = 0;
        m.polys[2].flags = PolyFlag::Luminous;  // not read back
        RecomputeAndAsk(m);
        ASSERT_TRUE(boxes.Boxes().empty());

        auto back = NewDoc();
        ASSERT_EQ(doc->OnSaveDocument(dir / "ship.obj"), 1);
        ASSERT_EQ(back->OnOpenDocument(dir / "ship.obj"), OpenOutcome::Opened);
        const Model& r = back->model;
        ASSERT_EQ(r.VertexCount(), m.VertexCount());
        for (int32_t v = 0; v < m.VertexCount(); ++v) {
            EXPECT_NEAR(r.verts.location[v].x, m.verts.location[v].x, 1e-5);
            EXPECT_NEAR(r.verts.location[v].y, m.verts.location[v].y, 1e-5);
            EXPECT_NEAR(r.verts.location[v].z, m.verts.location[v].z, 1e-5);
        }
        ASSERT_EQ(r.polyCount, m.polyCount - 1 + 3);
        for (int32_t i = 0; i < m.polyCount - 1; ++i) {
            const Poly& a = m.polys[i];
            const Poly& b = r.polys[i];
            EXPECT_EQ(Corners(b), Corners(a)) << i;
            for (int k = 0; k < a.count; ++k) {
                EXPECT_NEAR(b.u[k], a.u[k], 1e-3) << i;
                EXPECT_NEAR(b.v[k], a.v[k], 1e-3) << i;
            }
            const uint32_t kept = PolyFlag::FlatShaded | PolyFlag::Specular1 | PolyFlag::Specular2;
            EXPECT_EQ(b.flags, a.flags & kept) << i;
            // Slots come back in the order of first use, under the same names.
            if (a.texture < 0)
                EXPECT_EQ(b.texture, -1) << i;
            else
                EXPECT_STREQ(r.textures[b.texture].name, m.textures[a.texture].name) << i;
        }
        // The pentagon comes back as a fan, flat, on its texture: around e
        // in the standard frame; in the classic one it went out as d, c, g, f,
        // e, so around d.
        const int32_t standardFan[3][3] = {{e, f, g}, {e, g, c}, {e, c, d}};
        const int32_t classicFan[3][3] = {{g, c, d}, {f, g, d}, {e, f, d}};
        for (int t = 0; t < 3; ++t) {
            const Poly& p = r.polys[m.polyCount - 1 + t];
            const int32_t* fan = classic ? classicFan[t] : standardFan[t];
            EXPECT_EQ(Corners(p), std::vector<int32_t>(fan, fan + 3)) << t;
            EXPECT_EQ(p.flags, PolyFlag::FlatShaded);
            EXPECT_STREQ(r.textures[p.texture].name, "deck.pcx");
        }
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}
