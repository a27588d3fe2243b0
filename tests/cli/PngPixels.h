#pragma once
// The pixels of a PNG file the program wrote, read back with libpng, so that
// tests can look at what a picture shows.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, top row first

    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    // The box around every pixel that differs from `background`; empty
    // (right < left) when there is none.
    struct Box {
        int left, top, right, bottom;
    };
    Box Content(uint32_t background) const {
        Box b{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) != background) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
};

// Reads an 8-bit RGB file; an empty result when it is not one.
inline PngPixels ReadPngPixels(const std::string& path) {
    PngPixels out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return out;
}
