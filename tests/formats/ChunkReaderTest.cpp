#include "formats/ChunkReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formats/ThreeDsFiles.h"

namespace {

ThreeDsScene Load(const std::vector<uint8_t>& bytes, int* result = nullptr) {
    ThreeDsScene scene;
    const int r = LoadThreeDs(bytes.data(), bytes.size(), scene);
    if (result) *result = r;
    return scene;
}

void ExpectNear(const Point& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    EXPECT_NEAR(p.z, z, 1e-6);
}

}  // namespace

TEST(ChunkReaderTest, ReadsMeshesFacesMaterialsAndMapping) {
    int result = 0;
    const ThreeDsScene s = Load(TwoMeshFile(), &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(s.meshes.size(), 2u);
    EXPECT_EQ(s.meshes[0].name, "a");
    EXPECT_EQ(s.meshes[0].vertices.size(), 8u);
    EXPECT_EQ(s.meshes[1].vertices.size(), 4u);
    EXPECT_EQ(s.meshes[1].vertices[3], Point(21, 0, 0));
    ASSERT_EQ(s.meshes[0].triangles.size(), 3u);
    ASSERT_EQ(s.meshes[1].triangles.size(), 1u);
    EXPECT_EQ(s.VertexTotal(), 12u);
    EXPECT_EQ(s.TriangleTotal(), 4u);

    const ThreeDsTriangle& t1 = s.meshes[0].triangles[1];
    EXPECT_EQ(t1.index[0], 0);
    EXPECT_EQ(t1.index[1], 3);
    EXPECT_EQ(t1.index[2], 1);
    EXPECT_EQ(t1.smoothing, 1u);
    // Mapping coordinates follow the vertex of each corner.
    EXPECT_FLOAT_EQ(t1.u[1], 0.375f);
    EXPECT_FLOAT_EQ(t1.v[1], 0.25f);

    // Materials are listed after the objects and still found by name.
    ASSERT_EQ(s.materials.size(), 2u);
    EXPECT_EQ(s.materials[0].name, "hullmat");
    EXPECT_EQ(s.materials[0].textureMap, "hull.tga");
    EXPECT_EQ(s.materials[1].textureMap, "");
    EXPECT_EQ(s.meshes[0].triangles[0].material, 0);
    EXPECT_EQ(s.meshes[0].triangles[1].material, -1);
    EXPECT_EQ(s.meshes[0].triangles[2].material, 0);
    EXPECT_EQ(s.meshes[1].triangles[0].material, 1);
    // Mesh b has no mapping: its corners map to (0, 0).
    EXPECT_EQ(s.meshes[1].triangles[0].u[2], 0.0f);
}

TEST(ChunkReaderTest, CornerNormalsFollowTheSmoothingGroups) {
    const ThreeDsScene s = Load(TwoMeshFile());
    ASSERT_EQ(s.meshes.size(), 2u);
    const auto& tris = s.meshes[0].triangles;
    const float h = static_cast<float>(std::sqrt(0.5));
    // Faces 0 (normal +z) and 1 (normal +y) share group 1: on their common
    // vertices 0 and 1 the normal is the mean; vertex 2 is face 0's alone.
    ExpectNear(tris[0].normal[0], 0, h, h);
    ExpectNear(tris[0].normal[1], 0, h, h);
    ExpectNear(tris[0].normal[2], 0, 0, 1);
    ExpectNear(tris[1].normal[0], 0, h, h);
    ExpectNear(tris[1].normal[1], 0, 1, 0);
    ExpectNear(tris[1].normal[2], 0, h, h);
    // A face in no group has its own normal at all three corners, exactly.
    EXPECT_EQ(tris[2].normal[0], tris[2].normal[1]);
    EXPECT_EQ(tris[2].normal[0], tris[2].normal[2]);
    EXPECT_GT(tris[2].normal[0].Length(), 0.99);
}

TEST(ChunkReaderTest, MalformedFilesAreRefusedWhole) {
    using F = ThreeDsFault;
    const struct {
        F fault;
        const char* what;
    } cases[] = {
        {F::MainPastFile, "main chunk past the file"},
        {F::ChildPastParent, "chunk past its parent"},
        {F::LengthBelowHeader, "length below the header"},
        {F::VertexCountTooBig, "vertex count larger than its chunk"},
        {F::FaceCountTooBig, "face count larger than its chunk"},
        {F::FaceVertexOutside, "face names a vertex outside its mesh"},
        {F::GroupFaceOutside, "material group names a face outside the list"},
        {F::GroupCountTooBig, "material group count larger than its chunk"},
        {F::SmoothingShort, "smoothing list shorter than the faces"},
        {F::MappingCountTooBig, "mapping count larger than its chunk"},
        {F::WrongMainId, "not a 3D Studio file"},
        {F::NameUnterminated, "name without its end"},
        {F::HalfHeaderLeft, "a stray half chunk header"},
    };
    for (const auto& c : cases) {
        int result = 1;
        const ThreeDsScene s = Load(TwoMeshFile(c.fault), &result);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_TRUE(s.meshes.empty() && s.materials.empty()) << c.what;
    }
    int result = 1;
    Load({}, &result);
    EXPECT_EQ(result, 0) << "empty file";
    Load({0x4D, 0x4D, 6, 0}, &result);
    EXPECT_EQ(result, 0) << "header cut short";
}

TEST(ChunkReaderTest, EveryCutOfAGoodFileIsRefused) {
    // Wherever the file stops, some length points past the end.
    const std::vector<uint8_t> good = TwoMeshFile();
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        ThreeDsScene s;
        EXPECT_EQ(LoadThreeDs(cut.data(), cut.size(), s), 0) << n;
    }
}

TEST(ChunkReaderTest, UnknownChunksAreSkippedAndAnEmptyEditorIsAnEmptyScene) {
    ChunkBuilder b;
    b.Begin(0x4D4D).Begin(0xB000).U32(1).U32(2).End().Begin(0x3D3D).Begin(0x4000).Str("lamp");
    b.Begin(0x4600).F32(1).F32(2).F32(3).End().End().End().End();
    ThreeDsScene s;
    ASSERT_EQ(LoadThreeDs(b.Bytes().data(), b.Bytes().size(), s), 1);
    EXPECT_TRUE(s.meshes.empty());
    EXPECT_TRUE(s.materials.empty());
}

TEST(ChunkReaderTest, ASecondFaceListReplacesTheFirstWithItsMaterialGroups) {
    // The first list puts both its faces in material "m"; the second list,
    // of one face, names no material.  The first list's groups must not
    // reach the faces that replaced it (nor a face it no longer has).
    ChunkBuilder b;
    b.Begin(0x4D4D).Begin(0x3D3D);
    b.Begin(0x4000).Str("a").Begin(0x4100);
    b.Begin(0x4110).U16(4);
    for (int i = 0; i < 4; ++i) b.F32(static_cast<float>(i & 1)).F32(static_cast<float>(i >> 1)).F32(0);
    b.End();
    b.Begin(0x4120).U16(2).U16(0).U16(1).U16(2).U16(0).U16(1).U16(3).U16(2).U16(0);
    b.Begin(0x4130).Str("m").U16(2).U16(0).U16(1).End();
    b.End();
    b.Begin(0x4120).U16(1).U16(2).U16(1).U16(0).U16(0).End();
    b.End().End();
    b.Begin(0xAFFF).Begin(0xA000).Str("m").End().End();
    b.End().End();
    int result = 0;
    const ThreeDsScene s = Load(b.Bytes(), &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(s.meshes.size(), 1u);
    ASSERT_EQ(s.meshes[0].triangles.size(), 1u);
    EXPECT_EQ(s.meshes[0].triangles[0].index[0], 2);
    EXPECT_EQ(s.meshes[0].triangles[0].material, -1);
}

TEST(ChunkReaderTest, LimitsAreMetAsTheFileIsRead) {
    // TwoMeshFile holds 12 vertices and 4 triangles in its meshes, then two
    // materials; a damaged copy has a stray half header at the very end.
    const std::vector<uint8_t> good = TwoMeshFile();
    const std::vector<uint8_t> damaged = TwoMeshFile(ThreeDsFault::HalfHeaderLeft);
    const struct {
        const std::vector<uint8_t>* file;
        ThreeDsLimits limits;
        int result;
        bool tooLarge;
        const char* what;
    } cases[] = {
        {&good, {12, 4, 2}, 1, false, "everything at its limit"},
        {&good, {11, 4, 64}, 1, true, "one vertex too many"},
        {&good, {12, 3, 64}, 1, true, "one triangle too many"},
        {&damaged, {11, 4, 64}, 0, false, "past the vertex limit the rest is still checked"},
        {&damaged, {12, 4, 1}, kThreeDsTooManyMaterials, false, "stopped at the material past the limit"},
        {&good, {11, 4, 1}, 1, true, "meshes past their limit are told before the materials"},
    };
    for (const auto& c : cases) {
        ThreeDsScene s;
        EXPECT_EQ(LoadThreeDs(c.file->data(), c.file->size(), s, c.limits), c.result) << c.what;
        EXPECT_EQ(s.tooLarge, c.tooLarge) << c.what;
        // No mesh is held of a scene that cannot be taken.
        if (c.result != 1 || c.tooLarge) {
            EXPECT_TRUE(s.meshes.empty()) << c.what;
        }
    }
}

TEST(ChunkReaderTest, GroupsTakeTheFirstMaterialOfTheirNameAndEmptyMeshesAreNotKept) {
    ChunkBuilder b;
    b.Begin(0x4D4D).Begin(0x3D3D);
    b.Begin(0x4000).Str("e").Begin(0x4100).End().Begin(0x4100).Begin(0x4110).U16(0).End().End().End();
    b.Begin(0x4000).Str("a").Begin(0x4100);
    b.Begin(0x4110).U16(3).F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).End();
    b.Begin(0x4120).U16(2).U16(0).U16(1).U16(2).U16(0).U16(0).U16(2).U16(1).U16(0);
    b.Begin(0x4130).Str("twice").U16(2).U16(0).U16(1).End();
    b.Begin(0x4130).Str("other").U16(1).U16(1).End();
    b.End().End().End();
    for (const char* name : {"other", "twice", "twice"}) b.Begin(0xAFFF).Begin(0xA000).Str(name).End().End();
    b.End().End();
    int result = 0;
    const ThreeDsScene s = Load(b.Bytes(), &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(s.meshes.size(), 1u);
    EXPECT_EQ(s.meshes[0].name, "a");
    ASSERT_EQ(s.materials.size(), 3u);
    // The later group wins on the face both name.
    EXPECT_EQ(s.meshes[0].triangles[0].material, 1);
    EXPECT_EQ(s.meshes[0].triangles[1].material, 0);
}
