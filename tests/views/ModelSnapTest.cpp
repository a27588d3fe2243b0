/*
 * Checks that SnapOffsetToGrid changes an offset so that base plus offset, not the offset itself,
 * lands on a multiple of the step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "views/tools/ModelSnap.h"

TEST(ModelSnap, TheBaseLandsOnWholeStepsOfTheMaskedAxes) {
    const struct {
        float base, offset, step, snapped;
    } cases[] = {
        {3, 10, 4, 9},       // 13 -> 12
        {3, 11.5f, 4, 13},   // 14.5 -> 16
        {0, 1.9f, 4, 0},     // stays on its line
        {-1, -6.5f, 4, -7},  // -7.5 -> -8
        {0.25f, 0, 2, -0.25f},
        {5, 0, 64, -5},
    };
    for (const auto& c : cases) {
        // Only y is switched off. In the last case 5 rounds to 0, so even a zero offset becomes
        // -5.
        const Point d = SnapOffsetToGrid(Point(c.base, c.base, c.base), Point(c.offset, c.offset, c.offset), c.step,
                                         {.y = false});
        EXPECT_EQ(d.x, c.snapped) << c.base << " + " << c.offset;
        EXPECT_EQ(d.y, c.offset) << "an axis left out is left alone";
        EXPECT_EQ(d.z, c.snapped);
        EXPECT_EQ(c.base + d.x, std::round((c.base + c.offset) / c.step) * c.step);
    }
}
