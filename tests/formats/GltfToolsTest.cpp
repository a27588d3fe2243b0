// What we write as glTF, checked by the format's reference checker (the
// Khronos glTF Validator, run with node) and read by assimp.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <set>
#include <string>

#include "FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/ToolProcess.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// scripts/install-deps puts the validator here (npm's package, never global).
const std::string kValidatorModules = std::string(QUARN_SOURCE_DIR) + "/build-tools/gltf-validator/node_modules";

bool HaveValidator() {
    return std::filesystem::exists(kValidatorModules + "/gltf-validator/package.json") &&
           HaveTool("node");
}

long NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + label.size(), nullptr, 10);
}

// Every kind of poly and material the writer makes: textured, flat and
// smooth, each finish, transparent, plain colours, polys of 3 to 8 corners,
// a poly with no area, a hidden surface and an empty one.
struct Sample {
    std::unique_ptr<QuarnDoc> doc = NewDoc();
    long triangles = 0;
    long materials = 0;
};

void FillSample(Sample& s) {
    Model& m = s.doc->model;
    const uint32_t wing = s.doc->AddSurface("wing");
    const uint32_t stowed = s.doc->AddSurface("stowed");
    s.doc->surfaces.back()->SetProps(SurfaceProp::Hidden);
    s.doc->AddSurface("empty");
    m.AddTexture("hull.png");
    m.AddTexture("no such file.pcx");
    std::vector<uint8_t> px(16 * 8);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7);
    m.textures[0].image.SetIndexed(16, 8, px.data());

    BuildCube(m, 16);  // six quads, textured and flat below
    for (int32_t i = 0; i < 6; ++i) {
        Poly& p = m.polys[i];
        p.texture = 0;
        p.flags = i < 3 ? PolyFlag::FlatShaded : 0;
        if (i == 1) p.flags |= PolyFlag::Specular1;
        if (i == 2) p.flags |= PolyFlag::Specular2 | PolyFlag::Transparent;
        if (i == 4) p.flags |= PolyFlag::Luminous;
        if (i == 5) p.texture = 1;
    }
    BuildCube(m, 8, wing);  // plain colours
    // None of them white: assimp merges materials that differ in their
    // names alone, and the slot without an image is a white material.
    for (int32_t i = 6; i < 12; ++i) m.polys[i].colour = i % 2 ? 0x123456 : 0xC0C0C0;
    m.polys[7].flags = PolyFlag::Luminous | PolyFlag::Specular2;
    // Fans of 3 to 8 corners on the hidden surface, and a poly with no area.
    for (int n = 3; n <= kMaxPolyVerts; ++n) {
        Poly& p = m.polys[AddPoly(m, {}, 0, -1, stowed)];
        for (int k = 0; k < n; ++k) {
            const double a = 6.2831853 * k / n;
            p.verts[k] = AddVertex(m, static_cast<float>(40 + 10 * std::cos(a)), static_cast<float>(10 * std::sin(a)),
                                   static_cast<float>(n));
        }
        p.count = n;
        p.colour = 0xC0C0C0;
    }
    const int32_t v = AddVertex(m, 5, 5, 5);
    m.polys[AddPoly(m, {v, v, v})].colour = 0x123456;
    RecomputeAndAsk(m);
    s.triangles = 12 + 12 + (1 + 2 + 3 + 4 + 5 + 6) + 1;
    // hull.png, its Specular 1, its Specular 2 Transparent, its Luminous, the
    // missing slot, two colours, one colour Specular 2 Luminous.
    s.materials = 8;
}

}  // namespace

TEST(GltfToolsTest, TheValidatorFindsNoErrorOrWarningInAnythingWeWrite) {
    if (!HaveValidator()) GTEST_SKIP() << "the glTF Validator is not installed (npm could not reach its registry)";
    HeadlessMessages quiet;
    TempDir dir;
    Sample sample;
    FillSample(sample);
    auto empty = NewDoc();
    std::string files;
    for (const char* name : {"sample.gltf", "sample.glb", "empty.gltf", "empty.glb"}) {
        QuarnDoc& doc = std::string(name).rfind("empty", 0) == 0 ? *empty : *sample.doc;
        ASSERT_EQ(Shown(WriteGltfFile(doc.model, SurfaceList(doc), dir / name, AskUser)), 1) << name;
        files += " '" + (dir / name) + "'";
    }
    std::string report;
    const int status = RunTool("NODE_PATH='" + kValidatorModules + "' node '" + QUARN_SOURCE_DIR +
                                   "/scripts/gltf-validate.js'" + files,
                               report, ToolErrors::Kept);
    EXPECT_EQ(status, 0) << report;
    for (const char* name : {"sample.gltf", "sample.glb", "empty.gltf", "empty.glb"})
        EXPECT_NE(report.find(std::string(name) + ": 0 errors, 0 warnings"), std::string::npos) << report;
}

TEST(GltfToolsTest, AssimpReadsOurTrianglesAndMaterials) {
    if (!HaveTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    HeadlessMessages quiet;
    TempDir dir;
    Sample sample;
    FillSample(sample);
    for (const char* name : {"sample.gltf", "sample.glb"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Shown(WriteGltfFile(sample.doc->model, SurfaceList(*sample.doc), dir / name, AskUser)), 1);
        std::string info;
        ASSERT_EQ(RunTool("assimp info '" + (dir / name) + "'", info, ToolErrors::Kept), 0) << info;
        EXPECT_EQ(NumberAfter(info, "\nFaces:"), sample.triangles) << info;
        EXPECT_EQ(NumberAfter(info, "\nMaterials:"), sample.materials) << info;
    }
}

TEST(GltfToolsTest, AGltfThatAssimpWritesComesBackWithItsTrianglesAndPositions) {
    if (!HaveTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    HeadlessMessages quiet;
    TempDir dir;
    auto source = NewDoc();
    BuildCube(source->model, 32);
    RecomputeAndAsk(source->model);
    ASSERT_EQ(Shown(WriteObjFile(source->model, dir / "cube.obj", AskUser)), 1);
    std::string out;
    ASSERT_EQ(RunTool("assimp export '" + (dir / "cube.obj") + "' '" + (dir / "cube.gltf") + "'", out, ToolErrors::Kept), 0) << out;
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir / "cube.gltf"), OpenOutcome::Opened);
    const Model& m = doc->model;
    EXPECT_EQ(m.polyCount, 12);
    // The OBJ file holds the model turned to y up, which assimp keeps in
    // its glTF, and our reader turns it back.  Every corner is a corner of
    // the cube, and every corner of the cube is used.
    std::set<std::array<long, 3>> seen;
    for (int32_t i = 0; i < m.polyCount; ++i)
        for (int k = 0; k < m.polys[i].count; ++k) {
            const Point& p = m.verts.location[m.polys[i].verts[k]];
            for (float c : {p.x, p.y, p.z}) EXPECT_FLOAT_EQ(std::fabs(c), 32.0f);
            seen.insert({std::lround(p.x), std::lround(p.y), std::lround(p.z)});
        }
    EXPECT_EQ(seen.size(), 8u);
}
