// The model at capacity: 65536 vertices and 16384 quads.
//   Model::Recompute runs after every edit: target under 5 ms, and at least
//   100 times faster than the per-vertex scan of its definition, timed here
//   in the same run.
//   Model::CopyFrom makes every undo snapshot: target under 5 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "../tests/model/RecomputeReference.h"
#include "model/Model.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// A 256 x 256 grid of vertices on a wavy sheet, with a quad on every other
// cell in both directions: 128 x 128 = 16384 quads using every vertex.
void BuildCapacityModel(Model& m) {
    m.Clear();
    constexpr int kSide = 256;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            m.verts.Add(Point(float(x), float(y), float(8 * std::sin(x * 0.1) * std::cos(y * 0.07))));
    for (int y = 0; y < kSide; y += 2) {
        for (int x = 0; x < kSide; x += 2) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            p.verts[0] = y * kSide + x;
            p.verts[1] = y * kSide + x + 1;
            p.verts[2] = (y + 1) * kSide + x + 1;
            p.verts[3] = (y + 1) * kSide + x;
        }
    }
}

Model& CapacityModel() {
    static Model* model = [] {
        auto* m = new Model();
        BuildCapacityModel(*m);
        return m;
    }();
    return *model;
}

void BM_ModelRecompute(benchmark::State& state) {
    Model& m = CapacityModel();
    HeadlessMessages boxes;
    for (auto _ : state) {
        RecomputeAndAsk(m);
        benchmark::DoNotOptimize(m.verts.normal.data());
    }
    state.counters["verts"] = m.verts.count;
    state.counters["polys"] = m.polyCount;
    state.counters["prompts"] = double(boxes.Boxes().size());
}
BENCHMARK(BM_ModelRecompute)->Unit(benchmark::kMillisecond);

double SecondsOf(void (*run)(Model&), Model& m, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) run(m);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

// The definition as it reads: every vertex scans the whole poly table.  The
// "speedup" counter is its time over the fast version's, measured here.
void BM_ModelRecomputeDefinition(benchmark::State& state) {
    Model& m = CapacityModel();
    HeadlessMessages boxes;
    double definition = 0;
    for (auto _ : state) {
        definition += SecondsOf(RecomputeReference, m, 1);
        benchmark::DoNotOptimize(m.verts.normal.data());
    }
    definition /= double(state.iterations());
    const double fast = SecondsOf([](Model& model) { RecomputeAndAsk(model); }, m, 50);
    state.counters["fast_ms"] = fast * 1e3;
    state.counters["speedup"] = definition / fast;
    state.counters["prompts"] = double(boxes.Boxes().size());
}
BENCHMARK(BM_ModelRecomputeDefinition)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ModelCopyFrom(benchmark::State& state) {
    Model& source = CapacityModel();
    static Model* target = new Model();
    for (auto _ : state) {
        target->CopyFrom(source);
        benchmark::DoNotOptimize(target->polys.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ModelCopyFrom)->Unit(benchmark::kMillisecond);

}  // namespace
