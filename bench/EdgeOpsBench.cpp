// The edge and face operations on grids of quads, each on a selection of
// 1024 and of 4096 edges or faces (the growth x4 shows it linear):
//   target under 10 ms at 4096 for Loop Cut, Bevel Edges, Inset Faces,
//   Bridge and Dissolve Edges.
// The model copy before each run is not timed; the run builds its own
// corner index, as the command does.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

// A w x h grid of unit quads on z = 0; vertex (x, y) is y (w + 1) + x.
void BuildGrid(Model& m, int w, int h) {
    m.Clear();
    m.MakeRoom((w + 1) * (h + 1), w * h);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) m.verts.Add(Point(float(x), float(y), 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            const int32_t v = y * (w + 1) + x;
            p.verts[0] = v;
            p.verts[1] = v + 1;
            p.verts[2] = v + w + 2;
            p.verts[3] = v + w + 1;
        }
}

// Two rings of `n` quads each (flat annuli at z = 0 and z = 1, the upper one
// facing down), whose outer borders Bridge joins.
void BuildTwoRings(Model& m, int n) {
    m.Clear();
    m.MakeRoom(4 * n, 2 * n);
    for (int ring = 0; ring < 2; ++ring) {
        const int32_t first = m.verts.count;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < n; ++i) {
                const double a = 2 * M_PI * i / n, radius = r == 0 ? 100.0 : 90.0;
                m.verts.Add(Point(float(radius * std::cos(a)), float(radius * std::sin(a)), float(ring)));
            }
        for (int i = 0; i < n; ++i) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            const int32_t o0 = first + i, o1 = first + (i + 1) % n, i0 = o0 + n, i1 = o1 + n;
            const int32_t c[4] = {o0, o1, i1, i0};
            for (int k = 0; k < 4; ++k) p.verts[k] = ring == 0 ? c[k] : c[3 - k];
        }
    }
}

// Times `run` on fresh copies of `source`.
template <typename Run>
void TimeOn(benchmark::State& state, const Model& source, Run run) {
    auto work = std::make_unique<Model>();
    for (auto _ : state) {
        state.PauseTiming();
        work->CopyFrom(source);
        state.ResumeTiming();
        const Outcome out = run(*work);
        if (!out.Ok()) state.SkipWithError("the operation refused");
        benchmark::DoNotOptimize(work->polyCount);
    }
}

int32_t At(int w, int x, int y) { return y * (w + 1) + x; }

// One upright edge in each inner row of an s x s grid: rings of s + 1 edges.
void LoopCutRings(benchmark::State& state) {
    const int s = static_cast<int>(state.range(0));
    auto source = std::make_unique<Model>();
    BuildGrid(*source, s, s);
    std::vector<EdgePair> edges;
    for (int y = 1; y < s; ++y) edges.push_back(MakeEdgePair(At(s, 0, y), At(s, 0, y + 1)));
    state.counters["edges"] = double((s - 1) * (s + 1));
    TimeOn(state, *source, [&](Model& m) { return LoopCut(m, edges, 0.5); });
}

// Every inner row line of an s x s grid bevelled.
void BevelLines(benchmark::State& state) {
    const int s = static_cast<int>(state.range(0));
    auto source = std::make_unique<Model>();
    BuildGrid(*source, s, s);
    std::vector<EdgePair> edges;
    for (int y = 1; y < s; ++y)
        for (int x = 0; x < s; ++x) edges.push_back(MakeEdgePair(At(s, x, y), At(s, x + 1, y)));
    state.counters["edges"] = double(edges.size());
    TimeOn(state, *source, [&](Model& m) { return BevelEdges(m, edges, 0.2); });
}

// Every face of an s x s grid inset as one region (Region) or each on its own.
template <InsetKind kKind>
void InsetGrid(benchmark::State& state) {
    const int s = static_cast<int>(state.range(0));
    auto source = std::make_unique<Model>();
    BuildGrid(*source, s, s);
    std::vector<int32_t> polys(static_cast<size_t>(s * s));
    for (int i = 0; i < s * s; ++i) polys[static_cast<size_t>(i)] = i;
    state.counters["faces"] = double(polys.size());
    TimeOn(state, *source, [&](Model& m) { return InsetFaces(m, polys, kKind, 0.2, 0.1); });
}

void BridgeRings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto source = std::make_unique<Model>();
    BuildTwoRings(*source, n);
    std::vector<EdgePair> edges;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < n; ++i) edges.push_back(MakeEdgePair(2 * n * ring + i, 2 * n * ring + (i + 1) % n));
    state.counters["edges"] = double(edges.size());
    TimeOn(state, *source, [&](Model& m) { return BridgeEdgeLoops(m, edges); });
}

// Every other inner upright edge of a 2h x h grid: h x h pairs of quads merge.
void DissolveUprights(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = 2 * h;
    auto source = std::make_unique<Model>();
    BuildGrid(*source, w, h);
    std::vector<EdgePair> edges;
    for (int y = 0; y < h; ++y)
        for (int x = 1; x < w; x += 2) edges.push_back(MakeEdgePair(At(w, x, y), At(w, x, y + 1)));
    state.counters["edges"] = double(edges.size());
    TimeOn(state, *source, [&](Model& m) { return DissolveEdges(m, edges); });
}

}  // namespace

// 32 x 32 and 64 x 64 grids: about 1024 and 4096 edges or faces.
BENCHMARK(LoopCutRings)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BevelLines)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(InsetGrid<InsetKind::Region>)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
// Each face: 512 and 2048 faces (their 2048 and 8192 outline edges), as
// 4096 faces would pass the poly capacity.
BENCHMARK(InsetGrid<InsetKind::EachFace>)->Arg(23)->Arg(45)->Unit(benchmark::kMillisecond);
BENCHMARK(BridgeRings)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(DissolveUprights)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
