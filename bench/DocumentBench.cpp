// The document at capacity: 65536 vertices and 16384 polys of 8 corners.
//   QuarnDoc::PushUndo after every edit and QuarnDoc::Undo: target under 5 ms each.
//   Reading and writing the native file (about 4.7 MB): target under 20 ms each,
//   the whole File Open or File Save (recompute and fresh history included).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "document/QuarnDoc.h"
#include "platform/MessageBox.h"

namespace {

// Every vertex of a 256 x 256 wavy sheet is used: poly i runs along eight
// neighbouring vertices from vertex 4i, so 16384 polys cover all 65536.
void BuildCapacityDocument(QuarnDoc& doc) {
    doc.OnNewDocument();
    Model& m = doc.model;
    constexpr int kSide = 256;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            m.verts.Add(Point(float(x), float(y), float(8 * std::sin(x * 0.3) * std::cos(y * 0.07))));
    for (int i = 0; i < kMaxPolys; ++i) {
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = kMaxPolyVerts;
        for (int k = 0; k < kMaxPolyVerts; ++k) {
            p.verts[k] = (4 * i + k) % kMaxVertices;
            p.u[k] = float(k) / 8;
            p.v[k] = 1 - float(k) / 8;
        }
    }
    doc.AddSurface("hull");
    m.Recompute();
}

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "quarn_document_bench.qrn").string(); }

void BM_PushUndoAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    auto doc = std::make_unique<QuarnDoc>();
    BuildCapacityDocument(*doc);
    doc->ResetUndo();
    // A full history, so each push also lets the oldest snapshot go.
    for (int i = 0; i < UndoHistory::kMaxSteps; ++i) doc->PushUndo("Drag Verts");
    for (auto _ : state) {
        doc->PushUndo("Drag Verts");
        benchmark::DoNotOptimize(doc->history.snapshots.back().get());
    }
    if (doc->UndoPosition() != UndoHistory::kMaxSteps) state.SkipWithError("history not at capacity");
}
BENCHMARK(BM_PushUndoAtCapacity)->Unit(benchmark::kMillisecond);

void BM_UndoAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    auto doc = std::make_unique<QuarnDoc>();
    BuildCapacityDocument(*doc);
    doc->ResetUndo();
    for (int i = 0; i < UndoHistory::kMaxSteps; ++i) doc->PushUndo("Drag Verts");
    for (auto _ : state) {
        doc->Undo();
        state.PauseTiming();
        doc->Redo();
        state.ResumeTiming();
    }
    if (doc->model.verts.count != kMaxVertices) state.SkipWithError("model not restored");
}
BENCHMARK(BM_UndoAtCapacity)->Unit(benchmark::kMillisecond);

void BM_WriteNativeFileAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    auto doc = std::make_unique<QuarnDoc>();
    BuildCapacityDocument(*doc);
    const std::string path = BenchFile();
    for (auto _ : state) {
        if (!doc->OnSaveDocument(path)) state.SkipWithError("save failed");
    }
    std::error_code ec;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path, ec)));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_WriteNativeFileAtCapacity)->Unit(benchmark::kMillisecond);

void BM_ReadNativeFileAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    const std::string path = BenchFile();
    {
        auto source = std::make_unique<QuarnDoc>();
        BuildCapacityDocument(*source);
        if (!source->OnSaveDocument(path)) state.SkipWithError("save failed");
    }
    auto doc = std::make_unique<QuarnDoc>();
    for (auto _ : state) {
        if (!doc->OnOpenDocument(path)) state.SkipWithError("open failed");
    }
    if (doc->model.verts.count != kMaxVertices || doc->model.polyCount != kMaxPolys || !messages.Boxes().empty())
        state.SkipWithError("file not read whole");
    std::error_code ec;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path, ec)));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_ReadNativeFileAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace
