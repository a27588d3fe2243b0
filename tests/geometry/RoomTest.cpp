// Every operation that adds geometry, tried with exactly the room it needs and
// with one vertex or one poly less: it either fits exactly or refuses before
// changing anything.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "GeometryFixtures.h"
#include "geometry/EdgeMidpointTable.h"
#include "document/UnusedVerts.h"

using namespace geo_test;

namespace {

// The two counts are exact net additions, since the test both fills the model up to the limit
// minus them and expects to land on the limit afterwards.
struct RoomCase {
    const char* name;
    // Builds what the operation works on (selected as it needs).
    std::function<void(Model&, Selection&)> setup;
    std::function<Outcome(Model&, Selection&)> run;
    int verts, polys;  // what the operation adds
    const char* what;  // the subject of its refusal
};

// GoogleTest names a failing case by its parameter: the case's name, not its bytes.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

// CreatePoly leaves its own selection behind, so everything is cleared first and the finished
// model has poly 0 picked alone, with no vertex selected. The recompute gives the quad its plane
// before an operation runs on it.
void OneQuad(Model& m, Selection& s) {
    m.CreatePoly(s, 4, 0, 0, 0);
    s.SelectAll(m, false);
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
    s.SelectPoly(m, 0, true);
}

// The bits of i give the positions (0,0), (1,0), (0,1), (1,1), so the vertices are selected row by
// row and not around the outline.
void FourVertices(Model& m, Selection& s) {
    for (int i = 0; i < 4; ++i) s.SelectVertex(m, AddVertex(m, float(i & 1), float(i >> 1), 0), true);
}

void Nothing(Model&, Selection&) {}

// Operations that replace the selected quad count only the difference: Subdivide turns one quad
// into four, so it adds 3 polys, and its 5 vertices are four edge midpoints and a centre. Seal
// reuses the selected vertices and adds none.
const RoomCase kCases[] = {
    {"Poly", Nothing, [](Model& m, Selection& s) { return m.CreatePoly(s, 3, 0, 0, 0); }, 3, 1, "Poly"},
    {"Cube", Nothing, [](Model& m, Selection& s) { return m.CreateCube(s, 1, 1, 1, 0, 0, 0); }, 8, 6, "Cube"},
    {"Cone", Nothing, [](Model& m, Selection& s) { return m.CreateCone(s, 64, 1, 1, 1, 0, 0, 0); }, 65, 126, "Cone"},
    {"Cylinder", Nothing, [](Model& m, Selection& s) { return m.CreateCylinder(s, 8, 1, 1, 1, 1, 0, 0, 0); }, 16, 14,
     "Cylinder"},
    {"Sphere", Nothing, [](Model& m, Selection& s) { return m.CreateSphere(s, 12, 6, 1, 1, 1, 0, 0, 0); }, 93, 96,
     "Sphere"},
    {"Extrude", OneQuad, [](Model& m, Selection& s) { return m.Extrude(s, ExtrudeKind::Extrude, 5); }, 4, 4,
     "Extrusion"},
    {"Bevel", OneQuad, [](Model& m, Selection& s) { return m.Extrude(s, ExtrudeKind::Bevel, 5); }, 4, 4, "Bevel"},
    {"Stud", OneQuad, [](Model& m, Selection& s) { return m.Extrude(s, ExtrudeKind::Stud, 5); }, 1, 3, "Stud"},
    {"Subdivide", OneQuad, [](Model& m, Selection& s) { EdgeMidpointTable t; return m.Subdivide(s, t); }, 5, 3, "Subdivision"},
    {"Split1", OneQuad, [](Model& m, Selection& s) { EdgeMidpointTable t; return m.Split1(s, t); }, 2, 1, "Split"},
    {"Split2", OneQuad, [](Model& m, Selection& s) { EdgeMidpointTable t; return m.Split2(s, t); }, 2, 1, "Split"},
    {"Seal", FourVertices, [](Model& m, Selection& s) { return m.Seal(s); }, 0, 1, "Seal"},
};

class Room : public ::testing::TestWithParam<RoomCase> {};

}  // namespace

// For Cube, with 8 vertices and 6 polys, the exact variant starts at kMaxVertices - 8 and ends at
// kMaxVertices. The variant short of one vertex starts at kMaxVertices - 7 and has to be refused.
TEST_P(Room, FitsExactlyOrRefusesBeforeChangingAnything) {
    const RoomCase& c = GetParam();
    struct Variant {
        int vertsShort, polysShort;
        const char* lacking;
    };
    // Just one limit is short at a time, so the refusal must name that one.
    for (const Variant v : {Variant{0, 0, nullptr}, Variant{1, 0, "verts"}, Variant{0, 1, "polys"}}) {
        // With nothing to add, as for Seal, one vertex short would mean filling past kMaxVertices.
        if (v.vertsShort && c.verts == 0) continue;
        auto m = NewModel();
        Selection sel;
        c.setup(*m, sel);
        // Filling comes after the setup, so the vertices and polys the setup made count towards
        // the totals.
        FillTo(*m, kMaxVertices - c.verts + v.vertsShort, kMaxPolys - c.polys + v.polysShort);
        const State before = Capture(*m, sel);
        HeadlessMessages boxes;
        const int result = Shown(c.run(*m, sel));
        if (!v.lacking) {
            EXPECT_EQ(result, 1) << c.name;
            EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
            EXPECT_EQ(m->verts.count, kMaxVertices) << c.name;
            EXPECT_EQ(m->polyCount, kMaxPolys) << c.name;
        } else {
            EXPECT_EQ(result, 0) << c.name << " short of " << v.lacking;
            EXPECT_EQ(Texts(boxes), (std::vector<std::string>{std::string("ERROR: ") + c.what +
                                                               " will result in too many " + v.lacking}));
            // The snapshot was taken after filling, so a refusal that came halfway through the
            // work would show up here.
            EXPECT_EQ(Capture(*m, sel), before) << c.name << " short of " << v.lacking;
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the name of each new entry in kCases.
INSTANTIATE_TEST_SUITE_P(Operations, Room, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
