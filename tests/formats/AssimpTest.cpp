// Another program reads what we write and writes what we read: the assimp
// command line tools, run as whole processes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ChunkReader.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/ToolProcess.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The number after "Faces:" in assimp's summary.
long FacesOf(const std::string& info) {
    const size_t at = info.find("\nFaces:");
    return at == std::string::npos ? -1 : std::strtol(info.c_str() + at + 7, nullptr, 10);
}

// The quoted names listed in one section of assimp's summary, from its
// title to the next section.
std::multiset<std::string> NamesIn(const std::string& info, const std::string& title, const std::string& next) {
    std::multiset<std::string> names;
    size_t at = info.find(title);
    if (at == std::string::npos) return names;
    const size_t stop = std::min(info.find(next, at), info.size());
    while ((at = info.find("\n    '", at)) != std::string::npos && at < stop) {
        const size_t start = at + 6;
        const size_t end = info.find('\'', start);
        if (end == std::string::npos) break;
        names.insert(info.substr(start, end - start));
        at = end;
    }
    return names;
}

using Triangle = std::array<std::array<long, 3>, 3>;

// A triangle's corners to a thousandth, turned (keeping the winding) so
// that the smallest corner comes first: equal triangles compare equal
// whichever corner a program lists first.
Triangle Canonical(const Point& a, const Point& b, const Point& c) {
    auto q = [](const Point& p) {
        return std::array<long, 3>{std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
    };
    Triangle t{q(a), q(b), q(c)};
    const long first = std::min_element(t.begin(), t.end()) - t.begin();
    std::rotate(t.begin(), t.begin() + first, t.end());
    return t;
}

// An octahedron of the given radius: six vertices, eight triangles.  Its
// tips lie at different distances, so that no turn or mirror of it
// but the identity gives it back.
void BuildOctahedron(Model& m, float r) {
    const float pts[6][3] = {{r, 0, 0}, {-r / 2, 0, 0}, {0, r * 0.75f, 0}, {0, -r / 4, 0}, {0, 0, r * 0.9f}, {0, 0, -r * 0.6f}};
    for (const auto& p : pts) AddVertex(m, p[0], p[1], p[2]);
    const int tris[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (const auto& t : tris) AddPoly(m, {t[0], t[1], t[2]});
}

}  // namespace

TEST(AssimpTest, AssimpReadsOurObjAndMtlPair) {
    if (!HaveTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    Model& m = doc->model;
    BuildCube(m, 20);  // six quads: 12 triangles
    m.AddTexture("hull.pcx");
    m.AddTexture("deck.pcx");
    const int32_t a = AddVertex(m, 0, 0, 40), b = AddVertex(m, 10, 0, 30), c = AddVertex(m, 0, 10, 30);
    const int32_t d = AddVertex(m, -10, 0, 30), e = AddVertex(m, 0, -10, 30);
    AddPoly(m, {a, b, c}, PolyFlag::FlatShaded, 0);                 // 1 triangle
    AddPoly(m, {b, c, d, e, a}, PolyFlag::Specular1, 1);            // 3 triangles
    m.polys[0].texture = 0;
    m.polys[1].texture = 0;
    m.polys[1].flags = PolyFlag::Specular1 | PolyFlag::Specular2;  // hull-shiny
    m.polys[2].flags = PolyFlag::Luminous;                          // untextured, luminous
    RecomputeAndAsk(m);
    ASSERT_EQ(Shown(WriteObjFile(doc->model, dir / "ship.obj", AskUser)), 1);

    std::string info;
    ASSERT_EQ(RunTool("assimp info " + Quoted(dir / "ship.obj"), info, ToolErrors::Dropped), 0) << info;
    EXPECT_EQ(FacesOf(info), 12 + 1 + 3) << info;
    // Exactly the materials our faces use, three of them with a texture.
    const std::multiset<std::string> materials = {"hull", "hull-shiny", "quarn.untextured-luminous",
                                                  "quarn.untextured", "deck-buff"};
    EXPECT_EQ(NamesIn(info, "Named Materials:", "\nTexture Refs:"), materials) << info;
    const std::multiset<std::string> textures = {"hull.pcx", "hull.pcx", "deck.pcx"};
    EXPECT_EQ(NamesIn(info, "Texture Refs:", "\nNode hierarchy:"), textures) << info;
    // assimp makes up a material for a name the library lacks; every name
    // must be in the library for the pair to load without warnings.
    const std::string obj = ReadText(dir / "ship.obj");
    const std::string mtl = ReadText(dir / "ship.mtl");
    for (size_t at = obj.find("usemtl "); at != std::string::npos; at = obj.find("usemtl ", at + 1)) {
        const std::string name = obj.substr(at + 7, obj.find('\n', at) - at - 7);
        EXPECT_NE(mtl.find("newmtl " + name + "\n"), std::string::npos) << name;
    }
}

TEST(AssimpTest, OurReaderTakesA3dsFileAssimpWrote) {
    if (!HaveTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    for (const float radius : {4.0f, 40.0f}) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        BuildOctahedron(doc->model, radius);
        RecomputeAndAsk(doc->model);
        ASSERT_EQ(Shown(WriteObjFile(doc->model, dir / "oct.obj", AskUser)), 1);
        std::string out;
        ASSERT_EQ(RunTool("assimp export " + Quoted(dir / "oct.obj") + " " + Quoted(dir / "oct.3ds"), out, ToolErrors::Dropped), 0) << out;

        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(dir / "oct.3ds"), OpenOutcome::Opened);
        const Model& r = back->model;
        ASSERT_EQ(r.polyCount, 8);
        // OBJ holds the model turned to y up, (-x, z, y), and 3D Studio
        // keeps what it is given, so the model comes back turned that way
        // with its corners in their order (a turn keeps the winding), and a
        // small one blown up to radius 256.
        const float scale = radius < 16 ? 256.0f / radius : 1.0f;
        std::multiset<Triangle> want, got;
        const Model& m = doc->model;
        auto turned = [&](const Point& p) { return Point(-p.x * scale, p.z * scale, p.y * scale); };
        for (int32_t i = 0; i < m.polyCount; ++i) {
            const Poly& p = m.polys[i];
            want.insert(Canonical(turned(m.verts.location[p.verts[0]]), turned(m.verts.location[p.verts[1]]),
                                  turned(m.verts.location[p.verts[2]])));
        }
        for (int32_t i = 0; i < r.polyCount; ++i) {
            const Poly& p = r.polys[i];
            got.insert(Canonical(r.verts.location[p.verts[0]], r.verts.location[p.verts[1]],
                                 r.verts.location[p.verts[2]]));
        }
        EXPECT_EQ(got, want) << radius;
        EXPECT_DOUBLE_EQ(std::round(r.Radius()), radius < 16 ? 256.0 : radius);
    }
}

// The file's frame as another program sees it: assimp turns what we write
// (OBJ, glTF, GLB) into an OBJ file of its own, which holds every triangle
// in the file's y-up frame.  Each of ours must be there as (-x, z, y) with
// its corners in their order (a turn, not a mirror), and reading assimp's
// file gives our model back.
TEST(AssimpTest, EveryFormatHoldsTheModelTurnedToYUpWithItsFrontAtPlusZ) {
    if (!HaveTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    for (const char* name : {"oct.obj", "oct.gltf", "oct.glb"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        BuildOctahedron(doc->model, 40);
        RecomputeAndAsk(doc->model);
        ASSERT_EQ(doc->OnSaveDocument(dir / name), 1);
        std::string out;
        ASSERT_EQ(RunTool("assimp export " + Quoted(dir / name) + " " + Quoted(dir / "theirs.obj"), out,
                          ToolErrors::Dropped), 0) << out;
        // assimp's own OBJ: "v x y z" and "f a b c" lines (any /vt/vn ignored).
        std::vector<Point> verts;
        std::multiset<Triangle> inFile;
        const std::string theirs = ReadText(dir / "theirs.obj");
        std::istringstream lines(theirs);
        for (std::string line; std::getline(lines, line);) {
            float x, y, z;
            long a, b, c;
            if (std::sscanf(line.c_str(), "v %f %f %f", &x, &y, &z) == 3) verts.emplace_back(x, y, z);
            else if (std::sscanf(line.c_str(), "f %ld%*[^ ] %ld%*[^ ] %ld", &a, &b, &c) == 3 ||
                     std::sscanf(line.c_str(), "f %ld %ld %ld", &a, &b, &c) == 3)
                inFile.insert(Canonical(verts.at(a - 1), verts.at(b - 1), verts.at(c - 1)));
        }
        const Model& m = doc->model;
        std::multiset<Triangle> want;
        auto turned = [](const Point& p) { return Point(-p.x, p.z, p.y); };
        for (int32_t i = 0; i < m.polyCount; ++i) {
            const Poly& p = m.polys[i];
            want.insert(Canonical(turned(m.verts.location[p.verts[0]]), turned(m.verts.location[p.verts[1]]),
                                  turned(m.verts.location[p.verts[2]])));
        }
        EXPECT_EQ(inFile, want) << theirs;

        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(dir / "theirs.obj"), OpenOutcome::Opened);
        std::multiset<Triangle> mine, read;
        for (int32_t i = 0; i < m.polyCount; ++i) {
            const Poly& p = m.polys[i];
            mine.insert(Canonical(m.verts.location[p.verts[0]], m.verts.location[p.verts[1]], m.verts.location[p.verts[2]]));
        }
        const Model& r = back->model;
        for (int32_t i = 0; i < r.polyCount; ++i) {
            const Poly& p = r.polys[i];
            read.insert(Canonical(r.verts.location[p.verts[0]], r.verts.location[p.verts[1]], r.verts.location[p.verts[2]]));
        }
        EXPECT_EQ(read, mine);
    }
}
