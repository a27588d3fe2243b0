/*
 * Checks the vertices, polys, selection and texture coordinates that the primitive builders append
 * to a model. One parameterised test runs a table of shapes through the rules they share: append
 * after existing geometry, select just the new part, face outwards and stay within the box. The
 * tests after it pin down each builder's exact vertex order, corner lists and angle arithmetic.
 * Those lists matter beyond this suite, since code that picks a face by slot number, such as slot
 * 0 for the top of a cube, depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "GeometryFixtures.h"
#include "document/UnusedVerts.h"

using namespace geo_test;

namespace {

// One row of the shape table. The lambda hides the differing argument lists, so that a single test
// body can run any builder.
struct PrimitiveCase {
    const char* name;
    std::function<Outcome(Model&, Selection&)> create;
    // Counts added by the builder, not model totals. A cone of n sides adds n + 1 vertices, and n
    // sides plus a base of n - 2 triangles, or one quad when n is 4: Cone5 gives 5 + 3 = 8 polys.
    // A sphere of s by r adds (r + 1) * (s + 1) + 2 vertices and (r + 2) * s polys: Sphere12x6
    // gives 7 * 13 + 2 = 93 and 8 * 12 = 96.
    int verts, polys;
};

// GoogleTest names a failing case by its parameter: the case's name, not its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

// Location (10, -20, 30), size (40, 50, 60) unless the case says otherwise.
const PrimitiveCase kPrimitives[] = {
    {"Triangle", [](Model& m, Selection& s) { return m.CreatePoly(s, 3, 10, -20, 30); }, 3, 1},
    {"Square", [](Model& m, Selection& s) { return m.CreatePoly(s, 4, 10, -20, 30); }, 4, 1},
    {"Cube", [](Model& m, Selection& s) { return m.CreateCube(s, 40, 50, 60, 10, -20, 30); }, 8, 6},
    {"Cone3", [](Model& m, Selection& s) { return m.CreateCone(s, 3, 40, 50, 60, 10, -20, 30); }, 4, 4},
    {"Cone4", [](Model& m, Selection& s) { return m.CreateCone(s, 4, 40, 50, 60, 10, -20, 30); }, 5, 5},
    {"Cone5", [](Model& m, Selection& s) { return m.CreateCone(s, 5, 40, 50, 60, 10, -20, 30); }, 6, 8},
    {"Cone64", [](Model& m, Selection& s) { return m.CreateCone(s, 64, 40, 50, 60, 10, -20, 30); }, 65, 126},
    {"Cylinder3x1", [](Model& m, Selection& s) { return m.CreateCylinder(s, 3, 1, 40, 50, 60, 10, -20, 30); }, 6, 5},
    {"Cylinder4x2", [](Model& m, Selection& s) { return m.CreateCylinder(s, 4, 2, 40, 50, 60, 10, -20, 30); }, 12, 10},
    {"Cylinder6x1", [](Model& m, Selection& s) { return m.CreateCylinder(s, 6, 1, 40, 50, 60, 10, -20, 30); }, 12, 14},
    {"Cylinder8x1", [](Model& m, Selection& s) { return m.CreateCylinder(s, 8, 1, 40, 50, 60, 10, -20, 30); }, 16, 14},
    {"Cylinder72x16", [](Model& m, Selection& s) { return m.CreateCylinder(s, 72, 16, 40, 50, 60, 10, -20, 30); },
     17 * 72, 16 * 72 + 140},
    {"Sphere12x6", [](Model& m, Selection& s) { return m.CreateSphere(s, 12, 6, 40, 50, 60, 10, -20, 30); }, 93, 96},
    {"Sphere6x4", [](Model& m, Selection& s) { return m.CreateSphere(s, 6, 4, 40, 50, 60, 10, -20, 30); }, 37, 36},
    {"Sphere32x16", [](Model& m, Selection& s) { return m.CreateSphere(s, 32, 16, 40, 50, 60, 10, -20, 30); },
     17 * 33 + 2, 18 * 32},
};

// Holds no state; it exists to tie the parameter type to the suite name used by TEST_P and the
// instantiation below.
class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

}  // namespace

// Every primitive appends after what is there, selects exactly the new
// geometry in index order, faces outwards and stays within its box.
TEST_P(Primitives, AppendSelectFaceOutwardsAndFitTheBox) {
    const PrimitiveCase& c = GetParam();
    auto m = NewModel();
    Selection sel;
    // The model starts with a triangle, so a builder that numbered its corners from 0 instead of
    // from the current vertex count would be caught.
    AddVertex(*m, 1, 2, 3);
    AddVertex(*m, 4, 5, 6);
    AddVertex(*m, 7, 8, 0);
    AddPoly(*m, {0, 1, 2});
    // This slot is past polyCount and is the first one the builder fills. The colour and texture
    // checks below fail if it is not reset.
    m->polys[1].colour = 0x123456;  // a used-before scratch slot
    m->polys[1].texture = 5;

    ASSERT_EQ(Shown(c.create(*m, sel)), 1);
    ASSERT_EQ(m->verts.count, 3 + c.verts);
    ASSERT_EQ(m->polyCount, 1 + c.polys);
    std::vector<int32_t> verts, polys;
    for (int32_t v = 3; v < m->verts.count; ++v) verts.push_back(v);
    for (int32_t p = 1; p < m->polyCount; ++p) polys.push_back(p);
    EXPECT_EQ(sel.Vertices(), verts);
    EXPECT_EQ(sel.Polys(), polys);
    EXPECT_EQ(m->verts.selected[0], 0);
    EXPECT_EQ(m->polys[0].selected, 0);

    HeadlessMessages boxes;
    RecomputeAndAsk(*m);
    EXPECT_TRUE(boxes.Boxes().empty()) << "every new vertex is used";
    // A flat poly has no inside to face away from, so these two are checked for a +z normal
    // instead.
    const bool isPoly = std::string(c.name) == "Triangle" || std::string(c.name) == "Square";
    const Point4 centre(10, -20, 30);
    for (int32_t p = 1; p < m->polyCount; ++p) {
        const Poly& poly = m->polys[p];
        EXPECT_EQ(poly.colour, 0xFFFFFFu);
        EXPECT_EQ(poly.texture, -1);
        EXPECT_EQ(poly.surface, 0u);
        if (isPoly) {
            EXPECT_NEAR(poly.plane.n.z, 1.0, 1e-9);
        } else {
            // The centre lies inside these convex solids, so the vector from it to a face's
            // centroid must agree in direction with an outward normal.
            const double out = Dot(poly.plane.n, Point4(poly.centroid) - centre);
            EXPECT_GT(out, 0.0) << c.name << " poly " << p << " faces inwards";
        }
    }
    // These are half extents, since the size arguments reach from the centre to each side.
    // CreatePoly takes no size and spans 64 either way in x and y, with no height.
    const double sx = isPoly ? 64 : 40, sy = isPoly ? 64 : 50, sz = isPoly ? 0 : 60;
    for (int32_t v = 3; v < m->verts.count; ++v) {
        const Point& q = m->verts.location[v];
        EXPECT_LE(std::fabs(q.x - 10), sx + 1e-3);
        EXPECT_LE(std::fabs(q.y + 20), sy + 1e-3);
        EXPECT_LE(std::fabs(q.z - 30), sz + 1e-3);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, hence forms such as Cylinder3x1 in the table.
INSTANTIATE_TEST_SUITE_P(Shapes, Primitives, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreatePoly, SquareCornersListedBackwardsAndOtherSideCountsDoNothing) {
    auto m = NewModel();
    Selection sel;
    ASSERT_EQ(Shown(m->CreatePoly(sel, 4, 100, 0, 5)), 1);
    EXPECT_EQ(m->verts.location[0], Point(36, 64, 5));
    EXPECT_EQ(m->verts.location[1], Point(164, 64, 5));
    EXPECT_EQ(m->verts.location[2], Point(164, -64, 5));
    EXPECT_EQ(m->verts.location[3], Point(36, -64, 5));
    // The vertices run clockwise seen from +z, so the poly lists them in reverse to get a normal
    // along +z.
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{3, 2, 1, 0}));
    // Just below and just above the supported counts of 3 and 4. The four vertices and the
    // selection of the earlier square must survive the refusal.
    for (int k : {2, 5}) {
        EXPECT_EQ(Shown(m->CreatePoly(sel, k, 0, 0, 0)), 0);
        EXPECT_EQ(m->verts.count, 4);
        EXPECT_EQ(sel.VertexCount(), 4);
    }
}

TEST(CreateCube, CornersAndFacesInTheirOrder) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 1, 2, 3, 10, 20, 30);
    // The sizes are half extents: x is 10 +/- 1, y is 20 +/- 2 and z is 30 +/- 3. Vertices 0 to 3
    // form the top ring, and each has its bottom partner at index + 4.
    const Point expect[8] = {{9, 22, 33}, {11, 22, 33}, {11, 18, 33}, {9, 18, 33},
                             {9, 22, 27}, {11, 22, 27}, {11, 18, 27}, {9, 18, 27}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->verts.location[i], expect[i]) << i;
    // In slot order the faces are +z, -y, -z, +y, +x and -x.
    const std::vector<std::vector<int32_t>> faces = {{3, 2, 1, 0}, {7, 6, 2, 3}, {4, 5, 6, 7},
                                                     {5, 4, 0, 1}, {6, 5, 1, 2}, {4, 7, 3, 0}};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(Corners(*m, f), faces[f]) << f;
}

TEST(CreateCube, ZeroSizeGivesCoincidentCornersAndZeroNormals) {
    auto m = NewModel();
    Selection sel;
    m->CreateCube(sel, 0, 0, 0, 5, 5, 5);
    RecomputeAndAsk(*m);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->verts.location[i], Point(5, 5, 5));
    // The faces have no area, so the normals must be zero and not NaN.
    for (int f = 0; f < 6; ++f) EXPECT_EQ(m->polys[f].plane.n.Length(), 0.0);
}

TEST(CreateCone, SquareBaseHasItsCornersAtFortyFiveDegrees) {
    auto m = NewModel();
    Selection sel;
    m->CreateCone(sel, 4, 10, 10, 10, 0, 0, 0);
    // The apex is vertex 0 and the base ring starts at 1.
    EXPECT_EQ(m->verts.location[0], Point(0, 0, 10));
    const float s[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // sin, cos signs at 45, 135, 225, 315
    for (int i = 0; i < 4; ++i) {
        const Point& b = m->verts.location[1 + i];
        // 10 * sin 45 degrees is 7.0710678. With x from the sine and y from the cosine, the ring
        // runs clockwise seen from +z, and the half-step start makes the square's sides parallel
        // to the axes.
        EXPECT_NEAR(b.x, s[i][0] * 7.0710678, 1e-4) << i;
        EXPECT_NEAR(b.y, s[i][1] * 7.0710678, 1e-4) << i;
        EXPECT_EQ(b.z, -10);
    }
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{0, 2, 1}));
    // The last side wraps from base vertex 4 back to 1; the base then follows the four sides in
    // slot 4.
    EXPECT_EQ(Corners(*m, 3), (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(Corners(*m, 4), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(CreateCone, FiveFacesGetAFanOfThreeBaseTriangles) {
    auto m = NewModel();
    Selection sel;
    m->CreateCone(sel, 5, 10, 10, 10, 0, 0, 0);
    EXPECT_EQ(m->verts.location[1], Point(0, 10, -10));  // the first base angle is 0
    // The angle steps by the single-precision fifth of 6.283184, not of 2 pi.
    const double step = static_cast<float>(6.283184 / 5);
    // The angle is summed step by step because the comparison below is exact: multiplying i by the
    // step could round differently in the last bit.
    double angle = 0;
    for (int i = 0; i < 5; ++i, angle += step)
        EXPECT_EQ(m->verts.location[1 + i], Point(static_cast<float>(10 * std::sin(angle)),
                                                  static_cast<float>(10 * std::cos(angle)), -10))
            << i;
    // Slots 0 to 4 hold the sides. The base fans out from vertex 1, and five corners need 5 - 2 =
    // 3 triangles.
    EXPECT_EQ(Corners(*m, 5), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Corners(*m, 6), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(Corners(*m, 7), (std::vector<int32_t>{1, 4, 5}));
}

TEST(CreateCylinder, RingsStackDownYAndTheAngleRunsOnAcrossRings) {
    auto m = NewModel();
    Selection sel;
    m->CreateCylinder(sel, 4, 2, 10, 20, 30, 0, 0, 0);
    const double step = static_cast<float>(6.283184 / 4);
    // Two bands need three rings, so j runs to 2 inclusive.
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i < 4; ++i) {
            const Point& q = m->verts.location[j * 4 + i];
            double angle = step * 0.5;
            // The angle does not restart on a new ring. Ring 1 begins four steps after ring 0,
            // which is a hair short of a full turn because 6.283184 is slightly less than 2 pi.
            for (int k = 0; k < j * 4 + i; ++k) angle += step;
            EXPECT_FLOAT_EQ(q.x, static_cast<float>(10 * std::sin(angle)));
            // The rings go from +20 through 0 to -20.
            EXPECT_FLOAT_EQ(q.y, static_cast<float>(20 - 2.0 * j * 20 / 2));
            EXPECT_FLOAT_EQ(q.z, static_cast<float>(-30 * std::cos(angle)));
        }
    EXPECT_EQ(Corners(*m, 3), (std::vector<int32_t>{3, 0, 4, 7}));  // the band wraps
    // The two bands of four walls fill slots 0 to 7, so the caps start at 8. They are wound in
    // opposite directions to face up and down the y axis.
    EXPECT_EQ(Corners(*m, 8), (std::vector<int32_t>{0, 3, 2, 1}));  // top cap
    EXPECT_EQ(Corners(*m, 9), (std::vector<int32_t>{8, 9, 10, 11}));  // bottom cap
}

TEST(CreateCylinder, CapsAtTheirSectorCounts) {
    struct Case {
        int sectors;
        std::vector<std::vector<int32_t>> top, bottom;
    };
    // Three sectors close with one triangle, eight with a strip of three quads and six with a fan
    // of four triangles from the ring's first vertex. With one band, the bottom ring's indices
    // start at the sector count.
    const Case cases[] = {
        {3, {{0, 2, 1}}, {{3, 4, 5}}},
        {8, {{0, 7, 6, 1}, {1, 6, 5, 2}, {2, 5, 4, 3}}, {{8, 9, 14, 15}, {9, 10, 13, 14}, {10, 11, 12, 13}}},
        {6, {{0, 5, 4}, {0, 4, 3}, {0, 3, 2}, {0, 2, 1}}, {{6, 7, 8}, {6, 8, 9}, {6, 9, 10}, {6, 10, 11}}},
    };
    for (const Case& c : cases) {
        auto m = NewModel();
        Selection sel;
        m->CreateCylinder(sel, c.sectors, 1, 1, 1, 1, 0, 0, 0);
        const int caps = static_cast<int>(c.top.size());
        // There is one wall per sector, then the top cap's polys, then the bottom's. For eight
        // sectors that is 8 + 2 * 3 = 14, with the top in slots 8 to 10 and the bottom in 11 to
        // 13.
        ASSERT_EQ(m->polyCount, c.sectors + 2 * caps);
        for (int k = 0; k < caps; ++k) {
            EXPECT_EQ(Corners(*m, c.sectors + k), c.top[k]) << c.sectors;
            EXPECT_EQ(Corners(*m, c.sectors + caps + k), c.bottom[k]) << c.sectors;
        }
    }
}

TEST(CreateSphere, SeamPolesAndTextureCoordinates) {
    auto m = NewModel();
    Selection sel;
    m->CreateSphere(sel, 12, 6, 10, 10, 10, 100, 50, 0);
    // Between the poles lie 7 rings of 13 vertices, one more than the 12 sectors because the seam
    // is doubled. The south pole is therefore 1 + 7 * 13 = 92.
    const int32_t north = 0, south = 92, ring0 = 1;
    EXPECT_EQ(m->verts.location[north], Point(100, 50, 10));
    EXPECT_EQ(m->verts.location[south], Point(100, 50, -10));
    // The seam vertices of a ring coincide (to rounding) but are distinct.
    EXPECT_LT(Distance(m->verts.location[ring0], m->verts.location[ring0 + 12]), 1e-4);
    // Top cap: (N, R0 + 1, R0), v 0 at the pole; u at the seam.
    const Poly& top = m->polys[0];
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{north, ring0 + 1, ring0}));
    EXPECT_EQ(top.u[0], 0.5f);
    EXPECT_EQ(top.v[0], 0.0f);
    // Corner 2 is the ring's first seam vertex, with u 1. Its twin at ring0 + 12 has u close to 0,
    // and one shared vertex could not supply both values.
    EXPECT_EQ(top.u[2], 1.0f);
    const Poly& lastTop = m->polys[11];
    EXPECT_FLOAT_EQ(lastTop.u[1], static_cast<float>(1.0 - 12 * double(static_cast<float>(6.283184 / 12)) /
                                                               (2 * 3.141592653589793)));
    // Twelve steps of the shortened 2 pi stop just before a full turn, so u ends slightly above 0
    // instead of reaching it.
    EXPECT_GT(lastTop.u[1], 0.0f);
    // Bottom cap: (P, P - 2 - i, P - 1 - i), last ring's v at the ring corners.
    const float lastRingV = static_cast<float>(7 * (3.141592 / 8) / 3.141592653589793);
    // Seven rings divide the way from pole to pole into eight steps, so the last ring sits at
    // about 7 / 8.
    EXPECT_NEAR(lastRingV, 0.875, 1e-5);
    // The bottom cap starts at slot 12 + 6 * 12 = 84, after the top cap and six bands. For i = 0
    // the corners are {92, 90, 91}; for i = 11 they are {92, 79, 80}, and 79 is the last ring's
    // first vertex.
    for (int i = 0; i < 12; ++i) {
        const Poly& b = m->polys[84 + i];
        EXPECT_EQ(Corners(*m, 84 + i), (std::vector<int32_t>{south, south - 2 - i, south - 1 - i}));
        EXPECT_EQ(b.v[0], 1.0f);
        EXPECT_EQ(b.v[1], lastRingV);
        EXPECT_EQ(b.v[2], lastRingV);
    }
    // A band quad copies its vertices' values corner by corner.
    EXPECT_EQ(Corners(*m, 12), (std::vector<int32_t>{1, 2, 15, 14}));
    // Corner 2 is vertex 15, on the second ring, which starts at 14, so its v is two of the eight
    // steps, about 0.25.
    EXPECT_EQ(m->polys[12].v[2], static_cast<float>(2 * (3.141592 / 8) / 3.141592653589793));
}
