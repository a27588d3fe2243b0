// Checks the assertion itself in every build type, optimised ones included,
// by switching it on for this file alone.
#define QUARN_CHECKED 1
#include "base/Assert.h"

#include <gtest/gtest.h>

namespace {

int CheckedIndex(int i, int count) {
    QUARN_ASSERT(i >= 0 && i < count, "the index must name one of the count's slots");
    return i;
}

TEST(AssertionDeathTest, StopsWithTheReasonTheConditionAndThePlace) {
    EXPECT_EQ(CheckedIndex(2, 3), 2);
    EXPECT_DEATH(CheckedIndex(3, 3),
                 "AssertTest\\.cpp:[0-9]+: assertion failed: the index must name one of the count's slots "
                 "\\(i >= 0 && i < count\\)");
}

}  // namespace
