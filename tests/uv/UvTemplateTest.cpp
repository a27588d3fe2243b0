#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "UvFixtures.h"
#include "uv/Unwrap.h"

using namespace uv_test;

namespace {

constexpr int kSize = 64;

// A white picture in slot 0 under a true-colour name, so the template is
// drawn but never written to a file.
void AddWhiteTexture(Model& m) {
    ASSERT_EQ(m.AddTexture("layout.png"), 0);
    const std::vector<uint8_t> white(kSize * kSize, 255);
    m.TextureBitmap(0).SetIndexed(kSize, kSize, white.data());
}

struct Segment {
    double x0, y0, x1, y1;
};

// The marked polys' UV edges in pixel units.
std::vector<Segment> UvEdges(const Model& m) {
    std::vector<Segment> out;
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[static_cast<size_t>(i)];
        if (!p.selected) continue;
        for (int k = 0; k < p.count; ++k) {
            const int j = (k + 1) % p.count;
            out.push_back({kSize * double(p.u[k]), kSize * double(p.v[k]), kSize * double(p.u[j]),
                           kSize * double(p.v[j])});
        }
    }
    return out;
}

double DistanceToSegment(double x, double y, const Segment& s) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

bool Painted(const Model& m, int x, int y) { return m.TextureImage(0)->indexed[size_t(y) * kSize + x] == 0; }

}  // namespace

// An unwrapped cube's template lies on its UV edges, not on a planar layout:
// every line pixel touches an edge, and every edge is drawn along its length.
TEST(UvTemplate, PaintsTheUnwrappedLayoutOnItsEdges) {
    auto m = std::make_unique<Model>();
    const std::vector<SeamEdge> seams = AddCube(*m);
    Unwrap(*m, AllPolys(*m), {.seams = seams});
    for (int32_t i = 0; i < m->polyCount; ++i) m->polys[static_cast<size_t>(i)].selected = 1;
    AddWhiteTexture(*m);
    m->PaintTemplate(0, Axis::Z, TemplateLayout::Uv);

    const std::vector<Segment> edges = UvEdges(*m);
    int painted = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!Painted(*m, x, y)) continue;
            ++painted;
            double nearest = 1e9;
            for (const Segment& s : edges) nearest = std::min(nearest, DistanceToSegment(x + 0.5, y + 0.5, s));
            EXPECT_LE(nearest, 0.75) << "pixel " << x << ", " << y << " is off every UV edge";
        }
    for (const Segment& s : edges)
        for (const double f : {0.1, 0.5, 0.9}) {
            const int x = std::min(int(std::floor(s.x0 + f * (s.x1 - s.x0))), kSize - 1);
            const int y = std::min(int(std::floor(s.y0 + f * (s.y1 - s.y0))), kSize - 1);
            EXPECT_TRUE(Painted(*m, x, y)) << "edge pixel " << x << ", " << y << " not drawn";
        }
    EXPECT_GT(painted, 6 * kSize / 4) << "a cross of six faces needs more line than this";
}

// u, v outside the unit square are clipped to the picture, not refused or
// wrapped, and non-finite ones draw nothing; unmarked polys are left out.
TEST(UvTemplate, ClipsLinesOutsideTheSquareAndSkipsUnmarkedPolys) {
    auto m = std::make_unique<Model>();
    AddSheet(*m, 2);  // four polys; the first is marked
    AddWhiteTexture(*m);
    Poly& p = m->polys[0];
    p.selected = 1;
    const float u[4] = {-5.0f, 6.0f, 6.0f, -5.0f}, v[4] = {0.5f, 0.5f, 1e30f, 1e30f};
    std::copy(u, u + 4, p.u);
    std::copy(v, v + 4, p.v);
    Poly& q = m->polys[1];
    q.selected = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::fill(q.u, q.u + 4, nan);
    std::fill(q.v, q.v + 4, nan);
    for (int k = 0; k < 4; ++k) m->polys[2].u[k] = m->polys[2].v[k] = 0.25f * k;  // unmarked

    m->PaintTemplate(0, Axis::Z, TemplateLayout::Uv);
    int painted = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Painted(*m, x, y)) {
                ++painted;
                EXPECT_EQ(y, kSize / 2) << "only the line across the middle row is inside the picture";
            }
    EXPECT_EQ(painted, kSize) << "the middle row is drawn across the whole picture";
}
