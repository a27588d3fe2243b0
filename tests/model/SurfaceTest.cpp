/*
 * Checks surfaces, which are named groups of polys identified by bits in a 32-bit id, together
 * with the record of which bits are taken. Building a surface registers its id, and discarding or
 * deleting it gives the id back and sets its own to zero. Colour, props and counting reach the
 * polys that share a bit with the surface, while discarding asks for an exact match, and the tests
 * hold these two rules apart.
 */
#include "model/Surface.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/Model.h"
#include "model/ModelFixtures.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// Each test has a model and ids of its own, none taken.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { model = std::make_unique<Model>(); }

    // Four separate triangles on surfaces 0, 1, 2 and 4.
    void BuildFourSurfaces() {
        const uint32_t surfaceOf[4] = {0, 1, 2, 4};
        for (int i = 0; i < 4; ++i) {
            // The triangles share no vertices: triangle i owns 3i to 3i + 2, so a flag written
            // through one cannot show up on another.
            const int32_t a = AddVert(*model, float(i), 0, 0);
            AddVert(*model, float(i), 1, 0);
            AddVert(*model, float(i), 0, 1);
            model->polys[AddPoly(*model, {a, a + 1, a + 2})].surface = surfaceOf[i];
        }
    }

    std::unique_ptr<Model> model;
    SurfaceIds ids;
};

}  // namespace

TEST_F(SurfaceTest, AllocateHandsOutLowestFreeBitUntilAll32AreTaken) {
    for (int bit = 0; bit < 32; ++bit) ASSERT_EQ(ids.Allocate(), 1u << bit);
    // Zero is the answer when no bit is free, so a caller must check for it before using the id.
    EXPECT_EQ(ids.Allocate(), 0u);
    Surface s(*model, ids, "eight", 8);
    // Discarding frees bit 3, which makes 8 the lowest free id and the one handed out next.
    s.Discard();
    EXPECT_EQ(s.id, 0u);
    EXPECT_EQ(ids.Allocate(), 8u);
    EXPECT_EQ(ids.Allocate(), 0u);
}

TEST_F(SurfaceTest, ConstructionAndCopyRegisterTheIdAndResetTheCloneOffset) {
    Surface s(*model, ids, "a name that is much longer than thirty-one characters", 16);
    // The stored name keeps 31 characters, and this text is exactly that long.
    EXPECT_STREQ(s.name, "a name that is much longer than");
    EXPECT_EQ(s.colour, 0xFFFFFFu);
    EXPECT_EQ(s.props, 0u);
    EXPECT_EQ(ids.taken, 16u);
    s.colour = 0x102030;
    s.props = SurfaceProp::Locked;
    s.selected = 1;
    s.cloneOffset.x = 192;
    // Cleared so that the check below can only pass if the copy registers the id itself.
    ids.taken = 0;
    Surface copy(s);
    EXPECT_EQ(ids.taken, 16u);
    EXPECT_EQ(copy.id, 16u);
    EXPECT_STREQ(copy.name, s.name);
    EXPECT_EQ(copy.colour, 0x102030u);
    EXPECT_EQ(copy.props, SurfaceProp::Locked);
    EXPECT_EQ(copy.selected, 1);
    EXPECT_EQ(copy.model, model.get());
    EXPECT_EQ(copy.ids, &ids);
    // The source stood at 192, so the offset is set back to its starting value while the other
    // fields are carried over.
    EXPECT_EQ(copy.cloneOffset, Point(64, 0, 0));
}

TEST_F(SurfaceTest, MembershipForColourPropsAndCountSharesBitsIdZeroMeansZero) {
    BuildFourSurfaces();
    struct Case {
        uint32_t id;
        int count;
        bool member[4];  // polys on surfaces 0, 1, 2, 4
    };
    const Case cases[] = {
        {0, 1, {true, false, false, false}},
        {1, 1, {false, true, false, false}},
        {3, 2, {false, true, true, false}},  // set by hand: holds 1 and 2
        {7, 3, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        // Each case paints the same polys, so colours, states and vertex flags go back to zero
        // first; otherwise members of the last case would pass for members of this one.
        for (int i = 0; i < 4; ++i) {
            model->polys[i].colour = 0;
            model->polys[i].state = 0;
            for (int k = 0; k < 3; ++k) model->verts.flags[model->polys[i].verts[k]] = 0;
        }
        Surface s(*model, ids, "s", c.id);
        // A poly belongs when its surface shares a bit with the id: for 3, surfaces 1 and 2 match
        // and 4 does not. Zero shares no bit with anything, so id 0 has to match surface 0 by
        // equality.
        EXPECT_EQ(s.CountPolys(), c.count) << c.id;
        s.SetColor(0xABCDEF);
        s.SetProps(SurfaceProp::Hidden | SurfaceProp::Locked);
        EXPECT_EQ(s.colour, 0xABCDEFu);
        for (int i = 0; i < 4; ++i) {
            const Poly& p = model->polys[i];
            EXPECT_EQ(p.colour, c.member[i] ? 0xABCDEFu : 0u) << "id " << c.id << " poly " << i;
            EXPECT_EQ(p.state, c.member[i] ? 3u : 0u) << "id " << c.id << " poly " << i;
            EXPECT_EQ(model->verts.flags[p.verts[1]], c.member[i] ? 3u : 0u) << "id " << c.id << " poly " << i;
        }
    }
}

TEST_F(SurfaceTest, AddSelectionMovesSelectedPolysWithColourAndProps) {
    BuildFourSurfaces();
    Surface s(*model, ids, "s", 8);
    // Set on the fields directly, so no poly takes them until AddSelection moves it here.
    s.colour = 0x00FF00;
    s.props = SurfaceProp::Hidden;
    // Vertex 4 is a corner of poly 1, which is selected below. Its flags must end as the surface's
    // props alone, with neither old bit left.
    model->verts.flags[4] = VertexFlag::Locked | VertexFlag::Mark;  // replaced whole
    Selection selection;
    selection.SelectPoly(*model, 1, true);
    selection.SelectPoly(*model, 3, true);
    s.AddSelection(selection);
    for (int i : {1, 3}) {
        EXPECT_EQ(model->polys[i].surface, 8u);
        EXPECT_EQ(model->polys[i].colour, 0x00FF00u);
        EXPECT_EQ(model->polys[i].state, SurfaceProp::Hidden);
    }
    EXPECT_EQ(model->verts.flags[4], SurfaceProp::Hidden);
    EXPECT_EQ(model->polys[2].surface, 2u);
}

TEST_F(SurfaceTest, DiscardTakesOnlyPolysExactlyOnTheId) {
    BuildFourSurfaces();
    // 6 is 4 + 2, so a test for shared bits would wrongly pull this poly off as well.
    model->polys[3].surface = 6;  // shares bit 2 but is not on 2
    Surface s(*model, ids, "two", 2);
    s.Discard();
    EXPECT_EQ(model->polys[2].surface, 0u);
    EXPECT_EQ(model->polys[3].surface, 6u);
    EXPECT_EQ(ids.taken & 2u, 0u);
    EXPECT_EQ(s.id, 0u);
}

TEST_F(SurfaceTest, DeleteRemovesPolysAndKeepsVertsSharedWithOthers) {
    // Two triangles sharing the edge 1-2; the second is on surface 1.
    AddVert(*model, 0, 0, 0);
    AddVert(*model, 4, 0, 0);
    AddVert(*model, 0, 4, 0);
    AddVert(*model, 4, 4, 0);
    AddPoly(*model, {0, 1, 2});
    model->polys[AddPoly(*model, {1, 3, 2})].surface = 1;
    Surface s(*model, ids, "one", 1);
    // Created before the deletion so that a box raised by it would be recorded.
    HeadlessMessages boxes;
    AskAboutUnusedVerts(*model, s.Delete());
    EXPECT_TRUE(boxes.Boxes().empty());  // nothing was left unused
    EXPECT_EQ(model->polyCount, 1);
    // Vertex 3 served the deleted triangle alone and goes with it; 1 and 2 stay because triangle 0
    // still uses them.
    EXPECT_EQ(model->verts.count, 3);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(model->verts.flags[v], 0u) << v;
    // The remaining triangle lies flat in z = 0 and runs counter-clockwise, which gives a normal
    // along +z.
    EXPECT_EQ(model->verts.normal[1], Point(0, 0, 1));  // recomputed
    EXPECT_EQ(ids.taken, 0u);
    EXPECT_EQ(s.id, 0u);
}
