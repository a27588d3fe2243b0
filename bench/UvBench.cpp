// Unwrap of a ball cut in halves at the equator: sectors x rings faces,
// quads with triangle fans round the poles.
//   4,096 polys (64 x 64): target under 200 ms; 16,384 (128 x 128): under
//   1 s; 1,024 shows the growth, which should be about x4 per x4 polys.
// Packing of islands (random rectangles, turned): 200 under 20 ms; 50 and
// 800 show the growth.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "uv/UvFixtures.h"  // tests/uv
#include "uv/Unwrap.h"
#include "uv/UvPack.h"

namespace {

void UnwrapBall(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto source = std::make_unique<Model>();
    const std::vector<SeamEdge> equator = uv_test::AddBall(*source, side, side, 100.0f);
    const std::vector<int32_t> all = uv_test::AllPolys(*source);
    UnwrapReport report;
    for (auto _ : state) {
        report = Unwrap(*source, all, {.seams = equator});
        benchmark::DoNotOptimize(report);
    }
    state.counters["polys"] = report.polys;
    state.counters["islands"] = report.islands;
}
BENCHMARK(UnwrapBall)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void PackRandomIslands(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> side(0.2, 5.0), turn(0.0, 3.1);
    std::vector<std::vector<UvPoint>> source;
    for (int i = 0; i < count; ++i) {
        const double w = side(rng), h = side(rng), a = turn(rng), c = std::cos(a), s = std::sin(a);
        std::vector<UvPoint> island;
        // Eight points of a turned rectangle's outline, as a small island has.
        for (int k = 0; k < 8; ++k) {
            const double x = (k < 4 ? k / 3.0 : (7 - k) / 3.0) * w, y = (k < 4 ? 0.0 : h);
            island.push_back({.u = x * c - y * s, .v = x * s + y * c});
        }
        source.push_back(std::move(island));
    }
    double scale = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<UvPoint>> islands = source;
        state.ResumeTiming();
        scale = PackIslands(islands, kUnwrapMargin);
        benchmark::DoNotOptimize(scale);
    }
    state.counters["islands"] = count;
}
BENCHMARK(PackRandomIslands)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
