// glTF export of a model at the capacities: 65536 vertices and 16384 polys
// of 8 corners (a sheet of octagon-shaped fans sharing their vertices), half
// smooth and half flat, on four 256 x 256 textures and a plain colour, in
// four surfaces.  Measured: the files built in memory (JSON, buffer, PNGs),
// and the whole File, Save As to .gltf and to .glb, whose wall time also
// holds the durable writer's flushes to the disk.
// And File, Open of a .glb at the capacities of a read: 16384 triangles on
// 65536 vertices (each triangle's corners its own, smooth, textured).
// Target: under 50 ms each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/FileMessageBoxes.h"
#include "document/QuarnDoc.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

std::unique_ptr<QuarnDoc> CapacityModel() {
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    Model& m = doc->model;
    uint32_t surfaces[4] = {0, doc->AddSurface("wing"), doc->AddSurface("tail"), doc->AddSurface("engine")};
    for (int i = 0; i < 4; ++i) {
        m.AddTexture(("skin" + std::to_string(i) + ".pcx").c_str());
        std::vector<uint8_t> px(256 * 256);
        for (size_t k = 0; k < px.size(); ++k) px[k] = static_cast<uint8_t>((k * (i + 3)) ^ (k >> 8));
        m.textures[i].image.SetIndexed(256, 256, px.data());
    }
    // A 256 x 256 grid of vertices with a gentle bump, so no normal repeats.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) m.verts.Add(Point(x * 4.0f, y * 4.0f, static_cast<float>((x * y) % 17)));
    for (int32_t i = 0; i < kMaxPolys; ++i) {
        Poly& p = m.polys[i];
        p.Reset();
        const int x = (i % 128) * 2, y = (i / 128) * 2;
        const int ring[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
        for (int k = 0; k < 8; ++k) {
            const int vx = std::min(x + ring[k][0], 255), vy = std::min(y + ring[k][1], 255);
            p.verts[k] = vy * 256 + vx;
            p.u[k] = ring[k][0] * 0.5f;
            p.v[k] = ring[k][1] * 0.5f;
        }
        p.count = 8;
        p.flags = i % 2 ? PolyFlag::FlatShaded : 0;
        if (i % 7 == 0) p.flags |= PolyFlag::Specular1;
        p.texture = i % 5 == 4 ? -1 : i % 5;
        p.colour = 0x336699;
        p.surface = surfaces[i % 4];
    }
    m.polyCount = kMaxPolys;
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
    return doc;
}

void BM_GltfExportCapacity(benchmark::State& state, const char* name) {
    static const std::unique_ptr<QuarnDoc> doc = CapacityModel();
    const auto dir = std::filesystem::temp_directory_path() / "quarn-gltf-bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::vector<const Surface*> surfaces;
    for (const auto& s : doc->surfaces) surfaces.push_back(s.get());
    HeadlessMessages quiet;
    for (auto _ : state)
        if (!WriteGltfFile(doc->model, surfaces, path, AskUser).written) state.SkipWithError("export failed");
}
void BM_GltfBuildCapacity(benchmark::State& state) {
    static const std::unique_ptr<QuarnDoc> doc = CapacityModel();
    std::vector<const Surface*> surfaces;
    for (const auto& s : doc->surfaces) surfaces.push_back(s.get());
    for (auto _ : state) benchmark::DoNotOptimize(BuildGltfFiles(doc->model, surfaces, "/tmp/capacity.glb"));
}
BENCHMARK(BM_GltfBuildCapacity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GltfExportCapacity, gltf, "capacity.gltf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GltfExportCapacity, glb, "capacity.glb")->Unit(benchmark::kMillisecond);

void BM_GltfImportCapacity(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quarn-gltf-bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "triangles.glb").string();
    HeadlessMessages quiet;
    {
        auto doc = std::make_unique<QuarnDoc>();
        doc->OnNewDocument();
        Model& m = doc->model;
        m.AddTexture("skin.pcx");
        std::vector<uint8_t> px(256 * 256, 7);
        m.textures[0].image.SetIndexed(256, 256, px.data());
        for (int32_t i = 0; i < kMaxPolys; ++i) {
            const float x = static_cast<float>(i % 128) * 4, y = static_cast<float>(i / 128) * 4;
            Poly& p = m.polys[i];
            p.Reset();
            p.count = 3;
            const float cx[3] = {0, 3, 0}, cy[3] = {0, 0, 3};
            for (int k = 0; k < 3; ++k) {
                p.verts[k] = m.verts.Add(Point(x + cx[k], y + cy[k], static_cast<float>((i * 7 + k) % 13)));
                p.u[k] = cx[k] / 3, p.v[k] = cy[k] / 3;
            }
            p.texture = 0;
        }
        m.polyCount = kMaxPolys;
        RecomputeAndAsk(m);
        {
            std::vector<const Surface*> surfaces;
            for (const auto& s : doc->surfaces) surfaces.push_back(s.get());
            if (!WriteGltfFile(doc->model, surfaces, path, AskUser).written) state.SkipWithError("export failed");
        }
    }
    QuarnDoc doc;
    doc.OnNewDocument();
    for (auto _ : state)
        if (doc.OnOpenDocument(path) != OpenOutcome::Opened) state.SkipWithError("import failed");
}
BENCHMARK(BM_GltfImportCapacity)->Unit(benchmark::kMillisecond);

}  // namespace
