#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GeometryFixtures.h"
#include "ReduceVertsReference.h"

using namespace geo_test;

namespace {

// Reduce Verts as the command runs it: the weld, then the report it shows.
int ReduceAsCommand(Model& m, Selection& sel, double t) {
    const int32_t before = m.verts.count;
    const int welded = m.ReduceVerts(sel, t);
    ShowOutcome(Model::ReduceVertsReport(welded, before));
    return welded;
}

// Everything the welding and the cleanup may change.
struct Reduction {
    int count;
    std::vector<uint32_t> flags;
    std::vector<std::vector<int32_t>> corners;
    std::vector<uint32_t> states;
    std::vector<std::string> messages;
    bool operator==(const Reduction&) const = default;
};

Reduction Reduce(const Model& source, double t, bool hashed) {
    auto m = NewModel();
    m->CopyFrom(source);
    std::copy_n(source.verts.flags.begin(), source.verts.count, m->verts.flags.begin());
    Selection sel;
    HeadlessMessages boxes;
    Reduction o;
    o.count = hashed ? ReduceAsCommand(*m, sel, t) : geo_test::DirectReduce(*m, t);
    o.flags.assign(m->verts.flags.begin(), m->verts.flags.begin() + m->verts.count);
    for (int32_t i = 0; i < m->polyCount; ++i) {
        o.corners.push_back(Corners(*m, i));
        o.states.push_back(m->polys[i].state);
    }
    o.messages = Texts(boxes);
    return o;
}

// A random cloud with the cases that trip a grid up: chains of near points,
// pairs at exactly the threshold (on a lattice of its spacing), coincident
// copies, vertices already marked, coordinates far from the origin, and
// random polys over all of it.
std::unique_ptr<Model> Cloud(uint32_t seed, int n, double t) {
    // A fixed seed makes a failing cloud repeatable with the same standard library.
    std::mt19937 rng(seed);
    // The box grows with t, so clouds for different thresholds are about equally crowded relative
    // to the welding distance.
    std::uniform_real_distribution<float> box(-20.0f * float(t), 20.0f * float(t));
    std::uniform_int_distribution<int> kind(0, 9);
    auto m = NewModel();
    while (m->verts.count < n) {
        const int k = kind(rng);
        if (k <= 3) {
            AddVertex(*m, box(rng), box(rng), box(rng));
        } else if (k <= 5) {  // a chain of steps just below t
            // A step of (0.6 t, 0.3 t) is about 0.67 t long. Direct neighbours are within the
            // threshold, but vertices two steps apart, at about 1.34 t, are not.
            Point p(box(rng), box(rng), box(rng));
            for (int s = 0; s < 6 && m->verts.count < n; ++s) {
                m->verts.Add(p);
                p.x += float(t * 0.6);
                p.y += float(t * 0.3);
            }
        } else if (k == 6) {  // lattice points exactly t apart
            // With t 0.25 the products are exact in float, so lattice neighbours differ by exactly
            // 0.25 and must stay separate under the strict comparison.
            std::uniform_int_distribution<int> cell(-8, 8);
            AddVertex(*m, float(cell(rng) * t), float(cell(rng) * t), float(cell(rng) * t));
        } else if (k == 7 && m->verts.count > 0) {  // a copy of an earlier vertex, nudged or not
            // The count check in the condition matters: with no vertices yet, the range would be 0
            // to -1, which the distribution does not allow. That draw falls through to the last
            // branch instead.
            std::uniform_int_distribution<int32_t> pick(0, m->verts.count - 1);
            Point p = m->verts.location[pick(rng)];
            if (rng() & 1) p.z = std::nextafter(p.z, 1e30f);
            m->verts.Add(p);
        } else if (k == 8) {  // far away, where floats are sparse
            // Floats near 3e7 are 2 apart and near -1e12 they are 65536 apart, so the small offset
            // is rounded or lost and many of these vertices share x and y.
            const float far = (rng() & 1) ? 3e7f : -1e12f;
            AddVertex(*m, far + float(rng() % 4), far, box(rng));
        } else {
            AddVertex(*m, box(rng), box(rng), box(rng));
            m->verts.flags[m->verts.count - 1] |= VertexFlag::Unused;
        }
    }
    std::uniform_int_distribution<int32_t> vert(0, n - 1);
    std::uniform_int_distribution<int> size(3, 8);
    for (int p = 0; p < n / 2; ++p) {
        // The corner count is known only at run time, so an empty poly is appended and then filled
        // by hand.
        const int32_t slot = AddPoly(*m, {});
        Poly& poly = m->polys[slot];
        poly.count = size(rng);
        const int32_t base = vert(rng);
        // Corners come from a window of seven consecutive indices, wrapped at n. That makes
        // repeated corners common, and vertices of one chain often meet in one poly.
        for (int k = 0; k < poly.count; ++k) poly.verts[k] = (base + int32_t(rng() % 7)) % n;
    }
    return m;
}

// With y and z at 0, the distance between two vertices is their difference in x, and a vertex's
// index is its place in the list.
std::unique_ptr<Model> Line(std::initializer_list<float> xs) {
    auto m = NewModel();
    for (float x : xs) AddVertex(*m, x, 0, 0);
    return m;
}

}  // namespace

TEST(ReduceVerts, MatchesThePairwiseLoopOnRandomClouds) {
    const double thresholds[] = {1.0, 0.25, 3.0, 64.0, 1e-6};
    uint32_t seed = 1;
    for (double t : thresholds) {
        for (int n : {2, 50, 700, 3000}) {
            auto m = Cloud(seed++, n, t);
            const Reduction direct = Reduce(*m, t, false);
            const Reduction hashed = Reduce(*m, t, true);
            ASSERT_EQ(hashed, direct) << "t " << t << " n " << n << " seed " << seed - 1;
            if (n >= 700 && t >= 0.25) {
                EXPECT_GT(direct.count, 0);  // the cloud does weld
            }
        }
    }
}

// Many vertices at a few points, the way an import repeats every corner:
// the points share a cell or sit in neighbouring ones, some closer than t
// and some not, some not finite; the vertices come point by point or in
// turn, a few marked before.
TEST(ReduceVerts, MatchesThePairwiseLoopForManyVerticesAtAFewPoints) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"one cell", {{0, 0, 0}, {0.95f, 0, 0}, {0, 0.95f, 0.95f}, {0.95f, 0.95f, 0.95f}}},
        {"neighbouring cells", {{0.5f, 0.5f, 0.5f}, {1.2f, 0.5f, 0.5f}, {2.3f, 0.5f, 0.5f}, {1.2f, 1.9f, 0.5f}}},
        {"one place", {{3, 3, 3}, {3, 3, 3}, {-0.0f, 0, 0}, {0, 0, 0}}},
        {"not finite", {{0, 0, 0}, {inf, 0, 0}, {nan, 0, 0}, {0.5f, 0, 0}}},
    };
    for (const Case& k : cases) {
        for (const bool inTurn : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (inTurn ? ", in turn" : ", point by point"));
            auto m = NewModel();
            const int n = 2000;
            for (int v = 0; v < n; ++v) {
                const size_t point = inTurn ? v % k.points.size() : v * k.points.size() / n;
                m->verts.Add(k.points[point]);
                if (v % 97 == 5) m->verts.flags[v] |= VertexFlag::Unused;
            }
            for (int p = 0; p < 40; ++p) AddPoly(*m, {p, p + 1, p + 501, p + 1003});
            const Reduction direct = Reduce(*m, 1.0, false);
            EXPECT_EQ(Reduce(*m, 1.0, true), direct);
            EXPECT_GT(direct.count, n / 4);  // the finite points do weld
        }
    }
}

TEST(ReduceVerts, ExactThresholdDoesNotWeld) {
    struct Case {
        float gap;
        double t;
        int welded;
    };
    // Welding needs a distance strictly below t. With t 0 even coincident vertices stay apart,
    // since 0 < 0 is false.
    for (const Case c : {Case{1.0f, 1.0, 0}, Case{0.999f, 1.0, 1}, Case{0.5f, 0.5, 0}, Case{2.0f, 0.0, 0},
                         Case{0.0f, 0.0, 0}}) {
        auto m = Line({7.0f, 7.0f + c.gap});
        Selection sel;
        HeadlessMessages boxes;
        EXPECT_EQ(m->ReduceVerts(sel, c.t), c.welded) << c.gap << " " << c.t;
    }
}

TEST(ReduceVerts, TwoCubesOfSeparateCornersWeldToSixteen) {
    auto m = NewModel();
    Selection sel;
    for (float x : {0.0f, 300.0f}) {
        Model cube;
        Selection scratch;
        cube.CreateCube(scratch, 64, 64, 64, x, 0, 0);
        for (int f = 0; f < 6; ++f) {  // four corners of its own for every face
            const int32_t first = m->verts.count;
            for (int k = 0; k < 4; ++k) m->verts.Add(cube.verts.location[cube.polys[f].verts[k]]);
            AddPoly(*m, {first, first + 1, first + 2, first + 3});
        }
    }
    ASSERT_EQ(m->verts.count, 48);
    sel.SelectAll(*m, true);
    HeadlessMessages boxes;
    EXPECT_EQ(ReduceAsCommand(*m, sel, 1.0), 32);
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"Reduce Verts: Reduced 32 verts.\nThere are 16 verts remaining."}));
    m->Purge();
    EXPECT_EQ(m->verts.count, 16);
    ASSERT_EQ(m->polyCount, 12);
    for (int p = 0; p < 12; ++p) {
        std::vector<int32_t> c = Corners(*m, p);
        std::sort(c.begin(), c.end());
        EXPECT_EQ(std::unique(c.begin(), c.end()), c.end()) << "face " << p;
    }
    // The purge renumbered everything, so the selection was emptied.
    EXPECT_EQ(sel.VertexCount(), 0);
    EXPECT_EQ(sel.PolyCount(), 0);
    for (int v = 0; v < 48; ++v) EXPECT_EQ(m->verts.selected[v], 0);
}

// Cleanup drops a corner equal to the one before it. In the first case 4 welds into 1, so {0, 1,
// 4, 3} becomes {0, 1, 1, 3} and then {0, 1, 3}. A poly left with fewer than three corners is
// marked deleted, though its remaining corners can still be read.
TEST(ReduceVerts, CornerCleanup) {
    struct Case {
        const char* name;
        std::vector<int32_t> corners;
        std::vector<int32_t> after;
        bool deleted;
    };
    // Vertices 0..3 far apart; 4 lies on 1, 5 on 0.
    const Case cases[] = {
        {"welded middle corners", {0, 1, 4, 3}, {0, 1, 3}, false},
        {"triangle losing a corner", {0, 0, 2}, {0, 2}, true},
        {"first and last not compared", {0, 1, 2, 5}, {0, 1, 2, 0}, false},
        {"already degenerate", {2, 2, 2, 3}, {2, 3}, true},
        {"two corners", {1, 2}, {1, 2}, true},
        {"one corner", {3}, {3}, true},
    };
    for (const Case& c : cases) {
        auto m = Line({0, 10, 20, 30, 10, 0});
        const int32_t slot = AddPoly(*m, {});
        Poly& p = m->polys[slot];
        p.count = static_cast<int32_t>(c.corners.size());
        std::copy(c.corners.begin(), c.corners.end(), p.verts);
        // Stamps each position with its own number. When a corner moves down, its texture value
        // must not follow: in the first case vertex 3 moves from position 3 to 2 and takes over u
        // 2.
        for (int k = 0; k < 8; ++k) p.u[k] = float(k);
        Selection sel;
        HeadlessMessages boxes;
        m->ReduceVerts(sel, 1.0);
        EXPECT_EQ(Corners(*m, slot), c.after) << c.name;
        EXPECT_EQ((p.state & PolyState::Deleted) != 0, c.deleted) << c.name;
        for (int k = 0; k < 8; ++k) EXPECT_EQ(p.u[k], float(k)) << "texture stays by position: " << c.name;
    }
}

TEST(ReduceVerts, AChainWeldsOneStepAtATime) {
    auto m = Line({0.0f, 0.6f, 1.2f, 50.0f});
    AddPoly(*m, {2, 3, 0});
    Selection sel;
    HeadlessMessages boxes;
    EXPECT_EQ(ReduceAsCommand(*m, sel, 1.0), 2);
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"Reduce Verts: Reduced 2 verts.\nThere are 2 verts remaining."}));
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{1, 3, 0}));  // 2 went to 1, not on to 0
    m->Purge();
    EXPECT_EQ(m->verts.count, 3);  // vertex 1 was counted as reduced but is still used
    EXPECT_EQ(m->verts.location[1], Point(0.6f, 0, 0));
}

TEST(ReduceVerts, NothingWeldedStillCleansUpWithoutAMessage) {
    auto m = Line({0, 10, 20, 30});
    AddPoly(*m, {0, 1, 2});
    AddPoly(*m, {1, 1, 3});
    Selection sel;
    sel.SelectVertex(*m, 2, true);
    HeadlessMessages boxes;
    EXPECT_EQ(ReduceAsCommand(*m, sel, 1.0), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_NE(m->polys[1].state & PolyState::Deleted, 0u);
    EXPECT_EQ(sel.VertexCount(), 0);  // the purge will move polys

    // A reduce that changes nothing at all keeps the selection.
    auto q = Line({0, 10, 20});
    AddPoly(*q, {0, 1, 2});
    Selection kept;
    kept.SelectVertex(*q, 2, true);
    q->ReduceVerts(kept, 1.0);
    EXPECT_EQ(kept.Vertices(), (std::vector<int32_t>{2}));
    EXPECT_EQ(q->verts.selected[2], 1);
}

TEST(ReduceVerts, PremarkedVerticesAreNotWeldedButStillAbsorbOthers) {
    auto m = Line({0.0f, 0.5f, 1.3f, 50.0f});
    m->verts.flags[1] |= VertexFlag::Unused;
    AddPoly(*m, {2, 3, 0});
    Selection sel;
    HeadlessMessages boxes;
    EXPECT_EQ(ReduceAsCommand(*m, sel, 1.0), 1);  // only vertex 2, into 1
    EXPECT_EQ(Corners(*m, 0), (std::vector<int32_t>{1, 3, 0}));
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"Reduce Verts: Reduced 1 verts.\nThere are 3 verts remaining."}));
}
