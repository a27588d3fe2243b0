// The document at capacity: 65536 vertices and 16384 polys of 8 corners.
//   QuarnDoc::PushUndo after every edit and QuarnDoc::Undo: target under 5 ms each,
//   with no textures and with 64 of 1024 x 1024 (argument: the texture count).
//   Memory of 12 undo steps of edits that leave 64 textures of 1024 x 1024
//   alone: target under 1.2 times the memory of the document without them.
//   64 texture slots naming one picture: one picture's memory.
//   Reading and writing the native file (about 4.7 MB): target under 20 ms each,
//   the whole File Open or File Save (recompute and fresh history included).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/QuarnDoc.h"
#include "image/PcxFile.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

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
    RecomputeAndAsk(m);
}

// `count` slots of `side` x `side` pictures, each its own (no two share).
void AddTextures(Model& m, int count, int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side);
    for (int t = 0; t < count; ++t) {
        const int32_t slot = m.AddTexture(("bench" + std::to_string(t) + ".pcx").c_str());
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + t);
        m.TextureBitmap(slot).SetIndexed(side, side, pixels.data());
    }
}

// Bytes the process holds from the allocator now (heap in use and blocks
// mapped on their own, as glibc counts them).
double BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "quarn_document_bench.qrn").string(); }

void BM_PushUndoAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    auto doc = std::make_unique<QuarnDoc>();
    BuildCapacityDocument(*doc);
    AddTextures(doc->model, static_cast<int>(state.range(0)), 1024);
    doc->ResetUndo();
    // A full history, so each push also lets the oldest snapshot go.
    for (int i = 0; i < UndoHistory::kMaxSteps; ++i) doc->PushUndo("Drag Verts");
    for (auto _ : state) {
        doc->PushUndo("Drag Verts");
        benchmark::DoNotOptimize(doc->history.snapshots.back().get());
    }
    if (doc->UndoPosition() != UndoHistory::kMaxSteps) state.SkipWithError("history not at capacity");
}
BENCHMARK(BM_PushUndoAtCapacity)->Arg(0)->Arg(kMaxTextures)->Unit(benchmark::kMillisecond);

// A full history of vertex drags on a model with 64 textures of 1024 x 1024.
// The argument is the geometry: 0 a model of 4096 vertices and 1024 quads,
// 1 the model at capacity (whose own arrays each step holds a copy of).
// Counted from the allocator: model_MB is the document before any step,
// history_MB what the 12 steps add, ratio (model + history) / model.
void BM_UndoMemoryWithTextures(benchmark::State& state) {
    HeadlessMessages messages;
    for (auto _ : state) {
        const double start = BytesInUse();
        auto doc = std::make_unique<QuarnDoc>();
        if (state.range(0)) {
            BuildCapacityDocument(*doc);
        } else {
            doc->OnNewDocument();
            Model& m = doc->model;
            for (int i = 0; i < 1024; ++i) {
                Poly& p = m.polys[m.polyCount++];
                p.Reset();
                p.count = 4;
                for (int k = 0; k < 4; ++k) p.verts[k] = m.verts.Add(Point(float(i % 32 + k % 2), float(i / 32 + k / 2), 0));
            }
            RecomputeAndAsk(m);
        }
        AddTextures(doc->model, kMaxTextures, 1024);
        doc->ResetUndo();
        const double model = BytesInUse() - start;
        for (int i = 0; i < UndoHistory::kMaxSteps; ++i) {
            doc->model.verts.location[i].x += 1;  // an edit that leaves the textures alone
            doc->PushUndo("Drag Verts");
        }
        const double history = BytesInUse() - start - model;
        state.counters["model_MB"] = model / (1 << 20);
        state.counters["history_MB"] = history / (1 << 20);
        state.counters["ratio"] = (model + history) / model;
        if (doc->UndoPosition() != UndoHistory::kMaxSteps) state.SkipWithError("history not full");
    }
}
BENCHMARK(BM_UndoMemoryWithTextures)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// 64 slots naming one 2048 x 2048 PCX file, as a model that puts one atlas
// on every slot has them: target one picture's memory (4 MB) for them all.
// picture_MB counts what the slots hold from the allocator.
void BM_SlotsNamingOnePicture(benchmark::State& state) {
    constexpr int kSide = 2048;
    const std::string path = (std::filesystem::temp_directory_path() / "quarn_bench_atlas.pcx").string();
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / kSide);
        PcxFile pcx;
        if (pcx.FromIndexed(kSide, kSide, pixels.data(), StandardPalette) != PcxFile::kOk ||
            pcx.Save(path.c_str()) != PcxFile::kOk)
            state.SkipWithError("atlas not written");
    }
    auto model = std::make_unique<Model>();
    for (auto _ : state) {
        model->Clear();
        const double start = BytesInUse();
        for (int t = 0; t < kMaxTextures; ++t) model->AddTexture(path.c_str());
        state.counters["picture_MB"] = (BytesInUse() - start) / (1 << 20);
        if (!model->TextureImage(kMaxTextures - 1)) state.SkipWithError("atlas not read");
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_SlotsNamingOnePicture)->Unit(benchmark::kMillisecond);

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
        if (doc->OnOpenDocument(path) != OpenOutcome::Opened) state.SkipWithError("open failed");
    }
    if (doc->model.verts.count != kMaxVertices || doc->model.polyCount != kMaxPolys || !messages.Boxes().empty())
        state.SkipWithError("file not read whole");
    std::error_code ec;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path, ec)));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_ReadNativeFileAtCapacity)->Unit(benchmark::kMillisecond);

// What a one-shot command (dump, convert, render) pays for its document: a
// fresh document made for one read, and the open of a capacity file.
void BM_OpenOnceAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    const std::string path = BenchFile();
    {
        auto source = std::make_unique<QuarnDoc>();
        BuildCapacityDocument(*source);
        if (!source->OnSaveDocument(path)) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        auto doc = std::make_unique<QuarnDoc>(QuarnDoc::Use::ReadOnce);
        if (doc->OnOpenDocument(path) != OpenOutcome::Opened || doc->model.polyCount != kMaxPolys) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc->model.polys.data());
    }
    std::error_code ec;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path, ec)));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_OpenOnceAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace
