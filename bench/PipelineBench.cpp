// The command line as a batch user meets it: whole processes and the writers
// that make its files.  Each figure is a target:
//   `quarn dump` of a one-triangle file, as a whole process, at most half the
//   time of `assimp info` of the same triangle in OBJ (both run here, one
//   after the other, so that the machine's load falls on both alike; the
//   ratio is a counter).
//   OBJ export of the capacity model in this process: under 65 ms.
//   The JSON state of the capacity model: at least 250 MB/s.
//   `quarn render` of a textured capacity model at 1024 x 768, whole: under 30 ms
//   and at most 1.3 times its floor, a process that clears the picture and
//   writes it as PNG with the same writer (the "ratio" counter).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "cli/JsonState.h"
#include "document/FileMessageBoxes.h"
#include "document/QuarnDoc.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("quarn_pipeline_bench." + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::string Scratch(const char* name) { return (Folder() / name).string(); }

// A process's wall-clock seconds and processor seconds (user and system);
// on a shared machine the second is the steadier of the two.
struct Took {
    double wall = -1, cpu = -1;
};

// One whole process, its output thrown away; a negative time when it could
// not start or did not exit 0.
Took RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return {wall.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The tiny files: one triangle, in the native format and in OBJ.
const std::string& TinyQrn() {
    static const std::string path = [] {
        std::ofstream(Scratch("tiny.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        HeadlessMessages quiet;
        auto doc = std::make_unique<QuarnDoc>();
        doc->OnNewDocument();
        doc->OnOpenDocument(Scratch("tiny.obj"));
        doc->OnSaveDocument(Scratch("tiny.qrn"));
        return Scratch("tiny.qrn");
    }();
    return path;
}

void BM_DumpTiny_QuarnVsAssimpProcess(benchmark::State& state) {
    if (RunProcess({"assimp", "version"}).wall < 0) {
        state.SkipWithError("assimp is not installed");
        return;
    }
    const std::vector<std::string> quarn = {QUARN_BINARY, "dump", TinyQrn()};
    const std::vector<std::string> assimp = {"assimp", "info", Scratch("tiny.obj")};
    std::vector<double> ours, theirs, oursCpu, theirsCpu;
    for (auto _ : state) {
        const Took q = RunProcess(quarn), a = RunProcess(assimp);
        if (q.wall < 0 || a.wall < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        ours.push_back(q.wall);
        theirs.push_back(a.wall);
        oursCpu.push_back(q.cpu);
        theirsCpu.push_back(a.cpu);
        state.SetIterationTime(q.wall);
    }
    state.counters["quarn_ms"] = Median(ours) * 1e3;
    state.counters["assimp_ms"] = Median(theirs) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(theirs);
    state.counters["quarn_cpu_ms"] = Median(oursCpu) * 1e3;
    state.counters["assimp_cpu_ms"] = Median(theirsCpu) * 1e3;
    state.counters["cpu_ratio"] = Median(oursCpu) / Median(theirsCpu);
}

// The capacity model: the capacity ball, every quad textured with the
// 64 x 64 texture beside it.
void BuildBall(QuarnDoc& doc) {
    doc.OnNewDocument();
    Model& m = doc.model;
    m.AddTexture("hull.pcx");
    AddCapacityBall(m);
    for (int32_t i = 0; i < m.polyCount; ++i) m.polys[i].texture = 0;
    RecomputeAndAsk(m);
}

// A 64 x 64 8-bit PCX of checks, every byte written singly.
void WriteTexture(const std::string& path) {
    std::vector<uint8_t> pcx(128, 0);
    pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;
    pcx[8] = 63, pcx[10] = 63, pcx[12] = 72, pcx[14] = 72, pcx[65] = 1, pcx[66] = 64, pcx[68] = 1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pcx.push_back(uint8_t(((x / 8 + y / 8) % 2) * 100 + 20 + x % 8));
    pcx.push_back(12);
    for (int i = 0; i < 256; ++i) pcx.insert(pcx.end(), {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i)});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pcx.data()), std::streamsize(pcx.size()));
}

QuarnDoc& Ball() {
    static QuarnDoc* doc = [] {
        WriteTexture(Scratch("hull.pcx"));
        HeadlessMessages quiet;
        auto* d = new QuarnDoc;
        BuildBall(*d);
        d->OnSaveDocument(Scratch("ball.qrn"));
        return d;
    }();
    return *doc;
}

// An export of the capacity model to `path`, each a whole durable save: the
// text, the temporaries, their flush to the disk and the renames.
template <typename Write>
void ExportCapacity(benchmark::State& state, const std::string& path, Write write) {
    HeadlessMessages quiet;
    QuarnDoc& doc = Ball();
    for (auto _ : state)
        if (!write(doc.model, path).written) {
            state.SkipWithError("export failed");
            return;
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(path)));
}

FileWrite ObjExport(const Model& model, const std::string& path) { return WriteObjFile(model, path, AskUser); }

// A folder whose flush costs nothing (a memory file system), so that the
// writer's own time shows apart from the disk's, which on a busy machine
// can be most of the figure; empty when there is none.
std::string MemoryFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        const fs::path f = fs::path("/dev/shm") / ("quarn_pipeline_bench." + std::to_string(getpid()));
        if (!fs::is_directory("/dev/shm", ec) || !fs::create_directories(f, ec)) return std::string();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::path("/dev/shm") / ("quarn_pipeline_bench." + std::to_string(getpid())), ignored);
        });
        return f.string();
    }();
    return folder;
}

void BM_ExportObjAtCapacity(benchmark::State& state) { ExportCapacity(state, Scratch("ball.obj"), ObjExport); }

void BM_ExportObjAtCapacityMemoryFolder(benchmark::State& state) {
    if (MemoryFolder().empty()) return state.SkipWithError("no memory file system at /dev/shm");
    ExportCapacity(state, MemoryFolder() + "/ball.obj", ObjExport);
}

void BM_ExportVirtuaLightAtCapacity(benchmark::State& state) {
    ExportCapacity(state, Scratch("ball.vib"), WriteVirtuaLightFile);
}

void BM_JsonStateAtCapacity(benchmark::State& state) {
    QuarnDoc& doc = Ball();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = JsonState(doc, {});
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// As `quarn dump` prints it: to a stream, here /dev/null.
void BM_JsonStatePrintedAtCapacity(benchmark::State& state) {
    QuarnDoc& doc = Ball();
    std::FILE* sink = std::fopen("/dev/null", "w");
    const size_t bytes = JsonState(doc, {}).size();
    for (auto _ : state)
        if (!PrintJsonState(sink, doc, {})) {
            state.SkipWithError("not written");
            break;
        }
    std::fclose(sink);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The render and its floor (a process that clears the same picture and
// writes it with the same PNG writer), one after the other in each
// iteration, so that their ratio is taken under the same load.
void BM_RenderCapacityProcess(benchmark::State& state) {
    Ball();
    const std::vector<std::string> render = {QUARN_BINARY, "render", Scratch("ball.qrn"), "--view", "perspective",
                                             "--mode", "textured", "--size", "1024x768", "-o", Scratch("ball.png")};
    const std::vector<std::string> floor = {QUARN_RENDER_FLOOR_BINARY, Scratch("floor.png"), "1024x768"};
    std::vector<double> wall, cpu, floorWall, floorCpu;
    for (auto _ : state) {
        const Took t = RunProcess(render), f = RunProcess(floor);
        if (t.wall < 0 || f.wall < 0) {
            state.SkipWithError(t.wall < 0 ? "render failed" : "floor failed");
            return;
        }
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
        floorWall.push_back(f.wall);
        floorCpu.push_back(f.cpu);
        state.SetIterationTime(t.wall);
    }
    state.counters["median_ms"] = Median(wall) * 1e3;
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["floor_ms"] = Median(floorWall) * 1e3;
    state.counters["floor_cpu_ms"] = Median(floorCpu) * 1e3;
    state.counters["ratio"] = Median(wall) / Median(floorWall);
    state.counters["cpu_ratio"] = Median(cpu) / Median(floorCpu);
}

// The floor alone, as a figure of its own.
void BM_RenderFloorProcess(benchmark::State& state) {
    const std::vector<std::string> floor = {QUARN_RENDER_FLOOR_BINARY, Scratch("floor.png"), "1024x768"};
    std::vector<double> wall;
    for (auto _ : state) {
        const Took f = RunProcess(floor);
        if (f.wall < 0) {
            state.SkipWithError("floor failed");
            return;
        }
        wall.push_back(f.wall);
        state.SetIterationTime(f.wall);
    }
    state.counters["median_ms"] = Median(wall) * 1e3;
}

}  // namespace

BENCHMARK(BM_DumpTiny_QuarnVsAssimpProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_ExportObjAtCapacity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportObjAtCapacityMemoryFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportVirtuaLightAtCapacity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonStateAtCapacity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonStatePrintedAtCapacity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCapacityProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_RenderFloorProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
