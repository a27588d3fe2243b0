#include "model/SlotList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "math/Point.h"
#include "model/Poly.h"

namespace {

using Points = SlotList<Point, 65536>;
constexpr size_t kPer = Points::kBlock;

Points Filled(size_t n) {
    Points list;
    for (size_t i = 0; i < n; ++i) list[i] = Point(float(i), 1, 2);
    return list;
}

// How many blocks two states hold in common, by identity.
template <typename T>
size_t SharedBlocks(const FrozenList<T>& a, const FrozenList<T>& b) {
    const size_t n = std::min(a.Blocks()->BlockCount(), b.Blocks()->BlockCount());
    size_t shared = 0;
    for (size_t i = 0; i < n; ++i) shared += a.Blocks()->Block(i).Same(b.Blocks()->Block(i)) ? 1 : 0;
    return shared;
}

bool SameBits(const Point& a, const Point& b) { return std::memcmp(&a, &b, sizeof(Point)) == 0; }

}  // namespace

// A state shares every block that holds what the one before held, whether
// the block was left alone or written with the same values, and copies
// only the blocks whose slots differ (bit for bit: -0 is not +0).
TEST(SlotListTest, FreezingAgainCopiesOnlyTheBlocksThatChanged) {
    const size_t n = 40 * kPer + 3;  // more than two pages, the last block short
    const size_t blocks = 41;
    const struct {
        const char* what;
        void (*edit)(Points&);
        size_t copied;
    } cases[] = {
        {"nothing", [](Points&) {}, 0},
        {"one slot", [](Points& l) { l[5 * kPer + 1].x += 1; }, 1},
        {"the last, short block", [](Points& l) { l[40 * kPer + 2].y = 9; }, 1},
        {"same values written everywhere", [](Points& l) {
             for (size_t i = 0; i < l.size(); ++i) l[i] = Point(l[i]);
         }, 0},
        {"a zero's sign", [](Points& l) { l[17 * kPer].z = -0.0f; l[18 * kPer].z = 0.0f; }, 1},
        {"a write through data()", [](Points& l) { l.data()[3 * kPer].x = -1; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points list = Filled(n);
        list[17 * kPer].z = 0.0f;
        list[18 * kPer].z = 0.0f;
        const FrozenList<Point> before = list.Freeze(n);
        c.edit(list);
        const FrozenList<Point> after = list.Freeze(n);
        EXPECT_EQ(SharedBlocks(before, after), blocks - c.copied);
        for (size_t i = 0; i < n; ++i) ASSERT_TRUE(SameBits(after[i], std::as_const(list)[i])) << i;
    }
}

// Putting a state back gives its slots exactly, whichever state the list
// stood at, and the list then shares every block with it again; the slots
// the state does not hold stay as they are.
TEST(SlotListTest, ThawPutsAStateBackExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Points list = Filled(3 * kPer);
    list[1].x = -0.0f;
    list[2].y = nan;
    const FrozenList<Point> first = list.Freeze(3 * kPer);
    std::vector<Point> want(list.begin(), list.end());

    list[1].x = 0.0f;                // changed after the freeze
    list[kPer + 4] = Point(7, 7, 7);  // changed, then frozen
    const FrozenList<Point> second = list.Freeze(3 * kPer);
    for (size_t i = 3 * kPer; i < 5 * kPer; ++i) list[i] = Point(5, 5, 5);  // slots past both states
    const FrozenList<Point> third = list.Freeze(5 * kPer);
    list[2 * kPer].x = 3;  // a write since the last freeze

    list.Thaw(first);
    for (size_t i = 0; i < want.size(); ++i) ASSERT_TRUE(SameBits(std::as_const(list)[i], want[i])) << i;
    EXPECT_TRUE(SameBits(std::as_const(list)[4 * kPer], Point(5, 5, 5))) << "slots past the state stay";
    EXPECT_EQ(SharedBlocks(first, list.Freeze(3 * kPer)), 3u);

    list.Thaw(third);
    EXPECT_TRUE(SameBits(std::as_const(list)[kPer + 4], Point(7, 7, 7)));
    EXPECT_TRUE(SameBits(std::as_const(list)[2 * kPer], Point(float(2 * kPer), 1, 2)));
    EXPECT_EQ(SharedBlocks(second, third), 3u);
}

// A state stays as it was taken however the list changes or grows after.
TEST(SlotListTest, AStateIsNotChangedByTheListAfterIt) {
    Points list = Filled(10);
    const FrozenList<Point> state = list.Freeze(10);
    list[3] = Point(-1, -1, -1);
    for (size_t i = 10; i < 2 * kPer; ++i) list[i] = Point(4, 4, 4);
    list.Freeze(2 * kPer);
    ASSERT_EQ(state.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(SameBits(state[i], Point(float(i), 1, 2))) << i;
}

// Polys whose only change is the lighting the drawing writes (shade and
// highlight) are the same stored state; any other field makes them differ.
TEST(SlotListTest, PolysDifferingOnlyInTheirLightingAreTheSameState) {
    Poly a;
    a.count = 3;
    a.verts[1] = 4;
    Poly b = a;
    b.shade = 99;
    b.highlight = 12;
    EXPECT_TRUE(SameStored(&a, &b, 1));
    b.selected = 1;
    EXPECT_FALSE(SameStored(&a, &b, 1));
    Poly c = a;
    c.plane.d = -0.0;
    EXPECT_FALSE(SameStored(&a, &c, 1));
    Poly d = a;
    d.pinnedCorners = 1;  // the last field
    EXPECT_FALSE(SameStored(&a, &d, 1));
}
