/*
 * Checks the vector, matrix, plane and camera arithmetic on small inputs whose answers can be
 * worked out by hand. Results that are exact in binary, or must equal another routine's result,
 * are compared with ==; rounded ones get a tolerance. The polygon tests measure themselves against
 * planes built from three points, and the projection test follows a model point through camera
 * space to the screen. Tests share no state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "math/Camera.h"
#include "math/Matrix.h"
#include "math/Plane.h"
#include "math/Point.h"
#include "math/UnitPair.h"

namespace {

// The default tolerance suits values held in double; tests that end in a single-precision Point
// use a wider one.
void ExpectNear4(const Point4& a, const Point4& b, double eps = 1e-12) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
    EXPECT_NEAR(a.w, b.w, eps);
}

// A cleared plane still has w = 1 in its normal. The comparison is exact, so a tiny leftover
// normal doesn't count as cleared.
bool IsCleared(const Plane& p) { return p.d == 0.0 && p.n == Point4(0, 0, 0, 1.0); }

}  // namespace

// A zero vector has no length to divide by and must come back unchanged, not as NaN. The others
// are 3-4-5 triangles: 3 / 5 = 0.6 and 4 / 5 = 0.8, with w carried through.
TEST(PointTest, NormalizeOfZeroLeavesZeroAndUnitOtherwise) {
    Point z;
    z.Normalize();
    EXPECT_EQ(z, Point(0, 0, 0));
    Point4 z4(0, 0, 0, 7.0);
    z4.Normalize();
    EXPECT_EQ(z4, Point4(0, 0, 0, 7.0));  // w untouched

    Point p(3, 0, 4);
    p.Normalize();
    EXPECT_FLOAT_EQ(p.x, 0.6f);
    EXPECT_FLOAT_EQ(p.z, 0.8f);
    Point4 q(0, 3, 4, 2.0);
    q.Normalize();
    ExpectNear4(q, Point4(0, 0.6, 0.8, 2.0));
}

// The drawing's paired normalisation gives the very bits of Normalize for
// each of the two, whatever the other one is: zero, tiny, huge, negative.
TEST(PointTest, NormalizePairGivesTheBitsOfNormalizeForEach) {
    // The squares of the 1e-300 values underflow to zero even in double, while those of the 1e150
    // values still fit. Each vector is paired with all six, itself included.
    const Point4 vectors[] = {Point4(0, 0, 0), Point4(3, 0, 4),      Point4(-1e-300, 2e-300, 0),
                              Point4(1e150, -3e150, 7e149), Point4(0.1, 0.2, 0.3), Point4(-7, -0.0, 1e-9)};
    for (const Point4& a : vectors)
        for (const Point4& b : vectors) {
            Point4 pa = a, pb = b, wantA = a, wantB = b;
            NormalizePair(pa, pb);
            wantA.Normalize();
            wantB.Normalize();
            for (const auto& [got, want] : {std::pair{pa, wantA}, std::pair{pb, wantB}}) {
                // == takes 0.0 and -0.0 as equal, so the sign of x is compared separately.
                EXPECT_EQ(std::signbit(got.x), std::signbit(want.x));
                EXPECT_EQ(got.x, want.x);
                EXPECT_EQ(got.y, want.y);
                EXPECT_EQ(got.z, want.z);
            }
        }
}

TEST(PointTest, LengthOfLargeSinglePrecisionValuesDoesNotOverflow) {
    // Squares of 1e20 overflow a float; the length is taken in double.
    const Point p(1e20f, 1e20f, 0);
    // Doubles near 1.4e20 lie 16384 apart and floats about 9e12 apart, so this tolerance allows
    // rounding in double but hardly a result cut down to float.
    EXPECT_NEAR(p.Length(), std::sqrt(2.0) * 1e20f, 1e6);
}

// Dividing by w = 2 gives (1, 2, 3) and sets w to 1. With w = 0 the point stays as it is, since a
// division would give infinities.
TEST(PointTest, HomogenizeDividesByWAndSkipsZeroW) {
    Point4 p(2, 4, 6, 2);
    p.Homogenize();
    EXPECT_EQ(p, Point4(1, 2, 3, 1));
    Point4 atInfinity(2, 4, 6, 0);
    atInfinity.Homogenize();
    EXPECT_EQ(atInfinity, Point4(2, 4, 6, 0));
}

TEST(PointTest, CrossAndDotUseXyzOnly) {
    const Point4 a(1, 0, 0, 5), b(0, 1, 0, 9);
    EXPECT_EQ(Cross(a, b), Point4(0, 0, 1, 1.0));
    // 4 + 10 + 18 = 32; counting w would add 10000.
    EXPECT_EQ(Dot(Point4(1, 2, 3, 100), Point4(4, 5, 6, 100)), 32.0);
}

TEST(MatrixTest, RotationsMapAxesAsRightHandedPostMultiplication) {
    struct Case {
        const char* name;
        // A member pointer lets one loop run the three rotations, whose angles are in degrees.
        void (Matrix::*rotate)(double);
        Point in, out;
    };
    const Case cases[] = {
        {"Z maps x to y", &Matrix::RotateZ, {1, 0, 0}, {0, 1, 0}},
        {"X maps y to z", &Matrix::RotateX, {0, 1, 0}, {0, 0, 1}},
        {"Y maps z to x", &Matrix::RotateY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Matrix m;
        (m.*c.rotate)(90);
        const Point r = m.TransformPoint(c.in);
        EXPECT_NEAR(r.x, c.out.x, 1e-6) << c.name;
        EXPECT_NEAR(r.y, c.out.y, 1e-6) << c.name;
        EXPECT_NEAR(r.z, c.out.z, 1e-6) << c.name;
    }
}

TEST(MatrixTest, NewRotationTurnsAboutTheModelAxesFirst) {
    // M <- M * R: the rotation added last acts on the point first.  In the
    // other order y would end on -x.
    Matrix m;
    m.RotateZ(90);
    m.RotateX(90);
    const Point r = m.TransformPoint(Point(0, 1, 0));
    // X(90) takes y to z; Z(90) keeps z.
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 0, 1e-6);
    EXPECT_NEAR(r.z, 1, 1e-6);
}

TEST(MatrixTest, RotateThereAndBackIsIdentity) {
    Matrix m;
    m.RotateX(90);
    m.RotateX(-90);
    m.RotateY(33);
    m.RotateY(-33);
    // Each turn is undone before the next axis starts; interleaved turns about X and Y would not
    // cancel. Sines of 33 degrees are rounded, hence the tolerance.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(m.m[r][k], r == k ? 1.0 : 0.0, 1e-15);
}

TEST(MatrixTest, TransformCarriesWAndTransformPointHomogenizes) {
    Matrix m;
    m.m[3][3] = 2.0;  // a projective w
    m.m[0][3] = 4.0;  // translation along x
    const Point4 t = m.Transform(Point4(1, 2, 3, 1));
    // x is 1 + 4 = 5 and w is 2. TransformPoint then divides by that w, giving 2.5, 1 and 1.5, all
    // exact in binary.
    EXPECT_EQ(t, Point4(5, 2, 3, 2));
    const Point p = m.TransformPoint(Point(1, 2, 3));
    EXPECT_EQ(p, Point(2.5f, 1.0f, 1.5f));
}

TEST(PlaneTest, FromPointsOfDegenerateTrianglesIsCleared) {
    const Point4 cases[][3] = {
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},  // collinear
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},  // coincident
        {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}},  // two equal
    };
    for (const auto& c : cases) {
        Plane p;
        // A stale distance, to show that FromPoints resets the plane when the corners give no
        // direction.
        p.d = 9;
        p.FromPoints(c[0], c[1], c[2]);
        EXPECT_TRUE(IsCleared(p));
    }
}

TEST(PlaneTest, FromPointsGivesUnitNormalAndDistance) {
    Plane p;
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), so this corner order
    // faces +z. The distance has the sign of the normal's dot product with a point on the plane:
    // +5 here.
    p.FromPoints(Point4(0, 0, 5), Point4(2, 0, 5), Point4(0, 3, 5));
    ExpectNear4(p.n, Point4(0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(p.d, 5.0);
}

TEST(PlaneTest, ProjectOfAPointOnThePlaneIsItself) {
    Plane p;
    p.FromPoints(Point4(0, 0, 5), Point4(2, 0, 5), Point4(0, 3, 5));
    // The incoming w of 4 plays no part and comes out as 1. The next point lies 7 above the plane
    // and drops straight onto it.
    ExpectNear4(p.Project(Point4(7, -3, 5, 4.0)), Point4(7, -3, 5, 1.0));
    ExpectNear4(p.Project(Point4(7, -3, 12)), Point4(7, -3, 5, 1.0));
}

TEST(PolygonPlaneTest, FewCornersAndTriangles) {
    const Point4 pts[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Fewer than three corners span no plane. The array is longer than count, so count alone must
    // decide.
    for (int count = 0; count < 3; ++count) EXPECT_TRUE(IsCleared(PolygonPlane(pts, count))) << count;
    Plane tri;
    tri.FromPoints(pts[0], pts[1], pts[2]);
    const Plane got = PolygonPlane(pts, 3);
    EXPECT_EQ(got.d, tri.d);
    EXPECT_EQ(got.n, tri.n);
}

TEST(PolygonPlaneTest, FlatQuadMatchesAnyTripleAndWarpedQuadIsShorter) {
    const Point4 flat[] = {{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}};
    const Plane f = PolygonPlane(flat, 4);
    ExpectNear4(f.n, Point4(0, 0, 1, 1));
    EXPECT_NEAR(f.d, 2.0, 1e-12);

    // Heights alternate between 0 and 1, so no single plane holds all four corners. The normal
    // then comes out shorter than 1 while w stays 1: callers can't take n as a unit vector for
    // warped polygons.
    const Point4 warped[] = {{0, 0, 0}, {4, 0, 1}, {4, 4, 0}, {0, 4, 1}};
    const Plane w = PolygonPlane(warped, 4);
    EXPECT_LT(w.n.Length(), 1.0);
    EXPECT_GT(w.n.Length(), 0.5);
    EXPECT_EQ(w.n.w, 1.0);
}

TEST(PolygonCurvatureTest, FlatIsZeroFoldedIsOne) {
    const Point4 tri[] = {{0, 0, 0}, {1, 0, 3}, {0, 1, -2}};
    // Three corners always share a plane, whatever their heights, so the result is exactly 0.
    EXPECT_EQ(PolygonCurvature(tri, 3), 0.0);
    const Point4 flat[] = {{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}};
    EXPECT_NEAR(PolygonCurvature(flat, 4), 0.0, 1e-12);
    // A bow-tie: the corner triples face opposite ways.
    const Point4 bow[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}};
    // Corners 0, 1, 2 turn towards +z, but 1, 2, 3 towards -z.
    EXPECT_EQ(PolygonCurvature(bow, 4), 1.0);
    // A slightly warped quad: between 0 and 1.
    const Point4 warped[] = {{0, 0, 0}, {4, 0, 0.2}, {4, 4, 0}, {0, 4, 0.2}};
    const double c = PolygonCurvature(warped, 4);
    EXPECT_GT(c, 0.0);
    EXPECT_LT(c, 1.0);
}

// The height given last is stored as camera y, and the middle argument as z. The second call
// replaces the position; adding to it would give z = -510. The view direction stays put.
TEST(CameraTest, MoveToTradesYAndZ) {
    Camera c(0, 0, 0);
    c.MoveTo(0, -512, 0);
    EXPECT_EQ(c.position, Point4(0, 0, -512, 1.0));
    c.MoveTo(1, 2, 3);
    EXPECT_EQ(c.position, Point4(1, 3, 2, 1.0));
    EXPECT_EQ(c.forward, Point4(0, 0, 1, 1.0));
}

TEST(ProjectionTest, ModelPointInFrontOfTheEyeLandsOnScreen) {
    Camera cam;
    cam.MoveTo(0, -512, 0);
    const Matrix identity;
    // Model y points away from the viewer: it becomes depth.
    const Point q = ProjectToCamera(identity, cam, Point(10, 0, 20));
    // Model z 20 becomes y, and depth is model y 0 less the camera's z of -512.
    EXPECT_EQ(q, Point(10, 20, 512));

    ScreenPoint s;
    ASSERT_TRUE(ProjectToScreen(q, 400, 300, 2.0, s));
    const double S = 200.0, rhw = 1.0 / 512;
    // x is 10 * 200 / 512 + 199.5 = 203.40625. Screen y counts downwards, so the height is taken
    // from 300: 300 - 158.3125 = 141.6875.
    EXPECT_NEAR(s.x, rhw * 10 * S + 199.5, 1e-4);
    EXPECT_NEAR(s.y, 300 - (rhw * 20 * S + 150.5), 1e-4);
    EXPECT_FLOAT_EQ(s.rhw, 1.0f / 512);
    // Depth is 1 - rhw: it grows with distance and nears 1 far away.
    EXPECT_FLOAT_EQ(s.depth, 1.0f - 1.0f / 512);
}

TEST(ProjectionTest, PointsAtOrBehindTheEyeAreSkipped) {
    // NaN fails every comparison, so a plain z <= 0 check would let it through to the division.
    const float depths[] = {0.0f, -0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float z : depths) {
        ScreenPoint s;
        // A marker: a refused point must leave the caller's ScreenPoint untouched.
        s.x = 42;
        EXPECT_FALSE(ProjectToScreen(Point(1, 1, z), 400, 300, 1.7, s)) << z;
        EXPECT_EQ(s.x, 42);
    }
}
