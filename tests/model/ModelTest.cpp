/*
 * Exercises a Model from empty storage to purge on small hand-built meshes. The first tests cover
 * the slot lists, which grow on writing and are separate from the counts that say how many slots
 * are in use, then clearing, copying, marks and scaling. The later ones follow the derived data:
 * Recompute fills planes, centroids and vertex normals and flags vertices no poly uses,
 * RecomputeAndAsk adds the prompt, and Purge deletes and renumbers. Where a prompt matters, a
 * HeadlessMessages object is set up before the call, supplies the answer and records each box for
 * the checks.
 */
#include "model/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/ModelFixtures.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// BuildTwoTriangles leaves vertex 4 without a poly, and the prompt tests add vertex 5, hence the
// count of 2. The text must match the prompt exactly, line break included.
const char* kTwoUnused = "Model: 2 unused verts found.\nPress OK to delete.";

// Compares against the values of a new poly, where "no texture" is -1, the colour is white and the
// plane normal has a fourth component of 1. The centroid and the corner array are not compared, so
// a true result says nothing about them.
bool IsResetPoly(const Poly& p) {
    return p.flags == 0 && p.count == 0 && p.colour == 0xFFFFFF && p.texture == -1 && p.secondaryTexture == -1 &&
           p.state == 0 && p.surface == 0 && p.selected == 0 && p.secondaryFlags == 0 && p.plane.d == 0 &&
           p.plane.n == Point4(0, 0, 0, 1.0);
}

}  // namespace

// A new model holds nothing: no slot is made before a vertex or a poly comes,
// and every slot not made reads as a new one.
TEST(ModelTest, ConstructionMakesNoSlotsAndUnmadeSlotsReadNew) {
    auto m = std::make_unique<Model>();
    EXPECT_EQ(m->verts.count, 0);
    EXPECT_EQ(m->polyCount, 0);
    EXPECT_EQ(m->textureCount, 0);
    EXPECT_EQ(m->polys.capacity(), 0u);
    EXPECT_EQ(m->verts.location.capacity(), 0u);
    // Reads go through a const reference because indexing a non-const list makes the slot. Asking
    // for slot kMaxPolys - 1 through m would grow the list to its full size instead of testing how
    // an unmade slot reads.
    const Model& view = *m;
    for (int32_t i : {0, 1, kMaxPolys - 1}) EXPECT_TRUE(IsResetPoly(view.polys[i])) << i;
    for (int32_t v : {0, kMaxVertices - 1})
        EXPECT_TRUE(view.verts.location[v] == Point() && view.verts.flags[v] == 0 && view.verts.selected[v] == 0);
    for (int t = 0; t < kMaxTextures; ++t) {
        EXPECT_EQ(m->textures[t].name[0], 0);
        EXPECT_FALSE(m->textures[t].image.indexed);
    }
}

// The lists grow as the model does: writing a slot makes it and those
// before it as new ones, appending one at a time grows by doubling, and room
// claimed first lets later appends keep every reference valid.
TEST(ModelTest, ListsGrowAsTheModelGrows) {
    auto m = std::make_unique<Model>();
    // Writing slot 4 of an empty list makes slots 0 to 4, so the size is 5, while polyCount stays
    // 0: making a slot does not put it in use.
    m->polys[4].colour = 7;
    ASSERT_EQ(m->polys.size(), 5u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(IsResetPoly(m->polys[i])) << i;
    EXPECT_EQ(m->polys[4].colour, 7u);

    // Each change of the data address counts as one reallocation. Doubling from 1 up to 4096 takes
    // 13 allocations, so the limit of 14 leaves one to spare, whereas growing by a small fixed
    // step would far exceed it. Doubling also keeps the capacity within twice the 4096 entries,
    // which gives the 8192 below.
    size_t reallocations = 0;
    const Point* before = m->verts.location.data();
    for (int32_t v = 0; v < 4096; ++v) {
        ASSERT_EQ(m->verts.Add(Point(float(v), 0, 0)), v);
        if (m->verts.location.data() != before) ++reallocations, before = m->verts.location.data();
    }
    EXPECT_LE(reallocations, 14u) << "appending grows by doubling";
    EXPECT_LE(m->verts.location.capacity(), 8192u);

    // Slot 4 was written without being counted, so the count is raised by hand to make the appends
    // below start at slot 5. The room claimed is for 100 vertices and 1000 polys beyond those
    // already there, exactly what the two loops add.
    m->polyCount = 5;
    m->MakeRoom(100, 1000);
    const Poly* room = m->polys.data();
    const Point* vroom = m->verts.location.data();
    for (int32_t i = 0; i < 1000; ++i) m->polys[m->polyCount++].count = 3;
    for (int32_t v = 0; v < 100; ++v) m->verts.Add(Point());
    EXPECT_EQ(m->polys.data(), room);
    EXPECT_EQ(m->verts.location.data(), vroom);
}

// A read's lists become the model's without a copy, whatever their room;
// the marks of the model before are gone and the lists are left empty.
TEST(ModelTest, TakeSlotsAdoptsTheListsOfARead) {
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "model held polys before" : "empty model before");
        auto m = std::make_unique<Model>();
        if (made) {
            BuildTwoTriangles(*m);
            m->verts.selected[0] = 1;
            // Slot 5 lies past the two polys in use. If old slots outlived the takeover, this
            // colour would show up in the last check of the test.
            m->polys[5].colour = 7;
        }
        std::vector<Point> location = {Point(1, 2, 3), Point(4, 5, 6), Point(7, 8, 9)};
        std::vector<Point> normal(3, Point(0, 0, 1));
        std::vector<uint32_t> flags = {VertexFlag::Hidden, 0, VertexFlag::Locked};
        std::vector<Poly> polys(1);
        polys[0].count = 3;
        polys[0].verts[1] = 1;
        polys[0].verts[2] = 2;
        polys[0].colour = 0x123456;
        // The addresses are noted before the move because the source vectors are empty afterwards.
        // Finding the same addresses in the model proves that the buffers changed hands and no
        // elements were copied.
        const Point* locationData = location.data();
        const Poly* polyData = polys.data();

        m->TakeSlots(std::move(location), std::move(normal), std::move(flags), std::move(polys));
        ASSERT_TRUE(m->HasSlots());
        EXPECT_EQ(m->verts.location.data(), locationData);
        EXPECT_EQ(m->polys.data(), polyData);
        EXPECT_EQ(m->polys.size(), 1u);
        EXPECT_EQ(m->verts.location.size(), 3u);
        EXPECT_TRUE(location.empty() && normal.empty() && flags.empty() && polys.empty());
        EXPECT_EQ(m->verts.count, 3);
        EXPECT_EQ(m->polyCount, 1);
        EXPECT_EQ(m->verts.location[2], Point(7, 8, 9));
        EXPECT_EQ(m->verts.flags[2], VertexFlag::Locked);
        EXPECT_EQ(m->polys[0].colour, 0x123456u);
        EXPECT_EQ(m->verts.selected[0], 0);
        const Model& view = *m;
        EXPECT_TRUE(IsResetPoly(view.polys[5]));
    }
}

// Texture slots are treated differently from vertex and poly slots: their names and images are
// emptied, while old corners and locations stay readable past the zeroed counts. Code must
// therefore go by the counts and not by what a slot holds.
TEST(ModelTest, ClearEmptiesCountsAndSlotsButLeavesTheArrays) {
    auto m = std::make_unique<Model>();
    BuildTwoTriangles(*m);
    std::strcpy(m->textures[0].name, "hull.pcx");
    const uint8_t px[1] = {5};
    m->textures[0].image.SetIndexed(1, 1, px);
    m->textureCount = 1;
    m->Clear();
    EXPECT_EQ(m->verts.count, 0);
    EXPECT_EQ(m->polyCount, 0);
    EXPECT_EQ(m->textureCount, 0);
    EXPECT_EQ(m->textures[0].name[0], 0);
    EXPECT_FALSE(m->textures[0].image.indexed);
    EXPECT_EQ(m->polys[1].verts[1], 3);  // slots left as they were
    EXPECT_EQ(m->verts.location[3], Point(4, 4, 0));
}

// Vertex flags belong to the target and survive the copy: b keeps Hidden on vertex 2 although a
// has Locked there. Locations, normals, selection marks and whole poly records do come across.
TEST(ModelTest, CopyFromCopiesUsedPrefixesButNotVertexFlags) {
    auto a = std::make_unique<Model>();
    auto b = std::make_unique<Model>();
    BuildTwoTriangles(*a);
    a->verts.selected[2] = 1;
    a->verts.flags[2] = VertexFlag::Locked;
    a->verts.normal[2] = Point(0, 0, 1);
    a->polys[1].colour = 0x123456;
    a->polys[1].plane.d = 7;  // whole records, derived data too
    std::strcpy(a->textures[0].name, "a.pcx");
    const uint8_t px[2] = {1, 2};
    a->textures[0].image.SetIndexed(2, 1, px);
    a->textureCount = 1;

    // The target had more textures and a flag of its own.
    b->verts.flags[2] = VertexFlag::Hidden;
    std::strcpy(b->textures[1].name, "old.pcx");
    b->textures[1].image.SetIndexed(2, 1, px);
    // With two textures here and one in the source, slot 1 falls outside the new count. The copy
    // has to empty it, or the old name and image would linger there.
    b->textureCount = 2;

    b->CopyFrom(*a);
    EXPECT_EQ(b->verts.count, 5);
    EXPECT_EQ(b->polyCount, 2);
    EXPECT_EQ(b->textureCount, 1);
    EXPECT_EQ(b->verts.location[3], Point(4, 4, 0));
    EXPECT_EQ(b->verts.selected[2], 1);
    EXPECT_EQ(b->verts.normal[2], Point(0, 0, 1));
    EXPECT_EQ(b->verts.flags[2], VertexFlag::Hidden);
    EXPECT_EQ(b->polys[1].colour, 0x123456u);
    EXPECT_EQ(b->polys[1].plane.d, 7);
    EXPECT_STREQ(b->textures[0].name, "a.pcx");
    // A deep copy of the image, and the slot beyond the new count emptied.
    a->textures[0].image.WritableIndexed()[0] = 99;
    EXPECT_EQ(b->textures[0].image.indexed[0], 1);
    EXPECT_EQ(b->textures[1].name[0], 0);
    EXPECT_FALSE(b->textures[1].image.indexed);

    // Copying a model onto itself must leave it intact; a copy that emptied the target first would
    // lose the polys.
    b->CopyFrom(*b);
    EXPECT_EQ(b->polyCount, 2);
}

// Both counts are zero here, so the marks sit on slots that are made but not in use. Clearing only
// up to the counts would miss them.
TEST(ModelTest, ClearMarksReachesEverySlot) {
    auto m = std::make_unique<Model>();
    m->verts.selected[kMaxVertices - 1] = 1;
    m->polys[kMaxPolys - 1].selected = 1;
    m->verts.selected[0] = 1;
    m->ClearMarks();
    EXPECT_EQ(m->verts.selected[kMaxVertices - 1], 0);
    EXPECT_EQ(m->verts.selected[0], 0);
    EXPECT_EQ(m->polys[kMaxPolys - 1].selected, 0);
}

// The radius is the distance from the origin to the farthest used vertex. The two vertices lie at
// 5 and at sqrt(144 + 25) = 13, so 13 wins, and halving gives 6.5. The uncounted slot at (100,
// 100, 100) would dominate if it were measured, and it must not be scaled either.
TEST(ModelTest, RadiusAndScale) {
    auto m = std::make_unique<Model>();
    EXPECT_EQ(m->Radius(), 0.0);
    AddVert(*m, 3, 4, 0);
    AddVert(*m, 0, -12, 5);
    m->verts.location[2] = Point(100, 100, 100);  // not a used vertex
    EXPECT_DOUBLE_EQ(m->Radius(), 13.0);
    m->Scale(0.5f);
    EXPECT_EQ(m->verts.location[0], Point(1.5f, 2, 0));
    EXPECT_EQ(m->verts.location[2], Point(100, 100, 100));
    EXPECT_DOUBLE_EQ(m->Radius(), 6.5);
}

TEST(RecomputeTest, PlanesCentroidsAndSharedNormals) {
    auto m = std::make_unique<Model>();
    // A roof: two quads meeting at a ridge at 90 degrees.
    AddVert(*m, 0, 0, 0);   // 0
    AddVert(*m, 0, 4, 0);   // 1
    AddVert(*m, 2, 0, 2);   // 2 ridge
    AddVert(*m, 2, 4, 2);   // 3 ridge
    AddVert(*m, 4, 0, 0);   // 4
    AddVert(*m, 4, 4, 0);   // 5
    AddPoly(*m, {0, 2, 3, 1});
    AddPoly(*m, {2, 4, 5, 3});
    HeadlessMessages boxes;
    RecomputeAndAsk(*m);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(m->polys[0].centroid, Point(1, 2, 1));
    // Each slope rises at 45 degrees, so the unit normals are (-s, 0, s) and (s, 0, s). At the
    // ridge their x parts cancel, the mean is (0, 0, s), and normalising makes it (0, 0, 1).
    const double s = std::sqrt(0.5);
    EXPECT_NEAR(m->polys[0].plane.n.x, -s, 1e-12);
    EXPECT_NEAR(m->polys[0].plane.n.z, s, 1e-12);
    EXPECT_NEAR(m->polys[0].plane.d, 0.0, 1e-12);
    // One poly: its normal; two: the normalised mean.
    EXPECT_FLOAT_EQ(m->verts.normal[0].x, float(-s));
    EXPECT_FLOAT_EQ(m->verts.normal[0].z, float(s));
    EXPECT_FLOAT_EQ(m->verts.normal[2].x, 0);
    EXPECT_FLOAT_EQ(m->verts.normal[2].z, 1);
    EXPECT_FLOAT_EQ(m->verts.normal[5].x, float(s));
}

// The same triangle wound both ways gives normals +z and -z, which sum to zero. Normalising that
// sum must yield a plain zero vector and not a division by zero.
TEST(RecomputeTest, OppositeNormalsGiveTheZeroNormal) {
    auto m = std::make_unique<Model>();
    AddVert(*m, 0, 0, 0);
    AddVert(*m, 4, 0, 0);
    AddVert(*m, 0, 4, 0);
    AddPoly(*m, {0, 1, 2});
    AddPoly(*m, {0, 2, 1});
    RecomputeAndAsk(*m);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(m->verts.normal[v], Point(0, 0, 0)) << v;
}

TEST(RecomputeTest, ReportsTheUnusedVertsFlaggedAndAsksNothing) {
    auto m = std::make_unique<Model>();
    BuildTwoTriangles(*m);
    AddVert(*m, 1, 1, 1);
    HeadlessMessages boxes;
    // Recompute alone only flags and counts, here vertices 4 and 5. The caller then decides:
    // KeepUnusedVerts drops the flags and keeps all six vertices.
    const RecomputeReport report = m->Recompute();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(report.unused, 2);
    int flagged = 0;
    for (int v = 0; v < m->verts.count; ++v) flagged += (m->verts.flags[v] & VertexFlag::Unused) ? 1 : 0;
    EXPECT_EQ(flagged, 2);
    m->KeepUnusedVerts();
    for (int v = 0; v < m->verts.count; ++v) EXPECT_EQ(m->verts.flags[v] & VertexFlag::Unused, 0u) << v;
    EXPECT_EQ(m->verts.count, 6);
}

TEST(RecomputeTest, UnusedVertsPromptAndOkPurgesThem) {
    auto m = std::make_unique<Model>();
    BuildTwoTriangles(*m);
    AddVert(*m, 1, 1, 1);  // 5, unused too
    // Vertex 3 lies below both removed vertices, so its index does not change. That is why its
    // mark survives, unlike that of a vertex which Purge moves down.
    m->verts.selected[3] = 1;
    HeadlessMessages boxes;
    boxes.Queue(MessageAnswer::Ok);
    RecomputeAndAsk(*m);
    ASSERT_EQ(boxes.Boxes().size(), 1u);  // the second pass finds none
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    EXPECT_EQ(boxes.Boxes()[0].text, kTwoUnused);
    EXPECT_EQ(boxes.Boxes()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(m->verts.count, 4);
    EXPECT_EQ(m->verts.selected[3], 1);  // not moved, mark kept
    for (int v = 0; v < 4; ++v) EXPECT_EQ(m->verts.flags[v], 0u);
    EXPECT_EQ(m->verts.normal[3], Point(0, 0, 1));
}

TEST(RecomputeTest, CancelClearsTheUnusedMarkOfEveryVertex) {
    auto m = std::make_unique<Model>();
    BuildTwoTriangles(*m);
    AddVert(*m, 1, 1, 1);
    // Vertex 1 is used by both triangles, so this Unused flag is stale. It must not raise the
    // reported count above 2, yet cancelling has to clear it along with the fresh ones and leave
    // Locked alone.
    m->verts.flags[1] = VertexFlag::Unused | VertexFlag::Locked;
    HeadlessMessages boxes;
    boxes.Queue(MessageAnswer::Cancel);
    RecomputeAndAsk(*m);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kTwoUnused);
    EXPECT_EQ(m->verts.count, 6);
    for (int v = 0; v < 6; ++v) EXPECT_EQ(m->verts.flags[v] & VertexFlag::Unused, 0u) << v;
    EXPECT_EQ(m->verts.flags[1], VertexFlag::Locked);
}

TEST(RecomputeTest, VertsWithoutPolysAreAllUnusedAndOkEmptiesTheSet) {
    auto m = std::make_unique<Model>();
    for (int i = 0; i < 3; ++i) AddVert(*m, float(i), 0, 0);
    HeadlessMessages boxes;
    RecomputeAndAsk(*m);  // no queued answer: OK, the default
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Model: 3 unused verts found.\nPress OK to delete.");
    EXPECT_EQ(m->verts.count, 0);
}

TEST(PurgeTest, RemovesDeletedPolysAndTheirUnusedVertsKeepingOrder) {
    auto m = std::make_unique<Model>();
    for (int i = 0; i < 6; ++i) AddVert(*m, float(i), float(i * i), 1);
    AddPoly(*m, {0, 1, 2});  // stays
    AddPoly(*m, {1, 2, 3});  // deleted: 3 goes, 1 and 2 are shared
    AddPoly(*m, {2, 4, 5});  // stays
    m->polys[1].state |= PolyState::Deleted;
    m->polys[2].colour = 0xABCDEF;
    // The flag only makes a vertex a candidate for removal. Vertices 1 and 2 are still corners of
    // surviving polys, so they stay and merely lose the flag; only vertex 3 goes.
    for (int v : {1, 2, 3}) m->verts.flags[v] |= VertexFlag::Unused;
    m->verts.selected[4] = 1;
    m->verts.selected[0] = 1;
    m->Purge();
    EXPECT_EQ(m->polyCount, 2);
    EXPECT_EQ(m->polys[1].colour, 0xABCDEFu);
    ASSERT_EQ(m->verts.count, 5);
    EXPECT_EQ(m->verts.location[3], Point(4, 16, 1));  // 4 moved down
    EXPECT_EQ(m->verts.selected[3], 0);                 // and lost its mark
    EXPECT_EQ(m->verts.selected[0], 1);                 // 0 did not move
    for (int v = 0; v < 5; ++v) EXPECT_EQ(m->verts.flags[v] & VertexFlag::Unused, 0u) << v;
    // With vertex 3 gone, 4 becomes 3 and 5 becomes 4, so the corners 2, 4, 5 of the last poly
    // turn into 2, 3, 4. The first poly lies wholly below the gap and is unchanged.
    const int32_t want[2][3] = {{0, 1, 2}, {2, 3, 4}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m->polys[p].verts[k], want[p][k]);
}

TEST(PurgeTest, AFullVertexSetIsRenumberedCompletely) {
    // Moving vertices must not depend on room in the set: at capacity every
    // survivor still moves down.
    auto m = std::make_unique<Model>();
    // Each vertex stores its own index as x, so its old number can still be read after the
    // renumbering.
    for (int i = 0; i < kMaxVertices; ++i) AddVert(*m, float(i), 0, 0);
    ASSERT_EQ(m->RoomForVerts(), 0);
    for (int p = 0; p < kMaxPolys; ++p) AddPoly(*m, {3 * p, 3 * p + 1, 3 * p + 2});  // verts below 49152
    // One vertex more is flagged than the deleted polys cover: 33 polys account for 0 to 98, while
    // 99 is a corner of poly 33, which survives. So 99 vertices go, not 100, and every survivor
    // moves down by 99. Vertices that no poly names stay as well, because they are not flagged.
    for (int v = 0; v < 100; ++v) m->verts.flags[v] |= VertexFlag::Unused;
    for (int p = 0; p < 33; ++p) m->polys[p].state |= PolyState::Deleted;  // verts 0..98
    m->Purge();
    ASSERT_EQ(m->verts.count, kMaxVertices - 99);
    EXPECT_EQ(m->verts.location[0], Point(99, 0, 0));
    EXPECT_EQ(m->verts.location[m->verts.count - 1], Point(float(kMaxVertices - 1), 0, 0));
    EXPECT_EQ(m->polys[0].verts[0], 0);  // the poly on 99, 100, 101
    for (int p = 0; p < m->polyCount; ++p)
        for (int k = 0; k < 3; ++k) {
            // The stored x tells which vertex a corner meant before the purge. New index v must
            // hold old vertex v + 99, which checks the moved locations and the rewritten corners
            // together.
            const int32_t v = m->polys[p].verts[k];
            ASSERT_LT(v, m->verts.count);
            ASSERT_EQ(m->verts.location[v].x, float(v + 99));
        }
}
