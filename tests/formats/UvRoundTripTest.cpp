// An unwrapped layout survives a save and a read in every format that holds
// u, v: no corner's u or v moves by more than the file's precision.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FormatFixtures.h"
#include "document/ReadModelFile.h"
#include "uv/Unwrap.h"
#include "uv/UvFixtures.h"

namespace {

// The corner of `p` at the place of corner `k` of `o`, or -1.  A read may
// scale the model as a whole (an OBJ import brings it to the editor's
// size) and a text format rounds the places.
int SameCorner(const Model& a, const Poly& o, int k, const Model& b, const Poly& p) {
    const Point& want = a.verts.location[static_cast<size_t>(o.verts[k])];
    const double scale = b.Radius() / a.Radius();
    for (int j = 0; j < p.count; ++j) {
        const Point& at = b.verts.location[static_cast<size_t>(p.verts[j])];
        if (std::abs(at.x - want.x * scale) + std::abs(at.y - want.y * scale) + std::abs(at.z - want.z * scale) <
            1e-3 * scale)
            return j;
    }
    return -1;
}

}  // namespace

TEST(UvRoundTrip, UnwrappedCornersComeBackWithinTheFilesPrecision) {
    struct Case {
        const char* name;
        float tolerance;
    } cases[] = {
        {"ball.qrn", 0.0f},
        {"ball.obj", 0.0005f + 1e-6f},  // three decimals: half of 0.001, and the float's rounding
        {"ball.gltf", 0.0f},
        {"ball.glb", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        Model& m = doc->model;
        const std::vector<SeamEdge> equator = uv_test::AddBall(m, 12, 8, 5.0f);
        const int32_t slot = m.AddTexture("ball.pcx");
        ASSERT_GE(slot, 0);
        for (int32_t i = 0; i < m.polyCount; ++i) m.polys[static_cast<size_t>(i)].texture = slot;
        ASSERT_EQ(Unwrap(m, uv_test::AllPolys(m), {.seams = equator}).islands, 2);
        (void)m.Recompute();
        ASSERT_EQ(doc->OnSaveDocument(dir / c.name), 1);

        auto back = NewDoc();
        ASSERT_EQ(back->ApplyRead(ReadModelFile(dir / c.name)), 1);
        ASSERT_EQ(back->model.polyCount, m.polyCount);
        for (int32_t i = 0; i < m.polyCount; ++i) {
            const Poly& o = m.polys[static_cast<size_t>(i)];
            const Poly& p = back->model.polys[static_cast<size_t>(i)];
            ASSERT_EQ(p.count, o.count) << "poly " << i;
            for (int k = 0; k < o.count; ++k) {
                const int j = SameCorner(m, o, k, back->model, p);
                ASSERT_GE(j, 0) << "poly " << i << " corner " << k;
                EXPECT_LE(std::abs(p.u[j] - o.u[k]), c.tolerance) << "poly " << i << " corner " << k;
                EXPECT_LE(std::abs(p.v[j] - o.v[k]), c.tolerance) << "poly " << i << " corner " << k;
            }
        }
    }
}
