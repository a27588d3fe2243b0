// The edge index and the selection by structure.
//   EdgeIndex/build: the index of a model at capacity, target under 2 ms;
//   the grid is 128 x 128 quads sharing their edges (16384 polys), the ball
//   16384 quads on 65536 vertices of their own (no edge shared); the grid
//   runs at a quarter of the polys too, to show the growth.
//   SelectEdgeLoop: Select Edge Loop of one edge of the 128 x 128 grid (a
//   loop of 128 edges) with the index current, target under 1 ms; then
//   Grow Selection; both at a quarter of the polys too.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchModels.h"
#include "model/EdgeIndex.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "model/SelectionGrowth.h"

namespace {

// A flat grid of side x side quads on (side + 1)^2 vertices.
void BuildQuadGrid(Model& m, int side) {
    m.Clear();
    const int row = side + 1;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) m.verts.Add(Point(float(x), float(y), 0.0f));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            p.verts[0] = y * row + x;
            p.verts[1] = y * row + x + 1;
            p.verts[2] = (y + 1) * row + x + 1;
            p.verts[3] = (y + 1) * row + x;
        }
}

void BM_EdgeIndexBuildGrid(benchmark::State& state) {
    auto m = std::make_unique<Model>();
    BuildQuadGrid(*m, static_cast<int>(state.range(0)));
    EdgeIndex index;
    for (auto _ : state) {
        index.Build(*m);
        benchmark::DoNotOptimize(index.Count());
    }
    state.counters["polys"] = m->polyCount;
    state.counters["edges"] = index.Count();
}
BENCHMARK(BM_EdgeIndexBuildGrid)->Name("EdgeIndex/build/grid")->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_EdgeIndexBuildBall(benchmark::State& state) {
    auto m = std::make_unique<Model>();
    AddCapacityBall(*m);
    EdgeIndex index;
    for (auto _ : state) {
        index.Build(*m);
        benchmark::DoNotOptimize(index.Count());
    }
    state.counters["verts"] = m->verts.count;
    state.counters["edges"] = index.Count();
}
BENCHMARK(BM_EdgeIndexBuildBall)->Name("EdgeIndex/build/ball")->Unit(benchmark::kMillisecond);

// The check a refresh makes when nothing changed.
void BM_EdgeIndexRefreshCurrent(benchmark::State& state) {
    auto m = std::make_unique<Model>();
    BuildQuadGrid(*m, 128);
    EdgeIndex index;
    index.Build(*m);
    for (auto _ : state) benchmark::DoNotOptimize(index.Refresh(*m));
}
BENCHMARK(BM_EdgeIndexRefreshCurrent)->Name("EdgeIndex/refreshCurrent")->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Select Edge Loop on one edge of the grid's middle column, index current:
// target under 1 ms at capacity.
void BM_SelectEdgeLoop(benchmark::State& state) {
    auto m = std::make_unique<Model>();
    const int side = static_cast<int>(state.range(0));
    BuildQuadGrid(*m, side);
    EdgeIndex index;
    index.Build(*m);
    Selection selection;
    selection.SetMode(*m, index, SelectionMode::Edge);
    const int32_t middle = side / 2 * (side + 1) + side / 2;
    for (auto _ : state) {
        state.PauseTiming();
        selection.SelectAll(*m, false);
        selection.SelectEdge(*m, MeshEdge::Of(middle, middle + 1), true);
        state.ResumeTiming();
        SelectEdgeLoops(*m, selection, index, false);
        benchmark::DoNotOptimize(selection.EdgeCount());
    }
    state.counters["edges"] = selection.EdgeCount();
}
BENCHMARK(BM_SelectEdgeLoop)->Name("SelectEdgeLoop/grid")->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// Grow Selection from the middle quad's corners.
void BM_GrowSelection(benchmark::State& state) {
    auto m = std::make_unique<Model>();
    const int side = static_cast<int>(state.range(0));
    BuildQuadGrid(*m, side);
    EdgeIndex index;
    index.Build(*m);
    Selection selection;
    const int32_t middle = side / 2 * (side + 1) + side / 2;
    for (auto _ : state) {
        state.PauseTiming();
        selection.SelectAll(*m, false);
        selection.SelectVertex(*m, middle, true);
        state.ResumeTiming();
        GrowSelection(*m, selection, index);
        benchmark::DoNotOptimize(selection.VertexCount());
    }
}
BENCHMARK(BM_GrowSelection)->Name("GrowSelection/grid")->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
