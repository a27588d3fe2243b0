#include "image/Dither.h"

#include <algorithm>
#include <vector>

#include "image/Color.h"

namespace {

// The classic 8 x 8 Bayer matrix: thresholds 0 .. 63 spread so that every
// 2 x 2, 4 x 4 and 8 x 8 block covers its range evenly.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// The ordered dither spreads each channel over 16 levels, about the step
// between neighbours on the palette's colour ramps, so that a shade between
// two entries becomes a pattern of both.  The inverse table is looked up at
// the low corner of its cells of 8 levels, which rounds every colour down by
// 3.5 on average; the spread is raised by that much (-4 .. +11, not -8 .. +7),
// so that the pattern's mean is the shade itself.
int OrderedOffset(int32_t x, int32_t y) { return (kBayer[y & 7][x & 7] >> 2) - 4; }

// Errors are carried in sixteenths, the unit of the Floyd-Steinberg weights.
constexpr int kWeightRight = 7, kWeightBelowLeft = 3, kWeightBelow = 5, kWeightBelowRight = 1;

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The standard palette's own rule for one colour.
struct Lookup {
    const uint8_t* inverse = StandardInverse();
    const PaletteEntry* palette = StandardPalette;
    uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) const {
        return inverse[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
    }
};

// `pixel(i, r, g, b)` fetches pixel i's channels.
template <class Fetch>
void IndexPlain(Fetch pixel, int32_t width, int32_t height, uint8_t* out) {
    const Lookup lookup;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < n; ++i) {
        uint8_t r, g, b;
        pixel(i, r, g, b);
        out[i] = lookup(r, g, b);
    }
}

template <class Fetch>
void IndexOrdered(Fetch pixel, int32_t width, int32_t height, uint8_t* out) {
    const Lookup lookup;
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            uint8_t r, g, b;
            pixel(row + x, r, g, b);
            const int d = OrderedOffset(x, y);
            out[row + x] = lookup(Clamp(r + d), Clamp(g + d), Clamp(b + d));
        }
    }
}

// Left to right on every row.  Each pixel's error against the palette entry
// it became (not against its inverse-table cell) goes 7/16 to the right and
// 3/16, 5/16, 1/16 to the row below; so over an area the mean colour keeps
// to the image's own.
template <class Fetch>
void IndexDiffused(Fetch pixel, int32_t width, int32_t height, uint8_t* out) {
    const Lookup lookup;
    // The row below's errors, in sixteenths, (red, green, blue) per pixel,
    // with a guard pixel at each end so that the neighbours of the first
    // and last pixel need no test.  The error to the right is carried in
    // registers.
    const size_t span = (static_cast<size_t>(width) + 2) * 3;
    std::vector<int32_t> row(span, 0), below(span, 0);
    for (int32_t y = 0; y < height; ++y) {
        const size_t first = static_cast<size_t>(y) * static_cast<size_t>(width);
        int32_t right[3] = {0, 0, 0};
        int32_t* here = row.data() + 3;     // this pixel's share from the row above
        int32_t* under = below.data() + 3;  // the row below, at this pixel
        for (int32_t x = 0; x < width; ++x, here += 3, under += 3) {
            uint8_t src[3];
            pixel(first + x, src[0], src[1], src[2]);
            uint8_t want[3];
            // Sixteenths back to levels, rounded to the nearest.
            for (int c = 0; c < 3; ++c) want[c] = Clamp(src[c] + ((here[c] + right[c] + 8) >> 4));
            const uint8_t index = lookup(want[0], want[1], want[2]);
            out[first + x] = index;
            const PaletteEntry& got = lookup.palette[index];
            const int32_t error[3] = {want[0] - got.red, want[1] - got.green, want[2] - got.blue};
            for (int c = 0; c < 3; ++c) {
                right[c] = kWeightRight * error[c];
                under[c - 3] += kWeightBelowLeft * error[c];
                under[c] += kWeightBelow * error[c];
                under[c + 3] = kWeightBelowRight * error[c];
            }
        }
        row.swap(below);
        // The guard pixel ahead of the row below starts clean; every other
        // entry of it is set (not added to) before it is added to.
        below[0] = below[1] = below[2] = 0;
        below[3] = below[4] = below[5] = 0;
    }
}

template <class Fetch>
void Index(Fetch pixel, int32_t width, int32_t height, TextureDither dither, uint8_t* out) {
    if (width <= 0 || height <= 0 || !out) return;
    switch (dither) {
        case TextureDither::Ordered: IndexOrdered(pixel, width, height, out); return;
        case TextureDither::FloydSteinberg: IndexDiffused(pixel, width, height, out); return;
        default: IndexPlain(pixel, width, height, out); return;
    }
}

}  // namespace

void IndexRgb(const uint8_t* rgb, int32_t width, int32_t height, TextureDither dither, uint8_t* out) {
    if (!rgb) return;
    Index(
        [rgb](size_t i, uint8_t& r, uint8_t& g, uint8_t& b) {
            r = rgb[3 * i];
            g = rgb[3 * i + 1];
            b = rgb[3 * i + 2];
        },
        width, height, dither, out);
}

void IndexColours(const uint32_t* colours, int32_t width, int32_t height, TextureDither dither, uint8_t* out) {
    if (!colours) return;
    Index(
        [colours](size_t i, uint8_t& r, uint8_t& g, uint8_t& b) {
            r = static_cast<uint8_t>(colours[i] >> 16);
            g = static_cast<uint8_t>(colours[i] >> 8);
            b = static_cast<uint8_t>(colours[i]);
        },
        width, height, dither, out);
}
