// Files found by fuzzing the readers, each cut down to what shows the fault.

#include <gtest/gtest.h>

#include <cmath>

#include "formats/ChunkReader.h"
#include "formats/FormatFixtures.h"

namespace {

// A cone of `sides` triangles around the apex, vertex 0, all in smoothing
// group 1, and two flaps standing on the apex: flap A (normal -x) in group 2
// alone, flap B (normal +y) in groups 1 and 2.  The tip of a finely divided
// cone or the pole of a sphere is a vertex of thousands of faces of one
// group.
std::vector<uint8_t> ConeFile(int sides) {
    ChunkBuilder b;
    b.Begin(0x4D4D).Begin(0x3D3D).Begin(0x4000).Str("cone").Begin(0x4100);
    b.Begin(0x4110).U16(static_cast<uint16_t>(sides + 5));
    b.F32(0).F32(0).F32(10);
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        b.F32(static_cast<float>(100 * std::cos(a))).F32(static_cast<float>(100 * std::sin(a))).F32(0);
    }
    b.F32(0).F32(-1).F32(30).F32(0).F32(1).F32(30);   // flap A
    b.F32(-1).F32(0).F32(30).F32(1).F32(0).F32(30);   // flap B
    b.End();
    b.Begin(0x4120).U16(static_cast<uint16_t>(sides + 2));
    for (int i = 0; i < sides; ++i)
        b.U16(0).U16(static_cast<uint16_t>(1 + i)).U16(static_cast<uint16_t>(1 + (i + 1) % sides)).U16(0);
    const auto at = [&](int k) { return static_cast<uint16_t>(sides + 1 + k); };
    b.U16(0).U16(at(0)).U16(at(1)).U16(0);
    b.U16(0).U16(at(2)).U16(at(3)).U16(0);
    b.Begin(0x4150);
    for (int i = 0; i < sides; ++i) b.U32(1);
    b.U32(2).U32(3);
    b.End();
    b.End().End().End().End().End();
    return b.Bytes();
}

}  // namespace

// Every corner of one smoothing group at a vertex gets the same sum, so a
// vertex of many faces must not cost a pass over all its faces for each of
// them (16384 faces on one vertex took minutes).  The sums still follow each
// face's own groups.
TEST(FuzzFoundTest, ConeTipOfManyFacesGetsItsNormalsPerSmoothingGroup) {
    constexpr int kSides = 16384;
    const std::vector<uint8_t> bytes = ConeFile(kSides);
    ThreeDsScene scene;
    ASSERT_EQ(LoadThreeDs(bytes.data(), bytes.size(), scene), 1);
    ASSERT_EQ(scene.meshes.size(), 1u);
    const auto& tris = scene.meshes[0].triangles;
    ASSERT_EQ(tris.size(), static_cast<size_t>(kSides + 2));

    // Group 1 at the tip: the cone all around (upwards) and flap B.
    const Point cone = tris[0].normal[0];
    EXPECT_GT(cone.z, 0.99f);
    for (int f : {1, kSides / 2, kSides - 1}) {
        EXPECT_EQ(tris[f].normal[0].x, cone.x);
        EXPECT_EQ(tris[f].normal[0].y, cone.y);
        EXPECT_EQ(tris[f].normal[0].z, cone.z);
    }
    // Group 2 alone at the tip: the two flaps, not the cone.
    const float h = static_cast<float>(std::sqrt(0.5));
    const Point flapA = tris[kSides].normal[0];
    EXPECT_NEAR(flapA.x, -h, 1e-5);
    EXPECT_NEAR(flapA.y, h, 1e-5);
    EXPECT_NEAR(flapA.z, 0.0f, 1e-5);
    // Groups 1 and 2: everything at the tip.
    EXPECT_GT(tris[kSides + 1].normal[0].z, 0.99f);
    // Away from the tip a corner has only its own faces of the group.
    EXPECT_NEAR(tris[kSides].normal[1].x, -1.0f, 1e-5);
}
