// Reading other tools' files, beside assimp reading the same files.
//   OBJ import of 65536 vertices and 16384 faces (four-corner faces with
//   texture coordinates, normals and materials, as the OBJ writer makes them).
//   3DS import of 16384 triangles in one mesh with mapping coordinates,
//   smoothing groups and a material.
// Target: our import takes at most half the time of `assimp info FILE` on the
// same file.  assimp runs as a whole process (as a user would run it), so its
// figures include starting the process; ours is the whole File Open in this
// process: read, convert, recompute, fresh history.

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/FileMessageBoxes.h"
#include "document/QuarnDoc.h"
#include "formats/BinaryWriter.h"
#include "formats/Formats.h"
#include "formats/ToolProcess.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

constexpr int kSide = 128;  // quads of the OBJ sheet per row

std::string Scratch(const char* name) {
    static const std::string dir = [] {
        const std::string d = (std::filesystem::temp_directory_path() / "quarn-formats-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir + "/" + name;
}

// 16384 quads in a wavy sheet, each with four vertices of its own (65536),
// written by our OBJ writer with a texture and finishes.
const std::string& ObjFile() {
    static const std::string path = [] {
        HeadlessMessages quiet;
        auto doc = std::make_unique<QuarnDoc>();
        doc->OnNewDocument();
        Model& m = doc->model;
        m.AddTexture("hull.pcx");
        for (int q = 0; q < kMaxPolys; ++q) {
            const int x = q % kSide, y = q / kSide;
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            const int dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                const float px = float(x + dx[k]), py = float(y + dy[k]);
                p.verts[k] = m.verts.Add(Point(px, py, float(4 * std::sin(px * 0.2) * std::cos(py * 0.3))));
                p.u[k] = float(dx[k]);
                p.v[k] = float(dy[k]);
            }
            p.texture = 0;
            p.flags = (q % 3 == 0) ? PolyFlag::Specular1 : 0;
        }
        RecomputeAndAsk(m);
        const std::string file = Scratch("sheet.obj");
        WriteObjFile(doc->model, file, AskUser);
        return file;
    }();
    return path;
}

// A minimal 3D Studio writer for the benchmark's file.
class Chunks {
public:
    void Begin(uint16_t id) {
        w_.U16(id);
        open_.push_back(w_.Size());
        w_.U32(0);
    }
    void End() {
        const size_t at = open_.back();
        open_.pop_back();
        patches_.push_back({at, static_cast<uint32_t>(w_.Size() - at + 2)});
    }
    BinaryWriter& W() { return w_; }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b = w_.Data();
        for (const auto& [at, len] : patches_)
            for (int s = 0; s < 4; ++s) b[at + s] = static_cast<uint8_t>(len >> (8 * s));
        return b;
    }

private:
    BinaryWriter w_;
    std::vector<size_t> open_;
    std::vector<std::pair<size_t, uint32_t>> patches_;
};

// A 129 x 65 grid of vertices, two triangles per cell: 16384 triangles.
const std::string& ThreeDsFile() {
    static const std::string path = [] {
        constexpr int cols = 128, rows = 64;
        Chunks c;
        c.Begin(0x4D4D);
        c.Begin(0x3D3D);
        c.Begin(0xAFFF);
        c.Begin(0xA000);
        c.W().Bytes("hull\0", 5);
        c.End();
        c.Begin(0xA200);
        c.Begin(0xA300);
        c.W().Bytes("hull.tga\0", 9);
        c.End();
        c.End();
        c.End();
        c.Begin(0x4000);
        c.W().Bytes("sheet\0", 6);
        c.Begin(0x4100);
        c.Begin(0x4110);
        c.W().U16((cols + 1) * (rows + 1));
        for (int y = 0; y <= rows; ++y)
            for (int x = 0; x <= cols; ++x) {
                c.W().F32(float(x));
                c.W().F32(float(y));
                c.W().F32(float(4 * std::sin(x * 0.2) * std::cos(y * 0.3)));
            }
        c.End();
        c.Begin(0x4140);
        c.W().U16((cols + 1) * (rows + 1));
        for (int y = 0; y <= rows; ++y)
            for (int x = 0; x <= cols; ++x) {
                c.W().F32(float(x) / cols);
                c.W().F32(float(y) / rows);
            }
        c.End();
        c.Begin(0x4120);
        c.W().U16(2 * cols * rows);
        auto at = [&](int x, int y) { return static_cast<uint16_t>(y * (cols + 1) + x); };
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                const uint16_t t[2][3] = {{at(x, y), at(x + 1, y), at(x + 1, y + 1)},
                                          {at(x, y), at(x + 1, y + 1), at(x, y + 1)}};
                for (const auto& tri : t) {
                    for (uint16_t i : tri) c.W().U16(i);
                    c.W().U16(7);
                }
            }
        c.Begin(0x4130);
        c.W().Bytes("hull\0", 5);
        c.W().U16(2 * cols * rows);
        for (int f = 0; f < 2 * cols * rows; ++f) c.W().U16(static_cast<uint16_t>(f));
        c.End();
        c.Begin(0x4150);
        for (int f = 0; f < 2 * cols * rows; ++f) c.W().U32(1);
        c.End();
        c.End();  // faces
        c.End();  // mesh
        c.End();  // object
        c.End();  // editor
        c.End();  // main
        const std::string file = Scratch("sheet.3ds");
        const std::vector<uint8_t> bytes = c.Bytes();
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return file;
    }();
    return path;
}

void OurImport(benchmark::State& state, const std::string& path) {
    HeadlessMessages quiet;
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    for (auto _ : state) {
        if (doc->OnOpenDocument(path) != OpenOutcome::Opened) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(doc->model.polyCount);
    }
    state.counters["polys"] = doc->model.polyCount;
}

void AssimpProcess(benchmark::State& state, const std::string& path) {
    if (!HaveTool("assimp")) {
        state.SkipWithError("assimp is not installed");
        return;
    }
    const std::string command = "assimp info '" + path + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("assimp could not read the file");
            break;
        }
    }
}

void BM_ImportObj_Quarn(benchmark::State& state) { OurImport(state, ObjFile()); }
void BM_ImportObj_AssimpProcess(benchmark::State& state) { AssimpProcess(state, ObjFile()); }
void BM_Import3ds_Quarn(benchmark::State& state) { OurImport(state, ThreeDsFile()); }
void BM_Import3ds_AssimpProcess(benchmark::State& state) { AssimpProcess(state, ThreeDsFile()); }

}  // namespace

BENCHMARK(BM_ImportObj_Quarn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportObj_AssimpProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Import3ds_Quarn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import3ds_AssimpProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
