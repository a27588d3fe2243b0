#pragma once
// True-colour image files for the texture tests, encoded in memory, and a
// 24-bit PCX of the same pixels so that the two readers can be compared.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image/PcxTestFiles.h"

// Pixels as (red, green, blue) bytes, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    uint32_t Colour(int i) const {
        return uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    }
};

// A w x h image whose every pixel has a different colour, spread over the
// whole colour cube, so that a reader that swaps channels, rows or columns
// gives other indices.
inline RgbImage Spread(int w, int h) {
    RgbImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    uint32_t seed = 12345;
    for (uint8_t& b : image.rgb) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return image;
}

inline RgbImage Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.rgb.insert(image.rgb.end(), {r, g, b});
    return image;
}

inline void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

inline void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An uncompressed true-colour TGA, rows from the top, blue first.
inline std::vector<uint8_t> UncompressedTga(const RgbImage& image) {
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLe(out, static_cast<uint32_t>(image.width), 2);
    PutLe(out, static_cast<uint32_t>(image.height), 2);
    out.push_back(24);
    out.push_back(0x20);  // the first row is the top one
    for (int i = 0; i < image.width * image.height; ++i)
        out.insert(out.end(), {image.rgb[3 * i + 2], image.rgb[3 * i + 1], image.rgb[3 * i]});
    return out;
}

// A BMP of 24 or 32 bits stored top-down (a negative height), rows padded
// to four bytes.
inline std::vector<uint8_t> TopDownBmp(const RgbImage& image, int bits) {
    const int bytesPerPixel = bits / 8;
    const int row = (image.width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t pixels = static_cast<uint32_t>(row * image.height);
    std::vector<uint8_t> out = {'B', 'M'};
    PutLe(out, 14 + 40 + pixels, 4);
    PutLe(out, 0, 4);
    PutLe(out, 14 + 40, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(image.width), 4);
    PutLe(out, static_cast<uint32_t>(-image.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);  // no compression, sizes and colours left to the reader
    for (int y = 0; y < image.height; ++y) {
        const size_t start = out.size();
        for (int x = 0; x < image.width; ++x) {
            const int i = y * image.width + x;
            out.insert(out.end(), {image.rgb[3 * i + 2], image.rgb[3 * i + 1], image.rgb[3 * i]});
            if (bytesPerPixel == 4) out.push_back(255);
        }
        out.resize(start + static_cast<size_t>(row), 0);
    }
    return out;
}

// The image in a format by its extension: "png", "bmp", "tga" or "jpg".
inline std::vector<uint8_t> Encode(const RgbImage& image, const std::string& format) {
    std::vector<uint8_t> out;
    const int w = image.width, h = image.height;
    const void* px = image.rgb.data();
    if (format == "png") stbi_write_png_to_func(AppendBytes, &out, w, h, 3, px, w * 3);
    if (format == "bmp") stbi_write_bmp_to_func(AppendBytes, &out, w, h, 3, px);
    if (format == "tga") stbi_write_tga_to_func(AppendBytes, &out, w, h, 3, px);
    if (format == "jpg") stbi_write_jpg_to_func(AppendBytes, &out, w, h, 3, px, 95);
    return out;
}

// A 24-bit PCX of the same pixels, each row as its red, green and blue
// planes (every byte as a run of one, so any value can be written).
inline std::vector<uint8_t> Pcx24(const RgbImage& image) {
    std::vector<uint8_t> f = PcxHeader(0, 0, image.width - 1, image.height - 1, 3, image.width);
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < 3; ++c)
            for (int x = 0; x < image.width; ++x) {
                f.push_back(0xC1);
                f.push_back(image.rgb[3 * (static_cast<size_t>(y) * image.width + x) + c]);
            }
    return f;
}
