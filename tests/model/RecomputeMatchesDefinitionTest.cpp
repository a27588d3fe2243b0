// The fast Model::Recompute against the per-vertex definition, bit for bit,
// on random models with the awkward cases mixed in: unused vertices, polys
// naming a vertex twice, polys facing opposite ways over the same corners,
// degenerate corners and short polys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "model/Model.h"
#include "model/RecomputeReference.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

void BuildRandom(Model& m, uint32_t seed, int vertCount, int polyCount) {
    std::mt19937 rng(seed);
    auto coord = [&rng]() {
        // Mostly a coarse grid, so corners coincide and planes degenerate.
        return rng() % 4 ? float(int(rng() % 9) - 4) : std::uniform_real_distribution<float>(-100, 100)(rng);
    };
    for (int v = 0; v < vertCount; ++v) {
        m.verts.Add(Point(coord(), coord(), coord()));
        m.verts.flags[v] = rng() % 5 == 0 ? VertexFlag::Locked : 0;
    }
    // Vertices from here on are used only by chance.
    const int pool = vertCount - vertCount / 4;
    for (int i = 0; i < polyCount; ++i) {
        Poly& p = m.polys[i];
        p.Reset();
        const int kind = int(rng() % 10);
        if (kind == 0 && i > 0) {
            // The previous poly turned round: opposite normals on its corners.
            const Poly& q = m.polys[i - 1];
            p.count = q.count;
            for (int k = 0; k < q.count; ++k) p.verts[k] = q.verts[q.count - 1 - k];
        } else {
            p.count = 3 + int(rng() % 6);
            for (int k = 0; k < p.count; ++k) p.verts[k] = int32_t(rng() % uint32_t(pool));
            if (kind == 1) p.verts[p.count - 1] = p.verts[0];  // a repeated corner
            if (kind == 2) p.verts[1] = p.verts[2];
            if (kind == 3) p.count = 2;  // too short for a plane
        }
    }
    m.polyCount = polyCount;
}

void ExpectSameDerivedData(const Model& fast, const Model& ref, uint32_t seed) {
    ASSERT_EQ(fast.verts.count, ref.verts.count) << "seed " << seed;
    ASSERT_EQ(fast.polyCount, ref.polyCount) << "seed " << seed;
    const size_t n = size_t(fast.verts.count);
    EXPECT_EQ(std::memcmp(fast.verts.normal.data(), ref.verts.normal.data(), n * sizeof(Point)), 0) << "seed " << seed;
    EXPECT_EQ(std::memcmp(fast.verts.flags.data(), ref.verts.flags.data(), n * sizeof(uint32_t)), 0) << "seed " << seed;
    EXPECT_EQ(std::memcmp(fast.verts.location.data(), ref.verts.location.data(), n * sizeof(Point)), 0) << "seed " << seed;
    for (int32_t i = 0; i < fast.polyCount; ++i) {
        const Poly& a = fast.polys[i];
        const Poly& b = ref.polys[i];
        ASSERT_EQ(std::memcmp(&a.plane, &b.plane, sizeof(Plane)), 0) << "seed " << seed << " poly " << i;
        ASSERT_EQ(std::memcmp(&a.centroid, &b.centroid, sizeof(Point)), 0) << "seed " << seed << " poly " << i;
        ASSERT_EQ(std::memcmp(a.verts, b.verts, sizeof a.verts), 0) << "seed " << seed << " poly " << i;
    }
}

}  // namespace

TEST(RecomputeMatchesDefinitionTest, RandomModelsBitForBitWhicheverTheAnswer) {
    struct Size {
        int verts, polys;
    };
    const Size sizes[] = {{8, 6}, {60, 40}, {400, 300}, {2000, 800}};
    for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
        for (const Size& size : sizes) {
            for (uint32_t seed = 1; seed <= 8; ++seed) {
                auto fast = std::make_unique<Model>();
                auto ref = std::make_unique<Model>();
                BuildRandom(*fast, seed, size.verts, size.polys);
                BuildRandom(*ref, seed, size.verts, size.polys);

                HeadlessMessages fastBoxes;
                fastBoxes.SetFallback(answer);
                RecomputeAndAsk(*fast);
                const std::vector<HeadlessMessages::Box> fastSeen = fastBoxes.Boxes();

                HeadlessMessages refBoxes;
                refBoxes.SetFallback(answer);
                RecomputeReference(*ref);

                ASSERT_EQ(fastSeen.size(), refBoxes.Boxes().size()) << "seed " << seed;
                for (size_t b = 0; b < fastSeen.size(); ++b) EXPECT_EQ(fastSeen[b].text, refBoxes.Boxes()[b].text);
                ExpectSameDerivedData(*fast, *ref, seed);
            }
        }
    }
}

TEST(RecomputeMatchesDefinitionTest, RandomModelsReallyHoldTheAwkwardCases) {
    // The comparison above is only as good as its models: make sure they
    // hold unused vertices, zero normals from opposite polys and shared ones.
    auto m = std::make_unique<Model>();
    BuildRandom(*m, 3, 400, 300);
    HeadlessMessages boxes;
    boxes.SetFallback(MessageAnswer::Cancel);
    RecomputeAndAsk(*m);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    int zeroShared = 0, unitShared = 0, repeated = 0;
    for (int v = 0; v < m->verts.count; ++v) {
        int polys = 0;
        for (int i = 0; i < m->polyCount; ++i) polys += ReferencePolyUses(m->polys[i], v);
        if (polys < 2) continue;
        const double len = m->verts.normal[v].Length();
        zeroShared += len == 0.0;
        unitShared += std::abs(len - 1.0) < 1e-6;
    }
    for (int i = 0; i < m->polyCount; ++i) {
        const Poly& p = m->polys[i];
        for (int k = 1; k < p.count; ++k)
            if (std::find(p.verts, p.verts + k, p.verts[k]) != p.verts + k) {
                ++repeated;
                break;
            }
    }
    EXPECT_GT(zeroShared, 0);
    EXPECT_GT(unitShared, 0);
    EXPECT_GT(repeated, 0);
}
