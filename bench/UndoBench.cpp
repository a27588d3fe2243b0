// Undo bookkeeping that costs what a command changes: nudges of one vertex
// on a sheet of N polys of eight corners on 4N vertices, N = 256, 1024, 4096
// and 16384 (growth x4 each step up to the capacity), with a history 100
// steps deep.
//   BM_NudgeBookkeeping: the command checkpoint taken and let go around the
//   nudge, then its undo step pushed (the nudge and its recompute are not
//   timed).  Target under 20 us at the capacity.
//   BM_NudgeUndoRedo: undoing one such step and redoing it.
//   BM_NudgeHistoryMemory: what 100 such steps add to the allocator's count
//   (history_MB).  Target under 10 MB at the capacity.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>

#include "document/Checkpoint.h"
#include "document/QuarnDoc.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kDepth = 100;

// `polys` polys, poly i running along eight neighbouring vertices from 4i of
// a wavy sheet 256 vertices wide, so every vertex is used.
std::unique_ptr<QuarnDoc> Sheet(int polys) {
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    Model& m = doc->model;
    const int verts = 4 * polys;
    for (int v = 0; v < verts; ++v) {
        const int x = v % 256, y = v / 256;
        m.verts.Add(Point(float(x), float(y), float(8 * std::sin(x * 0.3) * std::cos(y * 0.07))));
    }
    for (int i = 0; i < polys; ++i) {
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = kMaxPolyVerts;
        for (int k = 0; k < kMaxPolyVerts; ++k) p.verts[k] = (4 * i + k) % verts;
    }
    (void)m.Recompute();
    doc->history.SetDepth(kDepth);
    doc->ResetUndo();
    return doc;
}

// Moves one vertex a little, as a nudge does, and recomputes.
void Nudge(Model& m, int step) {
    m.verts.location[(step * 7919) % m.verts.count].x += 0.25f;
    (void)m.Recompute();
}

double BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_NudgeBookkeeping(benchmark::State& state) {
    HeadlessMessages quiet;
    auto doc = Sheet(static_cast<int>(state.range(0)));
    DocumentCheckpoint checkpoint;
    int step = 0;
    for (auto _ : state) {
        checkpoint.Take(*doc, DocumentCheckpoint::Images::Shared);
        state.PauseTiming();
        Nudge(doc->model, step++);
        state.ResumeTiming();
        checkpoint.Release();
        doc->PushUndo("Nudge");
    }
    if (doc->UndoPosition() < 1) state.SkipWithError("no step taken");
}

void BM_NudgeUndoRedo(benchmark::State& state) {
    HeadlessMessages quiet;
    auto doc = Sheet(static_cast<int>(state.range(0)));
    for (int i = 0; i < kDepth; ++i) {
        Nudge(doc->model, i);
        doc->PushUndo("Nudge");
    }
    for (auto _ : state) {
        doc->Undo();
        doc->Redo();
    }
    if (doc->UndoPosition() != kDepth) state.SkipWithError("history not full");
}

void BM_NudgeHistoryMemory(benchmark::State& state) {
    HeadlessMessages quiet;
    for (auto _ : state) {
        auto doc = Sheet(static_cast<int>(state.range(0)));
        const double start = BytesInUse();
        for (int i = 0; i < kDepth; ++i) {
            Nudge(doc->model, i);
            doc->PushUndo("Nudge");
        }
        state.counters["history_MB"] = (BytesInUse() - start) / (1 << 20);
        if (doc->UndoPosition() != kDepth) state.SkipWithError("history not full");
    }
}

}  // namespace

BENCHMARK(BM_NudgeBookkeeping)->RangeMultiplier(4)->Range(256, kMaxPolys)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NudgeUndoRedo)->RangeMultiplier(4)->Range(256, kMaxPolys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NudgeHistoryMemory)->RangeMultiplier(4)->Range(256, kMaxPolys)->Iterations(1)->Unit(benchmark::kMillisecond);
