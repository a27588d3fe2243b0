// Merge Selection where many selected triangles meet along one edge (a fan of
// pages about a spine): each triangle's first partner is the next page, so
// the merge must cost about the same per triangle at 4096 and at 16384
// triangles, not grow with the number of pages that share the spine.

#include <benchmark/benchmark.h>

#include <memory>

#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

void BuildPages(Model& m, int triangles) {
    m.Clear();
    m.verts.Add(Point(0, 0, 0));
    m.verts.Add(Point(1, 0, 0));
    for (int i = 0; i < triangles; ++i) {
        const int32_t tip = m.verts.Add(Point(float(i % 128) * 0.01f, 1.0f + float(i / 128), 0));
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = 3;
        p.verts[0] = 0;
        p.verts[1] = 1;
        p.verts[2] = tip;
    }
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
}

void MergeSelection(benchmark::State& state) {
    auto source = std::make_unique<Model>();
    BuildPages(*source, static_cast<int>(state.range(0)));
    auto work = std::make_unique<Model>();
    Selection selection;
    for (auto _ : state) {
        state.PauseTiming();
        work->CopyFrom(*source);
        selection.SelectAll(*work, true);
        state.ResumeTiming();
        work->MergeSelection(selection);
        benchmark::DoNotOptimize(work->polyCount);
    }
    state.counters["polys after"] = work->polyCount;
}

}  // namespace

BENCHMARK(MergeSelection)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);
