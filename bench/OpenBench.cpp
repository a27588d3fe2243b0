// File, Open of small and growing models, where the cost should follow what
// the file holds: a sheet of N quads as OBJ (each quad with four vertices of
// its own, as an imported model has them) and N triangles as glTF, for N =
// 256, 1024, 4096 and 16384 (growth x4 each step up to the capacity).
//   In process: the whole File Open (read, convert, recompute, fresh
//   history), target at most half of Blender's import of the same file
//   (scripts/peer-open-times measures Blender back to back).
//   As whole processes: `quarn dump` of the glTF file beside
//   `assimp info --raw` of it, target at most 0.7 of assimp's time.
// The files stay in <temp>/quarn-open-bench for the peer script.

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/FileMessageBoxes.h"
#include "document/QuarnDoc.h"
#include "document/UnusedVerts.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "formats/ToolProcess.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"

namespace {

std::string Scratch(const std::string& name) {
    static const std::string dir = [] {
        const std::string d = (std::filesystem::temp_directory_path() / "quarn-open-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir + "/" + name;
}

// N faces of `corners` corners in a wavy sheet 16 faces wide, each face with
// vertices of its own, on one texture.
std::unique_ptr<QuarnDoc> Sheet(int faces, int corners) {
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    Model& m = doc->model;
    m.AddTexture("hull.pcx");
    const int dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
    for (int q = 0; q < faces; ++q) {
        const int x = q % 16, y = q / 16;
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = corners;
        for (int k = 0; k < corners; ++k) {
            const float px = float(x + dx[k]), py = float(y + dy[k]);
            p.verts[k] = m.verts.Add(Point(px, py, float(4 * std::sin(px * 0.2) * std::cos(py * 0.3))));
            p.u[k] = float(dx[k]);
            p.v[k] = float(dy[k]);
        }
        p.texture = 0;
    }
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
    return doc;
}

// The sheet of `faces` quads (OBJ) or triangles (glTF), written once.
const std::string& FileOf(int faces, bool gltf) {
    static std::map<std::pair<int, bool>, std::string> made;
    const auto key = std::make_pair(faces, gltf);
    if (auto it = made.find(key); it != made.end()) return it->second;
    HeadlessMessages quiet;
    const std::string path = Scratch((gltf ? "triangles" : "quads") + std::to_string(faces) + (gltf ? ".gltf" : ".obj"));
    auto doc = Sheet(faces, gltf ? 3 : 4);
    if (gltf) {
        std::vector<const Surface*> surfaces;
        for (const auto& s : doc->surfaces) surfaces.push_back(s.get());
        WriteGltfFile(doc->model, surfaces, path, AskUser);
    } else {
        WriteObjFile(doc->model, path, AskUser);
    }
    return made[key] = path;
}

const std::string& ObjOf(int quads) { return FileOf(quads, false); }
const std::string& GltfOf(int triangles) { return FileOf(triangles, true); }

void OpenInProcess(benchmark::State& state, const std::string& path) {
    HeadlessMessages quiet;
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    for (auto _ : state) {
        if (doc->OnOpenDocument(path) != OpenOutcome::Opened) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(doc->model.polyCount);
    }
    state.counters["polys"] = doc->model.polyCount;
}

void RunProcess(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

void BM_OpenObj(benchmark::State& state) { OpenInProcess(state, ObjOf(static_cast<int>(state.range(0)))); }
void BM_OpenGltf(benchmark::State& state) { OpenInProcess(state, GltfOf(static_cast<int>(state.range(0)))); }

void BM_DumpGltfProcess(benchmark::State& state) {
    RunProcess(state, std::string(QUARN_BINARY) + " dump '" + GltfOf(static_cast<int>(state.range(0))) + "'");
}

void BM_DumpGltfProcess_Assimp(benchmark::State& state) {
    if (!HaveTool("assimp")) {
        state.SkipWithError("assimp is not installed");
        return;
    }
    RunProcess(state, "assimp info --raw '" + GltfOf(static_cast<int>(state.range(0))) + "'");
}

}  // namespace

BENCHMARK(BM_OpenObj)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenGltf)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DumpGltfProcess)->Arg(256)->Arg(16384)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_DumpGltfProcess_Assimp)
    ->Arg(256)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
