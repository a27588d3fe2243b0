// libpng decodes PNG textures ahead of stb; every file must come out as stb
// made it: the same pixels, and refused exactly when stb refuses it.

#include <gtest/gtest.h>
#include <png.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image/StbImage.h"

namespace {

// One row of the layout table below. WritePng passes colour and depth straight to libpng, so the
// pair must be a combination that PNG allows; the name only labels failures.
struct Kind {
    const char* name;
    int colour;  // PNG_COLOR_TYPE_*
    int depth;
    bool interlaced;
    bool transparency;  // a tRNS chunk
};

// libpng's write callback. The io pointer is the vector that WritePng hands to png_set_write_fn,
// so the encoded file grows in memory, chunk after chunk.
void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// A w x h picture of noise and ramps in the given layout.
std::vector<uint8_t> WritePng(const Kind& k, int w, int h, uint32_t seed) {
    std::vector<uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The structs are freed and an empty
    // file is returned, which the callers can tell from a real one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, Append, nullptr);
    png_set_IHDR(png, info, uint32_t(w), uint32_t(h), k.depth, k.colour,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (k.colour == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13)};
        // The palette may hold no more entries than the depth can index: 2 for 1 bit, 16 for 4
        // bits, 256 for 8.
        png_set_PLTE(png, info, palette, 1 << k.depth);
        if (k.transparency) {
            // A tRNS chunk may be shorter than the palette; entries from 4 on count as opaque.
            png_byte alpha[4] = {0, 128, 255, 7};
            png_set_tRNS(png, info, alpha, 4, nullptr);
        }
    } else if (k.transparency) {
        png_color_16 key{};
        // The value 1 fits every depth from one bit up. Grey files use the gray field, RGB files
        // the other three. PNG forbids a key for types with an alpha channel, so the table leaves
        // transparency off there.
        key.red = key.green = key.blue = key.gray = 1;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // Depths below 8 bits are packed: 37 pixels of 1 bit take 5 bytes.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<uint8_t>> rows(size_t(h), std::vector<uint8_t>(rowBytes, 0));
    std::mt19937 random(seed);
    // Bytes are filled without regard to sample size. With 3 channels, byte 6 of row 2 is (18 +
    // 10) / 3 = 9 plus noise of 0 to 15. The fixed seed repeats the same file on each run.
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            rows[size_t(y)][i] = uint8_t((i * 3 + size_t(y) * 5) / size_t(channels) + random() % 16);
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Takes whole rows even for interlaced files, as libpng makes the Adam7 passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// stb alone, as textures were read before libpng came first.
std::vector<uint8_t> StbAlone(const std::vector<uint8_t>& file, int& w, int& h) {
    int channels = 0;
    uint8_t* p = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 3);
    if (!p) return {};
    std::vector<uint8_t> out(p, p + size_t(w) * size_t(h) * 3);
    stbi_image_free(p);
    return out;
}

std::vector<uint8_t> Decoded(const std::vector<uint8_t>& file, int& w, int& h) {
    auto p = StbDecodeRgb(file.data(), file.size(), w, h);
    if (!p) return {};
    return std::vector<uint8_t>(p.get(), p.get() + size_t(w) * size_t(h) * 3);
}

// Compares acceptance first, then size and pixels. The ASSERT leaves only this helper, so the
// caller goes on with its next file.
void ExpectAsStb(const std::vector<uint8_t>& file, const std::string& what) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> stb = StbAlone(file, w1, h1);
    const std::vector<uint8_t> now = Decoded(file, w2, h2);
    ASSERT_EQ(now.empty(), stb.empty()) << what << " " << (stb.empty() ? stbi_failure_reason() : "");
    if (stb.empty()) return;
    EXPECT_EQ(w2, w1) << what;
    EXPECT_EQ(h2, h1) << what;
    EXPECT_TRUE(now == stb) << what;
}

// The damage test picks rows by position (3, 8, 10 and 14), so a row inserted in the middle
// changes what it covers.
const Kind kKinds[] = {
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},       {"grey 2", PNG_COLOR_TYPE_GRAY, 2, true, false},
    {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false, true},        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"grey 16", PNG_COLOR_TYPE_GRAY, 16, true, false},      {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},          {"rgb 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true, true},
    {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, true},         {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
    {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}, {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, true, true},    {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, true},
};

TEST(PngDecodeTest, EveryKindOfPngGivesStbsPixels) {
    for (const Kind& k : kKinds)
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{64, 64}}) {
            const std::vector<uint8_t> file = WritePng(k, w, h, uint32_t(w * 31 + h));
            ASSERT_FALSE(file.empty()) << k.name;
            ExpectAsStb(file, std::string(k.name) + " " + std::to_string(w) + "x" + std::to_string(h));
        }
}

// Cut short anywhere, or with bytes changed (checksums then no longer
// match, chunk lengths and filter bytes go wrong): libpng takes exactly
// what stb took and gives its pixels.
TEST(PngDecodeTest, DamagedAndCutShortFilesAreTakenOrRefusedAsStbDid) {
    std::mt19937 random(7);
    for (const Kind& k : {kKinds[3], kKinds[8], kKinds[10], kKinds[14]}) {
        const std::vector<uint8_t> file = WritePng(k, 40, 30, 3);
        // The step grows with the length: every cut up to 16 bytes, then 2 bytes at a time, 11 at
        // 160. The first file is empty.
        for (size_t n = 0; n < file.size(); n += 1 + n / 16) {
            ExpectAsStb(std::vector<uint8_t>(file.begin(), file.begin() + long(n)),
                        std::string(k.name) + " cut at " + std::to_string(n));
        }
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<uint8_t> bad = file;
            // One to three changes per trial. The 8-byte signature is spared, so damage falls on
            // the chunks, and XOR with 1 to 255 can't leave the chosen byte as it was.
            for (int flips = 0; flips < 1 + trial % 3; ++flips) bad[8 + random() % (bad.size() - 8)] ^= uint8_t(1 + random() % 255);
            ExpectAsStb(bad, std::string(k.name) + " damaged, trial " + std::to_string(trial));
        }
    }
}

}  // namespace
