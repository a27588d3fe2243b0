// Time per megabyte of each hostile shape at 1, 4 and 16 MB, opened by the
// real program in a child as the tests do.  A linear reader gives the same
// time per megabyte at every size; one that grows faster shows a figure that
// climbs with the size.  The time to start the program and open an empty
// model is taken off first, so that the small files are not all start-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

#include "hostile/HostileChild.h"
#include "hostile/HostileCorpus.h"

namespace {

constexpr size_t kMB = size_t{1} << 20;

double StartupSeconds() {
    static const double seconds = [] {
        hostile::Scratch dir;
        const hostile::Corpus empty = hostile::ObjOneCornerFaces(0);
        hostile::WriteCorpus(dir.Path(), empty);
        double best = 1e9;
        for (int i = 0; i < 5; ++i) best = std::min(best, hostile::Open(dir.Path(), empty.open).seconds);
        return best;
    }();
    return seconds;
}

void OpenShape(benchmark::State& state, const std::function<hostile::Corpus(size_t)>& make) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
    hostile::Scratch dir;
    const hostile::Corpus corpus = make(bytes);
    hostile::WriteCorpus(dir.Path(), corpus);
    size_t written = 0;
    for (const hostile::File& f : corpus.files) written += f.bytes.size();
    const double startup = StartupSeconds();
    double perMb = 0, peak = 0;
    for (auto _ : state) {
        const hostile::Outcome o = hostile::Open(dir.Path(), corpus.open);
        if (!o.finished) {
            state.SkipWithError(("stopped: " + o.err).c_str());
            return;
        }
        state.SetIterationTime(o.seconds);
        perMb += std::max(0.0, o.seconds - startup) / (static_cast<double>(written) / kMB);
        peak = std::max(peak, static_cast<double>(o.maxRssKb) / 1024.0);
    }
    state.counters["s_per_MB"] = perMb / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peak;
}

#define HOSTILE_SHAPE(Shape, Make)                                                                      \
    void BM_Hostile##Shape(benchmark::State& state) { OpenShape(state, Make); }                     \
    BENCHMARK(BM_Hostile##Shape)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond) \
        ->Iterations(3)

HOSTILE_SHAPE(ObjRepeatedForeignLibrary, hostile::ObjRepeatedForeignLibrary);
HOSTILE_SHAPE(ObjRepeatedLibrary, hostile::ObjRepeatedLibrary);
HOSTILE_SHAPE(ObjNamelessLibraries, hostile::ObjNamelessLibraries);
HOSTILE_SHAPE(ObjManyMissingLibraries, hostile::ObjManyMissingLibraries);
HOSTILE_SHAPE(ObjManyMaterials, hostile::ObjManyMaterials);
HOSTILE_SHAPE(ObjContinuationChain, hostile::ObjContinuationChain);
HOSTILE_SHAPE(ObjOneCornerFaces, hostile::ObjOneCornerFaces);
HOSTILE_SHAPE(ThreeDsSmoothingFan, [](size_t bytes) { return hostile::ThreeDsSmoothingFan(bytes); });
HOSTILE_SHAPE(ThreeDsManyGroups, hostile::ThreeDsManyGroups);
HOSTILE_SHAPE(ThreeDsManyEmptyChunks, hostile::ThreeDsManyEmptyChunks);
HOSTILE_SHAPE(ThreeDsManyMeshes, hostile::ThreeDsManyMeshes);
HOSTILE_SHAPE(ThreeDsDeepNesting, hostile::ThreeDsDeepNesting);
HOSTILE_SHAPE(NativeManySurfaces, hostile::NativeManySurfaces);

}  // namespace
