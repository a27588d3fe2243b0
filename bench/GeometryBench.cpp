// Reduce Verts on an imported-looking model: a sheet of quads that each carry
// four corner vertices of their own, lightly jittered, so that every shared
// corner has up to four near copies to weld (t = 1).
//   Model::ReduceVerts (hashed cells): target under 30 ms at 65536 vertices,
//   and 65536 taking at most 6 times as long as 16384.
//   The pairwise loop it replaces runs in the same binary for comparison; it
//   grows with the square of the count (16 times from 16384 to 65536).
// Reduce Verts on 65536 vertices that sit at four points sharing a cell:
// target under 30 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "../tests/geometry/ReduceVertsReference.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"

namespace {

// Quads of side 8 on a gently curved sheet; `vertices` / 4 of them.
void BuildSeparateCornerSheet(Model& m, int vertices) {
    m.Clear();
    const int quads = vertices / 4;
    const int side = static_cast<int>(std::lround(std::sqrt(quads)));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
    const auto at = [&](int x, int y) {
        return Point(8.0f * x + jitter(rng), 8.0f * y + jitter(rng),
                     float(12 * std::sin(x * 0.11) * std::cos(y * 0.07)) + jitter(rng));
    };
    for (int q = 0; q < quads; ++q) {
        const int x = q % side, y = q / side;
        const int32_t first = m.verts.count;
        m.verts.Add(at(x, y));
        m.verts.Add(at(x + 1, y));
        m.verts.Add(at(x + 1, y + 1));
        m.verts.Add(at(x, y + 1));
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = 4;
        for (int k = 0; k < 4; ++k) p.verts[k] = first + k;
    }
}

// Times `reduce` on fresh copies of `source`; the copy is not timed.
template <typename Reduce>
int TimeReduce(benchmark::State& state, const Model& source, Reduce reduce) {
    auto work = std::make_unique<Model>();
    HeadlessMessages boxes;
    int welded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work->CopyFrom(source);
        std::fill_n(work->verts.flags.begin(), work->verts.count, 0u);
        boxes.ClearBoxes();
        state.ResumeTiming();
        welded = reduce(*work);
        benchmark::DoNotOptimize(welded);
    }
    return welded;
}

template <bool kHashed>
void ReduceVerts(benchmark::State& state) {
    auto source = std::make_unique<Model>();
    BuildSeparateCornerSheet(*source, static_cast<int>(state.range(0)));
    Selection selection;
    const int welded = TimeReduce(state, *source, [&](Model& m) {
        return kHashed ? m.ReduceVerts(selection, 1.0) : geo_test::DirectReduce(m, 1.0);
    });
    state.counters["vertices"] = static_cast<double>(source->verts.count);
    state.counters["welded"] = welded;
}

// Vertices point by point at four points of one cell, two pairs of them
// closer than t = 1 and the pairs farther apart than that: every vertex of
// the second pair has all of the first below it.
void ReduceVertsAtFourPoints(benchmark::State& state) {
    const Point points[] = {{0, 0, 0}, {0.9f, 0, 0}, {0, 0.9f, 0.9f}, {0.9f, 0.9f, 0.9f}};
    auto source = std::make_unique<Model>();
    const int64_t n = state.range(0);
    for (int64_t v = 0; v < n; ++v) source->verts.Add(points[v * 4 / n]);
    Selection selection;
    const int welded = TimeReduce(state, *source, [&](Model& m) { return m.ReduceVerts(selection, 1.0); });
    state.counters["vertices"] = static_cast<double>(n);
    state.counters["welded"] = welded;
}

}  // namespace

BENCHMARK(ReduceVertsAtFourPoints)->Name("ReduceVerts/fourPoints")->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(ReduceVerts<true>)->Name("ReduceVerts/hashed")->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(ReduceVerts<false>)
    ->Name("ReduceVerts/pairwise")
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
