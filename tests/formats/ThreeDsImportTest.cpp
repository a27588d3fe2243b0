/*
 * Checks what a 3D Studio scene turns into in the document, and what is left of the document when
 * the scene is refused. Some tests write chunk bytes to a temporary directory and open them with
 * OnOpenDocument; the others hand a scene built in memory to ReadThreeDsScene and pass the result
 * to ApplyRead, without any chunks. HeadlessMessages collects the message boxes, so a refusal is
 * judged by its exact text as well as by the model. A scene that is too large empties the model,
 * while an unreadable file leaves it as it was.
 */
#include <gtest/gtest.h>

#include "formats/ChunkReader.h"
#include "formats/Formats.h"
#include "formats/ThreeDsFiles.h"
#include "platform/MessageBox.h"

namespace {

// One mesh with a triangle per entry of `materials`, at radius `radius`.
ThreeDsScene OneMeshScene(std::vector<int32_t> materials, int materialCount, float radius = 20) {
    ThreeDsScene s;
    s.meshes.emplace_back();
    ThreeDsMesh& m = s.meshes.back();
    m.vertices = {Point(radius, 0, 0), Point(0, radius, 0), Point(0, 0, radius)};
    // The triangles share the same three vertices, so more polys add no vertices. The material
    // index goes in unchecked, even past materialCount.
    for (int32_t mat : materials) {
        ThreeDsTriangle t;
        t.index[0] = 0;
        t.index[1] = 1;
        t.index[2] = 2;
        t.material = mat;
        m.triangles.push_back(t);
    }
    for (int i = 0; i < materialCount; ++i) s.materials.push_back({"m" + std::to_string(i), ""});
    return s;
}

}  // namespace

TEST(ThreeDsImportTest, MeshesFollowEachOtherAndMaterialsBecomeSlots) {
    TempDir dir;
    HeadlessMessages boxes;
    WriteBytes(dir / "ship.3ds", TwoMeshFile());
    auto doc = NewDoc();
    // Set first, so that the IsModified check further down shows the open clearing the flag.
    doc->SetModifiedFlag(true);
    // Vertex 7 of mesh a and vertex 3 of mesh b are in no face; keep them,
    // so the numbers stay put.
    boxes.Queue(MessageAnswer::Cancel);
    ASSERT_EQ(doc->OnOpenDocument(dir / "ship.3ds"), OpenOutcome::Opened);
    const Model& m = doc->model;
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    ASSERT_EQ(m.VertexCount(), 12);
    ASSERT_EQ(m.polyCount, 4);
    // Mesh b's triangle (0, 1, 2) follows mesh a's 8 vertices.
    EXPECT_EQ(m.polys[3].verts[0], 8);
    EXPECT_EQ(m.polys[3].verts[1], 9);
    EXPECT_EQ(m.polys[3].verts[2], 10);
    EXPECT_EQ(m.verts.location[8], Point(20, 0, 0));
    EXPECT_EQ(m.polys[1].verts[1], 3);

    // hull.tga becomes hull.pcx; a material without a map gets blank.pcx.
    ASSERT_EQ(m.textureCount, 2);
    EXPECT_STREQ(m.textures[0].name, "hull.pcx");
    EXPECT_STREQ(m.textures[1].name, "blank.pcx");
    EXPECT_EQ(m.polys[0].texture, 0);
    EXPECT_EQ(m.polys[1].texture, -1);  // in no material group
    EXPECT_EQ(m.polys[3].texture, 1);

    // Smoothed corners that differ are smooth; a face in no group is flat.
    EXPECT_EQ(m.polys[0].flags, 0u);
    // Poly 0 is smooth because face 1 shares vertices 0 and 1 with it: the normals there lie
    // halfway between +z and +y, while vertex 2 keeps plain +z.
    EXPECT_EQ(m.polys[2].flags, PolyFlag::FlatShaded);
    EXPECT_EQ(m.polys[3].flags, PolyFlag::FlatShaded);
    EXPECT_EQ(m.polys[0].colour, 0x999999u);
    // Mapping v is flipped.
    EXPECT_FLOAT_EQ(m.polys[0].u[1], 0.125f);
    // Vertex 1 was written as (0.125, 0.25), so v becomes 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(m.polys[0].v[1], 0.75f);

    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(doc->surfaces.size(), 1u);
    EXPECT_EQ(doc->surfaces[0]->id, 0u);
    EXPECT_EQ(doc->history.snapshots.size(), 1u);
}

TEST(ThreeDsImportTest, MaterialIndicesThatNameNoMaterial) {
    HeadlessMessages boxes;
    const struct {
        std::vector<int32_t> materials;
        int materialCount;
        std::vector<int32_t> textures;
    } cases[] = {
        {{0, 1, 2}, 2, {0, 1, 0}},  // the material count itself falls back to slot 0
        {{-1, 1}, 2, {-1, 1}},       // no material
        {{0, 3}, 0, {-1, -1}},       // no materials at all: no slot 0 either
    };
    for (const auto& c : cases) {
        auto doc = NewDoc();
        ASSERT_EQ(doc->ApplyRead(ReadThreeDsScene(OneMeshScene(c.materials, c.materialCount))), 1);
        for (size_t i = 0; i < c.textures.size(); ++i) EXPECT_EQ(doc->model.polys[i].texture, c.textures[i]) << i;
    }
}

TEST(ThreeDsImportTest, SmallModelsAreScaledUpToRadius256) {
    // Radius 2 is multiplied by 128 to reach 256, while 16 already stays as it is. The row at 16
    // guards the edge of the scaled range: a comparison that included it would give 256.
    const struct {
        float radius;
        float x;
    } cases[] = {{2, 256}, {16, 16}, {40, 40}};
    for (const auto& c : cases) {
        HeadlessMessages boxes;
        auto doc = NewDoc();
        ASSERT_EQ(doc->ApplyRead(ReadThreeDsScene(OneMeshScene({0}, 1, c.radius))), 1);
        EXPECT_FLOAT_EQ(doc->model.verts.location[0].x, c.x) << c.radius;
    }
}

TEST(ThreeDsImportTest, ScenesTheModelCannotHoldLeaveItEmpty) {
    // Goes past the poly limit alone, since 16385 triangles still use only 3 vertices.
    ThreeDsScene manyTriangles = OneMeshScene(std::vector<int32_t>(kMaxPolys + 1, 0), 1);
    ThreeDsScene manyVertices = OneMeshScene({0}, 1);
    // Neither added mesh is past the limit by itself; only the sum 3 + 2 * (kMaxVertices / 2) is.
    // The message still speaks of polys, although this scene has a single triangle.
    for (int i = 0; i < 2; ++i) {
        manyVertices.meshes.emplace_back();
        manyVertices.meshes.back().vertices.resize(kMaxVertices / 2);
    }
    ThreeDsScene manyMaterials = OneMeshScene({0}, kMaxTextures + 1);
    const struct {
        const ThreeDsScene* scene;
        const char* message;
    } cases[] = {
        {&manyTriangles, "Open Failed:  model was too large (max 16384 polys)"},
        {&manyVertices, "Open Failed:  model was too large (max 16384 polys)"},
        {&manyMaterials, "Open Failed:  model had too many textures (max 64)"},
    };
    for (const auto& c : cases) {
        HeadlessMessages boxes;
        auto doc = NewDoc();
        // The cube gives the model something to lose, so the zero counts below show that the
        // refusal cleared it.
        BuildCube(doc->model, 20);
        EXPECT_EQ(doc->ApplyRead(ReadThreeDsScene(*c.scene)), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(doc->model.VertexCount(), 0);
        EXPECT_EQ(doc->model.polyCount, 0);
        EXPECT_EQ(doc->model.textureCount, 0);
    }
}

// Both failures give the same box: one file has a face naming vertex 8 where only 0 to 7 exist,
// the other is never written. The cube's 6 polys and 8 vertices must survive.
TEST(ThreeDsImportTest, AnUnreadableFileLeavesTheDocumentUnchanged) {
    TempDir dir;
    WriteBytes(dir / "bad.3ds", TwoMeshFile(ThreeDsFault::FaceVertexOutside));
    for (const std::string& path : {dir / "bad.3ds", dir / "missing.3ds"}) {
        HeadlessMessages boxes;
        auto doc = NewDoc();
        BuildCube(doc->model, 20);
        EXPECT_NE(doc->OnOpenDocument(path), OpenOutcome::Opened);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  could not load file");
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(doc->model.polyCount, 6);
        EXPECT_EQ(doc->model.VertexCount(), 8);
        EXPECT_EQ(doc->surfaces.size(), 1u);
    }
}

TEST(ThreeDsImportTest, AFileOfTooManyMaterialsIsRefusedAtTheFirstOnePast) {
    // 65 materials and then a broken chunk: the materials end the reading
    // before the damage is reached.
    ChunkBuilder b;
    b.Begin(0x4D4D).Begin(0x3D3D);
    // The bound is inclusive, so with a limit of 64 this writes m0 to m64.
    for (int i = 0; i <= kMaxTextures; ++i) b.Begin(0xAFFF).Begin(0xA000).Str("m" + std::to_string(i)).End().End();
    // Claims 9 vertices but holds no coordinates. A reader that got this far first would report
    // that the file could not be loaded.
    b.Begin(0x4000).Str("a").Begin(0x4100).Begin(0x4110).U16(9).End().End().End();
    b.End().End();
    TempDir dir;
    WriteBytes(dir / "many.3ds", b.Bytes());
    HeadlessMessages boxes;
    auto doc = NewDoc();
    BuildCube(doc->model, 20);
    EXPECT_NE(doc->OnOpenDocument(dir / "many.3ds"), OpenOutcome::Opened);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Open Failed:  model had too many textures (max 64)");
    // The cube is gone, as with any scene past a limit; an unreadable file would have kept it.
    EXPECT_EQ(doc->model.polyCount, 0);
    EXPECT_EQ(doc->model.textureCount, 0);
}
