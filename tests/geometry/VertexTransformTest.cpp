#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "GeometryFixtures.h"
#include "geometry/VertexTransform.h"

namespace {

using geo_test::AddVertex;

bool SameBits(const Point& a, const Point& b) { return std::memcmp(&a, &b, sizeof(Point)) == 0; }

// Three vertices, the first and the last marked.
struct Marked {
    std::unique_ptr<Model> m = geo_test::NewModel();
    Marked(Point a, Point b, Point c) {
        AddVertex(*m, a.x, a.y, a.z);
        AddVertex(*m, b.x, b.y, b.z);
        AddVertex(*m, c.x, c.y, c.z);
        m->verts.selected[0] = m->verts.selected[2] = 1;
    }
    VertexSet& Verts() { return m->verts; }
};

}  // namespace

TEST(VertexTransform, AxesLeftOutKeepTheirBits) {
    const Point p(-0.0f, 0.1f, 3.0f);
    // A zero added turns -0 into +0; a factor of one about a pivot need not
    // give back 0.1 exactly.  Both stay untouched when masked out.
    EXPECT_FALSE(SameBits(MovedBy(p, Point(0, 0, 0), kAllAxes), p));
    EXPECT_TRUE(SameBits(MovedBy(p, Point(0, 0, 2), AxisMask::Only(2)), Point(-0.0f, 0.1f, 5.0f)));
    EXPECT_TRUE(SameBits(MovedBy(p, Point(0, 0, 0), AxisMask::NonZero(Point(0, 0, 0))), p));
    const Point pivot(0.0f, 1e7f, 0.0f), one(1, 1, 1);
    EXPECT_NE(ScaledAbout(p, OffsetFrom(p, pivot), pivot, one, kAllAxes).y, 0.1f);
    EXPECT_TRUE(SameBits(ScaledAbout(p, OffsetFrom(p, pivot), pivot, one, AxisMask::NotOne(one)), p));
    EXPECT_TRUE(SameBits(ScaledAbout(p, OffsetFrom(p, pivot), pivot, Point(2, 1, 1), AxisMask::Only(0)),
                         Point(0.0f, 0.1f, 3.0f)));
}

TEST(VertexTransform, TheCentreIsTheMeanOfTheMarkedInDoublePrecision) {
    // In float, 1e8 + 2 stays 1e8; the double sum keeps the two.
    Marked set(Point(1e8f, 2, 0), Point(50, 50, 50), Point(2, 2, 4));
    const MarkedSum sum = SumMarked(set.Verts());
    EXPECT_EQ(sum.count, 2);
    EXPECT_EQ(sum.x, 1e8 + 2);
    const Point centre = MarkedCentre(set.Verts());
    EXPECT_EQ(centre.y, 2.0f);
    EXPECT_EQ(centre.z, 2.0f);
    // The drags divide by the selection's own count.
    EXPECT_EQ(MeanOf(sum, 4).z, 1.0f);
    set.Verts().selected[0] = set.Verts().selected[2] = 0;
    EXPECT_EQ(MarkedCentre(set.Verts()), Point(0, 0, 0));
}

TEST(VertexTransform, ResultsPastTheLargestFloatAreRefusedWhole) {
    const float big = std::numeric_limits<float>::max();
    Marked set(Point(1, 1, 1), Point(7, 7, 7), Point(big, 0, 0));
    const std::vector<Point> before(set.Verts().location.begin(), set.Verts().location.begin() + 3);
    std::vector<Point> moved;
    MoveMarked(set.Verts(), 3, Point(big, 0, 0), kAllAxes, moved);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_FALSE(PlaceMarked(set.Verts(), 3, moved));
    EXPECT_EQ(set.Verts().location[0], before[0]);

    OrderedIndexSet list(8);
    for (const int32_t v : {2, 5, 0}) list.Add(v);  // 5 is past the vertex count: skipped
    EXPECT_FALSE(MoveListed(set.Verts(), list, Point(big, 0, 0), AxisMask::Only(0)));
    EXPECT_EQ(set.Verts().location[0], before[0]);
    ASSERT_TRUE(MoveListed(set.Verts(), list, Point(0, -2, 0), AxisMask::Only(1)));
    EXPECT_EQ(set.Verts().location[0], Point(1, -1, 1));
    EXPECT_EQ(set.Verts().location[1], before[1]);  // not listed, though the count covers it
    EXPECT_EQ(set.Verts().location[2], Point(big, -2, 0));

    // A move that stays in range lands, in index order over the marked.
    MoveMarked(set.Verts(), 3, Point(0, 0, 1), kAllAxes, moved);
    ASSERT_TRUE(PlaceMarked(set.Verts(), 3, moved));
    EXPECT_EQ(set.Verts().location[0], Point(1, -1, 2));
    EXPECT_EQ(set.Verts().location[2], Point(big, -2, 1));
}
