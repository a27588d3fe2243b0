// The perspective pane's solid frame and the orthographic panes' outlines.
//   A frame of 16384 lit, textured quads covering a 1024 x 768 surface at 32
//   bits per pixel through Renderer::DrawPoly: target at least 60 frames per
//   second on one core.  Video::Clear plus Video::Present of that surface is
//   the floor a frame cannot go below; the frame reports it and the ratio.
//   Outlining 16384 polys with Canvas::Polygon in 1000 x 640: target under 4 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "image/Color.h"
#include "model/Model.h"
#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "render/SoftRenderer.h"
#include "render/VideoMemory.h"
#include "views/PanePicture.h"

namespace {

constexpr int kFrameWidth = 1024, kFrameHeight = 768;
constexpr int kGrid = 128;  // 128 x 128 = 16384 quads

// A floor receding from the eye: screen rows are evenly spaced, rhw falls
// towards the top so that texturing is truly perspective, light varies
// across it, and every quad carries the whole 64 x 64 texture.
struct SolidScene {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    std::vector<Poly> polys;  // far to near, as the pane sorts them

    SolidScene() {
        VertexSet& v = model->verts;
        for (int j = 0; j <= kGrid; ++j)
            for (int i = 0; i <= kGrid; ++i) {
                const int n = v.Add(Point(float(i), float(j), 0));
                v.screen[n] = Point(float(i) * kFrameWidth / kGrid, float(j) * kFrameHeight / kGrid, 0);
                v.rhw[n] = float(1.0 / (1.0 + 3.0 * (1.0 - double(j) / kGrid)));
                v.diffuse[n] = 64 + (i * 7 + j * 3) % 192;
                v.highlight[n] = (i * j) % 256;
            }
        std::vector<uint8_t> texels(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) texels[y * 64 + x] = uint8_t(16 + ((x / 8 + y / 8) & 1) * 32 + (x ^ y) % 16);
        model->textureCount = 1;
        model->textures[0].image.SetIndexed(64, 64, texels.data());
        for (int j = 0; j < kGrid; ++j)
            for (int i = 0; i < kGrid; ++i) {
                Poly p;
                p.count = 4;
                p.verts[0] = j * (kGrid + 1) + i;
                p.verts[1] = j * (kGrid + 1) + i + 1;
                p.verts[2] = (j + 1) * (kGrid + 1) + i + 1;
                p.verts[3] = (j + 1) * (kGrid + 1) + i;
                const float u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
                for (int c = 0; c < 4; ++c) {
                    p.u[c] = u[c];
                    p.v[c] = w[c];
                }
                p.texture = 0;
                p.colour = 0xC0C0C0;
                polys.push_back(p);
            }
    }
};

struct Display {
    RecordingPaneHost host{kFrameWidth, kFrameHeight};
    PaletteState palette;
    VideoMemory video{palette, &host};
    SoftRenderer renderer{&video, palette};

    Display() {
        video.SetMode(kFrameWidth, kFrameHeight, 32);
        palette.InstallStandard();  // the shade table in the surface's format
        renderer.SetViewport(0, 0, kFrameWidth, kFrameHeight, 2.0);
        video.SetBackground(20, 20, 150);
        RenderState state;
        state.shading = Shading::Smooth;
        renderer.SetState(state);
    }
};

using Clock = std::chrono::steady_clock;

void BM_SolidFrame(benchmark::State& state) {
    SolidScene scene;
    Display d;
    double floorSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        d.video.Clear();
        const auto t1 = Clock::now();
        d.renderer.BeginFrame();
        d.renderer.SetVertices(scene.model.get());
        for (const Poly& p : scene.polys) d.renderer.DrawPoly(p);
        d.renderer.EndFrame();
        const auto t2 = Clock::now();
        d.video.Present();
        const auto t3 = Clock::now();
        floorSeconds += std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
        frameSeconds += std::chrono::duration<double>(t3 - t0).count();
        benchmark::DoNotOptimize(d.host.shown.bits);
    }
    const double n = double(state.iterations());
    state.counters["fps"] = n / frameSeconds;
    state.counters["floor_ms"] = 1000.0 * floorSeconds / n;
    state.counters["frame_ms"] = 1000.0 * frameSeconds / n;
    state.counters["frame_over_floor"] = frameSeconds / floorSeconds;
}
BENCHMARK(BM_SolidFrame)->Unit(benchmark::kMillisecond);

void BM_ClearAndPresent(benchmark::State& state) {
    Display d;
    for (auto _ : state) {
        d.video.Clear();
        d.video.Present();
        benchmark::DoNotOptimize(d.host.shown.bits);
    }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

// 16384 quads of a slightly jittered 128 x 128 grid over a 1000 x 640 pane,
// outlined the way the orthographic panes draw polys.
void BM_CanvasOutline(benchmark::State& state) {
    constexpr int kWidth = 1000, kHeight = 640;
    std::vector<uint8_t> bits(size_t(kWidth) * kHeight * 4);
    // The layout of the pane pictures the outlines are drawn into.
    Canvas canvas(bits.data(), kWidth, kHeight, kWidth * 4, 32, PanePicture::Format());
    std::vector<PixelPoint> corners;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            auto at = [&](int a, int b) {
                return PixelPoint{(a * kWidth) / kGrid + (a * b) % 3, (b * kHeight) / kGrid + (a + b) % 2};
            };
            corners.push_back(at(i, j));
            corners.push_back(at(i + 1, j));
            corners.push_back(at(i + 1, j + 1));
            corners.push_back(at(i, j + 1));
        }
    canvas.SetROP2(R2_COPYPEN);
    canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
    canvas.SelectStockBrush(StockBrush::Hollow);
    for (auto _ : state) {
        for (size_t k = 0; k < corners.size(); k += 4) canvas.Polygon(&corners[k], 4);
        benchmark::DoNotOptimize(bits.data());
    }
}
BENCHMARK(BM_CanvasOutline)->Unit(benchmark::kMillisecond);

}  // namespace
