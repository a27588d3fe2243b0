/*
 * Checks the two layout edits by hand-written corner values: a mirror must turn the chosen polys
 * over inside their shared bounds, and a pin must survive a later unwrap. Both edits answer how
 * many polys they acted on, which the tests compare too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UvFixtures.h"
#include "uv/Unwrap.h"
#include "uv/UvEdits.h"

using namespace uv_test;

TEST(MirrorLayout, TurnsTheLayoutOverInPlace) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 2);
    const float u[4] = {0.25f, 0.5f, 0.5f, 0.25f}, v[4] = {0.75f, 0.75f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) m->polys[0].u[k] = u[k], m->polys[0].v[k] = v[k];
    for (int k = 0; k < 4; ++k) m->polys[1].u[k] = u[k] + 0.25f, m->polys[1].v[k] = v[k];
    // Entry 99 lies past the sheet's four polys, so it is passed over and not counted.
    EXPECT_EQ(MirrorLayout(*m, {0, 1, 99}, UvDirection::U), 2);
    // The pair spans u 0.25 .. 0.75: the first quad now lies where the second was.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(m->polys[0].u[k], 1.0f - u[k]) << k;
        EXPECT_FLOAT_EQ(m->polys[0].v[k], v[k]) << k;
    }
    // Alone, quad 0 mirrors about its own bounds: v 0.5 .. 0.75 gives 0.5 + 0.75 - v.
    EXPECT_EQ(MirrorLayout(*m, {0}, UvDirection::V), 1);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(m->polys[0].v[k], 1.25f - v[k]) << k;
    EXPECT_EQ(MirrorLayout(*m, {}, UvDirection::V), 0);
}

TEST(PinCorners, PinnedPolysKeepTheirUvThroughUnwrap) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 3);
    for (int32_t i = 0; i < m->polyCount; ++i)
        for (int k = 0; k < 4; ++k)
            m->polys[static_cast<size_t>(i)].u[k] = 0.1f * i + (k == 1 || k == 2 ? 0.05f : 0.0f),
            m->polys[static_cast<size_t>(i)].v[k] = k >= 2 ? 0.07f : 0.0f;
    // Quad 4 is 0.05 wide and 0.07 high in the layout though square in the model, so a fresh
    // unwrap would not reproduce it by chance.
    const Poly before = m->polys[4];
    EXPECT_EQ(PinCorners(*m, {4}, true), 1);
    EXPECT_EQ(m->polys[4].pinnedCorners, 0xF);
    EXPECT_EQ(PinCorners(*m, {4}, true), 0) << "already pinned";
    // Unwrap the pinned quad on its own: its island is held where it is.
    EXPECT_EQ(Unwrap(*m, {4}).held, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(m->polys[4].u[k], before.u[k]);
        EXPECT_FLOAT_EQ(m->polys[4].v[k], before.v[k]);
    }
    EXPECT_EQ(PinCorners(*m, {4}, false), 1);
    EXPECT_EQ(m->polys[4].pinnedCorners, 0);
}
