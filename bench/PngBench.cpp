// Writing a rendered picture as PNG: 1024 x 768, as `quarn render` writes
// it.  The picture is made like a render of a ball: a flat background with a
// faceted, lit, checkered ball in the middle, so the encoder sees long flat
// runs around a region of short ones, as it does for a real render.
//   WritePngRenderLike: the whole call, file written and flushed.
//   EncodePngRenderLike: the encoding alone, into memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "views/PanePicture.h"
#include "views/PngFile.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kBackground = 0x141496;

// The colour of the ball at (x, y), or the background.  Facets of a 64 x 64
// ball are lit at their centres (flat shading), in a checker of two colours.
uint32_t BallPixel(int x, int y) {
    constexpr double kRadius = 175.0, kFacets = 64.0;
    const double dx = (x - kWidth / 2) / kRadius, dy = (y - kHeight / 2) / kRadius;
    const double r2 = dx * dx + dy * dy;
    if (r2 >= 1.0) return kBackground;
    const double lon = std::atan2(dx, std::sqrt(1.0 - r2)), lat = std::asin(dy);
    const double lonStep = std::floor(lon / M_PI * kFacets), latStep = std::floor(lat / M_PI * kFacets);
    const double clon = (lonStep + 0.5) * M_PI / kFacets, clat = (latStep + 0.5) * M_PI / kFacets;
    // The facet's normal against a light from the upper left, in front.
    const double nx = std::cos(clat) * std::sin(clon), ny = std::sin(clat), nz = std::cos(clat) * std::cos(clon);
    const double light = std::clamp(0.15 + 0.85 * (-0.4 * nx - 0.4 * ny + 0.82 * nz), 0.0, 1.0);
    const bool white = (static_cast<int>(lonStep / 8 + 100) + static_cast<int>(latStep / 8 + 100)) % 2 == 0;
    const double r = white ? 230 : 110, g = white ? 230 : 150, b = white ? 230 : 100;
    return static_cast<uint32_t>(r * light) << 16 | static_cast<uint32_t>(g * light) << 8 |
           static_cast<uint32_t>(b * light);
}

std::unique_ptr<PanePicture> MakeRenderLikePicture() {
    auto picture = std::make_unique<PanePicture>(kWidth, kHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[static_cast<size_t>(y) * kWidth + x] = BallPixel(x, y);
    SurfaceImage image;
    image.bits = reinterpret_cast<const uint8_t*>(pixels.data());
    image.width = kWidth;
    image.height = kHeight;
    image.pitch = kWidth * 4;
    image.bitsPerPixel = 32;
    image.format = PanePicture::Format();
    picture->CopySurface(image);
    return picture;
}

const PanePicture& RenderLikePicture() {
    static const std::unique_ptr<PanePicture> picture = MakeRenderLikePicture();
    return *picture;
}

void BM_WritePngRenderLike(benchmark::State& state) {
    const PanePicture& picture = RenderLikePicture();
    const auto dir = std::filesystem::temp_directory_path() / "quarn-png-bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "render.png").string();
    for (auto _ : state) {
        if (!WritePng(picture, path)) state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_WritePngRenderLike)->Unit(benchmark::kMillisecond);

void BM_EncodePngRenderLike(benchmark::State& state) {
    const PanePicture& picture = RenderLikePicture();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        if (!EncodePng(picture, bytes)) state.SkipWithError("not encoded");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodePngRenderLike)->Unit(benchmark::kMillisecond);

}  // namespace
