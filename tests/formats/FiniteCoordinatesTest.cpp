// Coordinates that are not finite floats never reach a file and never stay
// in a document read from one; and a glTF save that our reader could not
// take back asks first.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FormatFixtures.h"
#include "formats/FormatTable.h"
#include "formats/Formats.h"
#include "formats/NativeFormat.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

FileWrite Save(QuarnDoc& doc, const std::string& path) {
    return WriteModelFile(FormatForWriting(path), doc.model, SurfaceList(doc), path, AskUser);
}

}  // namespace

TEST(FiniteCoordinatesTest, NoFormatIsWrittenWithAVertexThatIsNotFiniteAndTheOldFileStays) {
    HeadlessMessages quiet;
    TempDir dir;
    auto doc = NewDoc();
    BuildCube(doc->model, 8);
    RecomputeAndAsk(doc->model);
    for (const char* name : {"a.qrn", "a.obj", "a.gltf", "a.glb", "a.vib"}) {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        WriteText(path, "old");
        doc->model.verts.location[1].y = kInf;
        doc->model.verts.location[6].z = kNaN;
        const FileWrite refused = Save(*doc, path);
        EXPECT_FALSE(refused.written);
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_EQ(refused.messages[0].Text(), "Save Failed: 2 verts are not at finite coordinates");
        EXPECT_EQ(refused.messages[0].Caption(), "ERROR");
        EXPECT_EQ(ReadText(path), "old");

        doc->model.verts.location[1].y = 8;
        doc->model.verts.location[6].z = 8;
        doc->model.polys[3].v[2] = kInf;
        const FileWrite texcoords = Save(*doc, path);
        EXPECT_FALSE(texcoords.written);
        ASSERT_EQ(texcoords.messages.size(), 1u);
        EXPECT_EQ(texcoords.messages[0].Text(), "Save Failed: 1 texture coordinates are not finite");
        EXPECT_EQ(ReadText(path), "old");

        doc->model.polys[3].v[2] = 0.5f;
        EXPECT_TRUE(Save(*doc, path).written);
        EXPECT_NE(ReadText(path), "old");
    }
}

TEST(FiniteCoordinatesTest, VerticesReadAtNoFinitePlaceAreMovedToTheOriginWithAWarning) {
    TempDir dir;
    auto source = NewDoc();
    BuildCube(source->model, 8);
    RecomputeAndAsk(source->model);
    source->model.verts.location[2] = Point(kInf, 1, 2);
    source->model.verts.location[5] = Point(3, kNaN, -kInf);
    source->model.polys[4].u[1] = kNaN;  // goes to 0 with no word of its own
    // The native writer keeps every bit, so only the check in front of it
    // keeps such a file from being made; here it is made on purpose.
    ASSERT_TRUE(WriteNativeModel(source->model, SurfaceList(*source), dir / "bad.qrn").written);

    HeadlessMessages boxes;
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir / "bad.qrn"), OpenOutcome::Opened);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Model: 2 verts were not at finite coordinates.\nThey were moved to the origin.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    const Model& m = doc->model;
    EXPECT_EQ(m.verts.location[2], Point());
    EXPECT_EQ(m.verts.location[5], Point());
    EXPECT_EQ(m.verts.location[7], Point(8, 8, 8));
    EXPECT_EQ(m.verts.NonFiniteCount(), 0);
    EXPECT_EQ(m.polys[4].u[1], 0.0f);
    for (int32_t i = 0; i < m.polyCount; ++i) EXPECT_TRUE(std::isfinite(m.polys[i].plane.d)) << i;
    // The document no longer matches its file: leaving asks to save.
    EXPECT_TRUE(doc->IsModified());

    // A surface import takes the same mend for its own vertices.
    boxes.ClearBoxes();
    auto joined = NewDoc();
    BuildCube(joined->model, 4);
    RecomputeAndAsk(joined->model);
    ASSERT_EQ(joined->ImportSurfaceFile(dir / "bad.qrn"), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Model: 2 verts were not at finite coordinates.\nThey were moved to the origin.");
    EXPECT_EQ(joined->model.verts.location[8 + 2], Point());
    EXPECT_EQ(joined->model.verts.NonFiniteCount(), 0);
}

TEST(FiniteCoordinatesTest, GltfKeepsCoordinatesUpToTheLargestFloat) {
    // Coordinates past 1e30 were once read back as 0.
    HeadlessMessages quiet;
    TempDir dir;
    auto source = NewDoc();
    BuildCube(source->model, 8);
    source->model.verts.location[0] = Point(-1e30f, 3.4e38f, -3.4e38f);
    RecomputeAndAsk(source->model);
    ASSERT_EQ(Shown(WriteGltfFile(source->model, SurfaceList(*source), dir / "far.glb", AskUser)), 1);
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir / "far.glb"), OpenOutcome::Opened);
    bool found = false;
    for (int32_t v = 0; v < doc->model.verts.count; ++v)
        found |= doc->model.verts.location[v] == Point(-1e30f, 3.4e38f, -3.4e38f);
    EXPECT_TRUE(found);
}

TEST(FiniteCoordinatesTest, AFullModelSavedAsGltfOpensAgainWithoutAQuestion) {
    // A full model of octagons is 98,304 triangles in the file, six times
    // what the model holds as polys, and of 16,384 quads 32,768: our reader
    // makes the polys again, so no save needs asking about.
    for (const int corners : {kMaxPolyVerts, 4}) {
        SCOPED_TRACE(corners);
        HeadlessMessages boxes;
        TempDir dir;
        auto doc = NewDoc();
        Model& m = doc->model;
        for (int i = 0; i < 8; ++i) AddVertex(m, float(i % 2), float(i / 2 % 2), float(i / 4));
        for (int p = 0; p < kMaxPolys; ++p) {
            // Every other poly starts on the far side, so the quads too use
            // every vertex.
            if (p % 2) AddPoly(m, {4, 5, 7, 6, 2, 3, 1, 0});
            else AddPoly(m, {0, 1, 3, 2, 6, 7, 5, 4});
            m.polys[p].count = corners;
            m.polys[p].flags = p % 2 ? PolyFlag::FlatShaded : 0;
        }
        RecomputeAndAsk(m);
        for (const char* name : {"full.glb", "full.gltf"}) {
            EXPECT_EQ(Shown(WriteGltfFile(m, SurfaceList(*doc), dir / name, AskUser)), 1) << name;
            EXPECT_TRUE(boxes.Boxes().empty()) << name;
            auto back = NewDoc();
            ASSERT_EQ(back->OnOpenDocument(dir / name), OpenOutcome::Opened) << name;
            EXPECT_EQ(back->model.polyCount, kMaxPolys) << name;
            EXPECT_EQ(back->model.VertexCount(), 8) << name;
            EXPECT_EQ(back->model.polys[kMaxPolys - 1].count, corners) << name;
        }
    }
}
