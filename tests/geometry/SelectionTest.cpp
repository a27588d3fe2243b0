/*
 * Exercises OrderedIndexSet by itself, then Selection on a small model. Selection keeps ordered
 * lists of vertex and poly indices, while the model carries a selected mark on each element, and
 * the tests read both sides because they can part: Clear empties the lists alone, and Rebuild
 * makes them again from the marks. Order counts in the comparisons, since lists are matched
 * element by element.
 */
#include <gtest/gtest.h>

#include "GeometryFixtures.h"

using namespace geo_test;

TEST(OrderedIndexSet, KeepsInsertionOrderRejectsDuplicatesAndRemovesByValue) {
    OrderedIndexSet set(16);
    for (int32_t i : {5, 3, 5, 9, 3}) set.Add(i);
    EXPECT_EQ(set.Items(), (std::vector<int32_t>{5, 3, 9}));
    set.Remove(3);
    set.Remove(7);  // absent: nothing
    EXPECT_EQ(set.Items(), (std::vector<int32_t>{5, 9}));
    set.Add(3);  // comes back at the end
    EXPECT_EQ(set.Items(), (std::vector<int32_t>{5, 9, 3}));
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.First(), 5);
    // With a capacity of 16 the valid indices run from 0 to 15, so these two are the nearest
    // misses on either side.
    set.Add(-1);
    set.Add(16);  // outside the capacity: ignored
    EXPECT_EQ(set.Count(), 3);
}

TEST(OrderedIndexSet, StaysInOrderThroughManyRemovals) {
    OrderedIndexSet set(1000);
    // Added in falling order, so a set that sorted its items, or filled a gap with its last item,
    // would fail the comparison below.
    for (int32_t i = 0; i < 1000; ++i) set.Add(999 - i);
    for (int32_t i = 0; i < 1000; i += 3) set.Remove(i);
    std::vector<int32_t> expect;
    for (int32_t i = 999; i >= 0; --i)
        if (i % 3 != 0) expect.push_back(i);
    EXPECT_EQ(set.Items(), expect);
    for (int32_t i = 0; i < 1000; ++i) EXPECT_EQ(set.Contains(i), i % 3 != 0) << i;
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Contains(1));
    // An empty set answers -1, which can't be mistaken for an index.
    EXPECT_EQ(set.First(), -1);
}

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two triangles on surface 0 and 1, a quad on surface 2.
        for (int i = 0; i < 8; ++i) AddVertex(*m, float(i), 0, 0);
        // Neighbouring polys share one vertex: 2 joins polys 0 and 1, 4 joins polys 1 and 2. The
        // surface test relies on that overlap.
        AddPoly(*m, {0, 1, 2});
        AddPoly(*m, {2, 3, 4});
        AddPoly(*m, {4, 5, 6, 7});
        m->polys[1].surface = 1;
        m->polys[2].surface = 2;
    }
    std::unique_ptr<Model> m = NewModel();
    Selection sel;
};

TEST_F(SelectionTest, SelectVertexAndPolyKeepMarksAndListsTogether) {
    sel.SelectVertex(*m, 6, true);
    sel.SelectVertex(*m, 2, true);
    // Selecting 6 again neither lists it twice nor moves it behind 2.
    sel.SelectVertex(*m, 6, true);
    sel.SelectPoly(*m, 2, true);
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{6, 2}));
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{2}));
    EXPECT_EQ(m->verts.selected[6], 1);
    EXPECT_EQ(m->polys[2].selected, 1);
    EXPECT_EQ(m->verts.selected[4], 0);  // a poly's vertices are not touched
    sel.SelectVertex(*m, 6, false);
    sel.SelectPoly(*m, 2, false);
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{2}));
    EXPECT_EQ(sel.PolyCount(), 0);
    EXPECT_EQ(m->verts.selected[6], 0);
    EXPECT_EQ(m->polys[2].selected, 0);
}

TEST_F(SelectionTest, SelectAllMarksEverythingAndOffClearsMarksAndLists) {
    // Hidden and locked polys are taken in as well; SelectAll does not filter by state.
    m->polys[0].state = PolyState::Hidden | PolyState::Locked;
    sel.SelectAll(*m, true);
    EXPECT_EQ(sel.VertexCount(), 8);
    EXPECT_EQ(sel.PolyCount(), 3);
    EXPECT_EQ(m->polys[0].selected, 1);
    sel.SelectAll(*m, false);
    EXPECT_EQ(sel.VertexCount(), 0);
    EXPECT_EQ(sel.PolyCount(), 0);
    for (int v = 0; v < 8; ++v) EXPECT_EQ(m->verts.selected[v], 0);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(m->polys[p].selected, 0);
}

TEST_F(SelectionTest, SelectSurfaceUsesPlainEquality) {
    m->polys[2].surface = 3;  // shares bits with 1 and 2, but is neither
    sel.SelectSurface(*m, 1, true);
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{1}));
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{2, 3, 4}));
    // Poly 0 has corners 0, 1 and 2. Vertex 2 is already listed and keeps its place, so only 0 and
    // 1 are appended.
    sel.SelectSurface(*m, 0, true);
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{2, 3, 4, 0, 1}));
    sel.SelectSurface(*m, 1, false);  // also drops vertex 2, shared with poly 0
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0}));
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(m->verts.selected[2], 0);
}

TEST_F(SelectionTest, RebuildListsMarksInIndexOrder) {
    sel.SelectVertex(*m, 7, true);
    sel.SelectVertex(*m, 1, true);
    sel.SelectPoly(*m, 2, true);
    sel.SelectPoly(*m, 0, true);
    m->verts.selected[4] = 1;  // marked behind the lists' back
    // The order of selection (7 before 1) is lost here, because the lists are read afresh from the
    // marks by rising index.
    sel.Rebuild(*m);
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(sel.FirstPoly(), 0);
    sel.Clear();  // lists only
    EXPECT_EQ(sel.VertexCount(), 0);
    EXPECT_EQ(m->verts.selected[4], 1);
}
