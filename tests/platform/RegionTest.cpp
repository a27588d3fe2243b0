#include <gtest/gtest.h>

#include "platform/Region.h"

TEST(Region, LeftAndTopEdgesInsideRightAndBottomOutside) {
    const PixelPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        const Region r(square, 4, mode);
        EXPECT_TRUE(r.Contains(0, 0));
        EXPECT_TRUE(r.Contains(0, 9));
        EXPECT_TRUE(r.Contains(9, 0));
        EXPECT_TRUE(r.Contains(9, 9));
        EXPECT_FALSE(r.Contains(10, 5));
        EXPECT_FALSE(r.Contains(5, 10));
        EXPECT_FALSE(r.Contains(-1, 5));
        EXPECT_FALSE(r.Contains(5, -1));
    }
}

TEST(Region, SlantedEdgesFollowTheSameRule) {
    // Left edge from (0,0) to (4,8): at row 2 it crosses x = 1 exactly (inside);
    // the right edge (8,0)-(4,8) crosses x = 7 there (outside).
    const PixelPoint tri[] = {{0, 0}, {8, 0}, {4, 8}};
    const Region r(tri, 3, FillMode::Alternate);
    EXPECT_FALSE(r.Contains(0, 2));
    EXPECT_TRUE(r.Contains(1, 2));
    EXPECT_TRUE(r.Contains(6, 2));
    EXPECT_FALSE(r.Contains(7, 2));
    EXPECT_FALSE(r.Contains(4, 8));  // the bottom corner
    // The same triangle listed the other way round holds the same pixels.
    const PixelPoint back[] = {{4, 8}, {8, 0}, {0, 0}};
    const Region rb(back, 3, FillMode::Winding);
    for (int y = -1; y < 10; ++y)
        for (int x = -1; x < 10; ++x) EXPECT_EQ(rb.Contains(x, y), r.Contains(x, y)) << x << "," << y;
}

TEST(Region, AlternateAndWindingDifferWhereTheOutlineCrossesItself) {
    const PixelPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const Region alternate(star, 5, FillMode::Alternate), winding(star, 5, FillMode::Winding);
    EXPECT_FALSE(alternate.Contains(10, 11));
    EXPECT_TRUE(winding.Contains(10, 11));
    EXPECT_TRUE(alternate.Contains(10, 4));
    EXPECT_TRUE(winding.Contains(10, 4));
    // A lasso that goes round the same square twice.
    const PixelPoint twice[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {8, 0}, {8, 8}, {0, 8}};
    EXPECT_FALSE(Region(twice, 8, FillMode::Alternate).Contains(4, 4));
    EXPECT_TRUE(Region(twice, 8, FillMode::Winding).Contains(4, 4));
}

TEST(Region, FewPointsEncloseNothing) {
    const PixelPoint line[] = {{0, 0}, {10, 10}};
    EXPECT_FALSE(Region(line, 2, FillMode::Winding).Contains(5, 5));
    EXPECT_FALSE(Region(line, 1, FillMode::Alternate).Contains(0, 0));
    EXPECT_FALSE(Region(nullptr, 5, FillMode::Alternate).Contains(0, 0));
    EXPECT_FALSE(Region().Contains(0, 0));
}

TEST(Region, FarCornersAreExact) {
    // Corners near the ends of the integer range must not overflow the
    // crossing arithmetic.
    const PixelPoint huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                               {-2000000000, 2000000000}};
    const Region r(huge, 4, FillMode::Alternate);
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(-2000000000, 0));
    EXPECT_FALSE(r.Contains(2000000000, 0));
    const PixelPoint sliver[] = {{-2000000000, 0}, {2000000000, 1}, {2000000000, 3}};
    const Region s(sliver, 3, FillMode::Winding);
    EXPECT_TRUE(s.Contains(1999999999, 1));
    // Row 1 crosses the long lower edge at x = -2e9 + 4e9 / 3, rounded up.
    EXPECT_TRUE(s.Contains(-666666666, 1));
    EXPECT_FALSE(s.Contains(-666666667, 1));
}
