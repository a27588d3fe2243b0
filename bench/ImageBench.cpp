// Reading a true-colour texture: a 1024 x 1024 PNG read from its file,
// decoded and brought to the palette, once for each dither.
// Target: under 30 ms each.
//
// The picture is painted like a photograph: smooth gradients in every
// channel with a little noise on top, which PNG's filters cannot take away,
// so the decoder inflates about as much as for a real painted texture.

#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "image/Bitmap.h"
#include "image/ImageFile.h"

namespace {

constexpr int kSide = 1024;

const std::string& TexturePath() {
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "quarn-image-bench";
        std::filesystem::create_directories(dir);
        std::vector<uint8_t> rgb(static_cast<size_t>(kSide) * kSide * 3);
        uint32_t seed = 1;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int noise = static_cast<int>((seed >> 16) & 15) - 8;
                uint8_t* p = &rgb[(static_cast<size_t>(y) * kSide + x) * 3];
                p[0] = static_cast<uint8_t>(std::clamp(x / 4 + noise, 0, 255));
                p[1] = static_cast<uint8_t>(std::clamp(y / 4 + noise, 0, 255));
                p[2] = static_cast<uint8_t>(std::clamp((x + y) / 8 + noise, 0, 255));
            }
        const std::string file = (dir / "texture.png").string();
        stbi_write_png(file.c_str(), kSide, kSide, 3, rgb.data(), kSide * 3);
        return file;
    }();
    return path;
}

void BM_LoadPng1024(benchmark::State& state) {
    const auto dither = static_cast<TextureDither>(state.range(0));
    const std::string& path = TexturePath();
    for (auto _ : state) {
        Bitmap image;
        if (LoadTextureImage(path.c_str(), dither, image) != ImageFile::kOk) state.SkipWithError("not read");
        benchmark::DoNotOptimize(image.indexed.get());
    }
}
BENCHMARK(BM_LoadPng1024)->Arg(0)->Arg(1)->Arg(2)->ArgName("dither")->Unit(benchmark::kMillisecond);

}  // namespace
