// Pictures written as PNG must decode to exactly their pixels, in libpng
// (which checks every checksum) and in stb alike, whatever their size and
// content; the fast scanline filter must give the portable one's bytes.

// stb on its own: the program reads PNG through libpng first, and the file
// must read alike in a second decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "views/PanePicture.h"
#include "views/PngFile.h"
#include "views/PngScanlines.h"

namespace {

namespace fs = std::filesystem;

enum class Content { Flat, Noise, Ramps };

std::vector<uint32_t> MakePixels(int w, int h, Content content, uint32_t seed) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = pixels[static_cast<size_t>(y) * w + x];
            switch (content) {
                case Content::Flat: p = 0x141496; break;
                case Content::Noise: p = random() & 0xFFFFFF; break;
                // Steps both ways in every channel, so that the filter's
                // differences wrap below zero.
                case Content::Ramps:
                    p = uint32_t((x * 37) & 255) << 16 | uint32_t((255 - x * 5) & 255) << 8 | ((x + y) & 255);
                    break;
            }
        }
    return pixels;
}

void Show(PanePicture& picture, const std::vector<uint32_t>& pixels) {
    SurfaceImage image;
    image.bits = reinterpret_cast<const uint8_t*>(pixels.data());
    image.width = picture.Width();
    image.height = picture.Height();
    image.pitch = picture.Width() * 4;
    image.bitsPerPixel = 32;
    image.format = PanePicture::Format();
    picture.CopySurface(image);
}

// The file's pixels as 0x00RRGGBB through libpng's checking reader; empty
// when libpng refuses it or it is not 8-bit RGB of that size.
std::vector<uint32_t> LibpngPixels(const std::vector<uint8_t>& file, int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    const bool rgb8 = image.format == PNG_FORMAT_RGB && int(image.width) == w && int(image.height) == h;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) || !rgb8) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint32_t> out(rgb.size() / 3);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return out;
}

std::vector<uint32_t> StbPixels(const std::vector<uint8_t>& file, int w, int h) {
    int width = 0, height = 0, channels = 0;
    uint8_t* rgb = stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 3);
    if (!rgb) return {};
    std::vector<uint32_t> out;
    if (width == w && height == h) {
        out.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    }
    stbi_image_free(rgb);
    return out;
}

TEST(PngFileTest, EveryPictureDecodesToItsPixelsInLibpngAndStb) {
    struct Case {
        int w, h;
        Content content;
    };
    // Widths around the four-pixel steps of the fast filter; rows wider than
    // the encoder's chunk; noise, which compresses to more than the first
    // room given to the compressed stream; a render-sized picture.
    const Case cases[] = {
        {1, 1, Content::Noise},      {3, 2, Content::Ramps},      {4, 1, Content::Noise},
        {5, 7, Content::Ramps},      {7, 3, Content::Noise},      {9, 9, Content::Flat},
        {16384, 2, Content::Ramps},  {640, 480, Content::Noise},  {1024, 768, Content::Flat},
        {1023, 130, Content::Ramps},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> pixels = MakePixels(c.w, c.h, c.content, uint32_t(c.w * 131 + c.h));
        PanePicture picture(c.w, c.h);
        Show(picture, pixels);
        std::vector<uint8_t> file;
        ASSERT_EQ(EncodePng(picture, file), 1) << c.w << "x" << c.h;
        EXPECT_EQ(LibpngPixels(file, c.w, c.h), pixels) << c.w << "x" << c.h;
        EXPECT_EQ(StbPixels(file, c.w, c.h), pixels) << c.w << "x" << c.h;
    }
}

TEST(PngFileTest, FastFilterGivesThePortableBytes) {
    std::mt19937 random(7);
    for (int w = 1; w <= 37; ++w) {
        constexpr int kRows = 3;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * kRows);
        for (uint32_t& p : pixels) p = random() & 0xFFFFFF;
        // Exactly the room promised, so the sanitizers see a store past it.
        const size_t size = kRows * PngScanlineBytes(w) + kPngScanlineSlack;
        std::vector<uint8_t> fast(size), portable(size);
        SubFilterScanlines(pixels.data(), w, kRows, fast.data());
        SubFilterScanlinesPortable(pixels.data(), w, kRows, portable.data());
        fast.resize(size - kPngScanlineSlack);
        portable.resize(size - kPngScanlineSlack);
        EXPECT_EQ(fast, portable) << "width " << w;
        EXPECT_EQ(portable[0], w == 1 ? 0 : 1) << "filter byte of width " << w;
    }
}

TEST(PngFileTest, WritesTheFileWholeOrNotAtAll) {
    PanePicture picture(5, 4);
    Show(picture, MakePixels(5, 4, Content::Ramps, 1));
    const fs::path folder = fs::temp_directory_path() / ("quarn-pngfile-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "out.png";
    ASSERT_EQ(WritePng(picture, path.string()), 1);
    std::vector<uint8_t> encoded;
    ASSERT_EQ(EncodePng(picture, encoded), 1);
    EXPECT_EQ(fs::file_size(path), encoded.size());
    // A folder that is not there, and an empty picture: refused, nothing made.
    EXPECT_EQ(WritePng(picture, (folder / "missing" / "out.png").string()), 0);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    PanePicture empty;
    EXPECT_EQ(WritePng(empty, (folder / "empty.png").string()), 0);
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
    fs::remove_all(folder);
}

}  // namespace
