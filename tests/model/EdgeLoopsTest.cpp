#include "model/EdgeLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "model/EdgeIndex.h"
#include "model/ModelFixtures.h"

namespace {

// A grid of side x side quads on (side + 1)^2 vertices, row by row.
void BuildGrid(Model& m, int side) {
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) AddVert(m, float(x), float(y), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int32_t v = y * (side + 1) + x;
            AddPoly(m, {v, v + 1, v + side + 2, v + side + 1});
        }
}

// A cube of six quads.
void BuildCube(Model& m) {
    for (int i = 0; i < 8; ++i) AddVert(m, float(i & 1), float((i >> 1) & 1), float(i >> 2));
    AddPoly(m, {0, 2, 3, 1});
    AddPoly(m, {4, 5, 7, 6});
    AddPoly(m, {0, 1, 5, 4});
    AddPoly(m, {2, 6, 7, 3});
    AddPoly(m, {0, 4, 6, 2});
    AddPoly(m, {1, 3, 7, 5});
}

// A cylinder of `sectors` side quads, each cap one poly of `sectors` corners.
void BuildCylinder(Model& m, int sectors) {
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < sectors; ++s) {
            const double a = 2 * M_PI * s / sectors;
            AddVert(m, float(std::cos(a)), float(std::sin(a)), float(z));
        }
    for (int s = 0; s < sectors; ++s) {
        const int32_t n = (s + 1) % sectors;
        AddPoly(m, {s, n, sectors + n, sectors + s});
    }
    Poly& bottom = m.polys[AddPoly(m, {})];
    Poly& top = m.polys[AddPoly(m, {})];
    for (int s = 0; s < sectors; ++s) {
        bottom.verts[bottom.count++] = sectors - 1 - s;
        top.verts[top.count++] = sectors + s;
    }
}

// The first edge whose ends satisfy the test.
int32_t FirstEdge(const EdgeIndex& index, const std::function<bool(MeshEdge)>& test) {
    for (int32_t e = 0; e < index.Count(); ++e)
        if (test(index.Edge(e))) return e;
    return -1;
}

struct Case {
    const char* name;
    std::function<void(Model&)> build;
    std::function<bool(const EdgeIndex&, MeshEdge)> pick;
    size_t loop, ring;
};

bool Distinct(const std::vector<int32_t>& edges) {
    return std::set<int32_t>(edges.begin(), edges.end()).size() == edges.size();
}

}  // namespace

// The counts Blender 3.4's loop_multi_select gives on the same meshes
// (scripts/blender-loops.py), except the cylinder's rim, where Blender walks
// round the cap it borders and a loop here stops at the cap's corners.
TEST(EdgeLoops, LoopsAndRingsStopAtPolesBordersAndPolysThatAreNoQuads) {
    const Case cases[] = {
        {"grid interior", [](Model& m) { BuildGrid(m, 5); },
         [](const EdgeIndex&, MeshEdge e) { return e.a == 8 && e.b == 9; }, 5, 6},
        {"grid border", [](Model& m) { BuildGrid(m, 5); },
         [](const EdgeIndex&, MeshEdge e) { return e.a == 1 && e.b == 2; }, 5, 6},
        {"cube", BuildCube, [](const EdgeIndex&, MeshEdge e) { return e.a == 0 && e.b == 1; }, 1, 4},
        {"cylinder side", [](Model& m) { BuildCylinder(m, 8); },
         [](const EdgeIndex&, MeshEdge e) { return e.a == 0 && e.b == 8; }, 1, 8},
        {"cylinder rim", [](Model& m) { BuildCylinder(m, 8); },
         [](const EdgeIndex&, MeshEdge e) { return e.a == 0 && e.b == 1; }, 1, 2},
    };
    for (const Case& c : cases) {
        auto m = std::make_unique<Model>();
        c.build(*m);
        EdgeIndex index;
        index.Build(*m);
        const int32_t e = FirstEdge(index, [&](MeshEdge edge) { return c.pick(index, edge); });
        ASSERT_GE(e, 0) << c.name;
        const std::vector<int32_t> loop = EdgeLoop(*m, index, e), ring = EdgeRing(*m, index, e);
        EXPECT_EQ(loop.size(), c.loop) << c.name;
        EXPECT_EQ(ring.size(), c.ring) << c.name;
        EXPECT_EQ(loop.front(), e) << c.name;
        EXPECT_TRUE(Distinct(loop) && Distinct(ring)) << c.name;
    }
}

TEST(EdgeLoops, AClosedLoopGoesRoundOnceAndALoopRunsStraight) {
    // The middle row of a cylinder of two rows of quads and no caps: every
    // vertex there has four edges between four quads.
    auto m = std::make_unique<Model>();
    const int kSectors = 6;
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < kSectors; ++s) AddVert(*m, float(s), 0, float(z));
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < kSectors; ++s) {
            const int32_t n = (s + 1) % kSectors;
            AddPoly(*m, {z * kSectors + s, z * kSectors + n, (z + 1) * kSectors + n, (z + 1) * kSectors + s});
        }
    EdgeIndex index;
    index.Build(*m);
    const std::vector<int32_t> loop = EdgeLoop(*m, index, index.Find(kSectors, kSectors + 1));
    ASSERT_EQ(loop.size(), size_t(kSectors));
    for (int32_t e : loop) EXPECT_TRUE(index.Edge(e).a >= kSectors && index.Edge(e).b < 2 * kSectors);
    // Across the rows, a loop of a grid keeps to its column.
    auto grid = std::make_unique<Model>();
    BuildGrid(*grid, 4);
    index.Build(*grid);
    for (int32_t e : EdgeLoop(*grid, index, index.Find(7, 12))) {
        EXPECT_EQ(index.Edge(e).a % 5, 2);
        EXPECT_EQ(index.Edge(e).b - index.Edge(e).a, 5);
    }
    EXPECT_TRUE(EdgeLoop(*grid, index, -1).empty());
    EXPECT_TRUE(EdgeRing(*grid, index, index.Count()).empty());
}
