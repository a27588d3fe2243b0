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
//
// Only the share to the right chains one pixel to the next, so the loop
// along a row does just that chain and keeps each pixel's error; the row
// below's shares (1, 5 and 3 sixteenths of the errors above-left, above and
// above-right) are summed from those in a second pass that has no chain.
// Shares add in the same integers either way, so the indices are the same
// as adding each share as it arises.
template <class Fetch>
void IndexDiffused(Fetch pixel, int32_t width, int32_t height, uint8_t* out) {
    const Lookup lookup;
    const uint8_t* inverse = lookup.inverse;
    int32_t paletteRed[256], paletteGreen[256], paletteBlue[256];
    for (int i = 0; i < 256; ++i) {
        paletteRed[i] = lookup.palette[i].red;
        paletteGreen[i] = lookup.palette[i].green;
        paletteBlue[i] = lookup.palette[i].blue;
    }
    const size_t w = static_cast<size_t>(width);
    // Per pixel (red, green, blue): the share from the row above plus the
    // rounding half, and this row's errors with a zero guard at each end.
    std::vector<int32_t> fromAbove(3 * w, 8);
    std::vector<int32_t> errors(3 * (w + 2), 0);
    for (int32_t y = 0; y < height; ++y) {
        const size_t first = static_cast<size_t>(y) * w;
        int32_t right0 = 0, right1 = 0, right2 = 0;
        const int32_t* above = fromAbove.data();
        int32_t* error = errors.data() + 3;
        for (size_t x = 0; x < w; ++x, above += 3, error += 3) {
            uint8_t r, g, b;
            pixel(first + x, r, g, b);
            const int32_t want0 = std::clamp(r + ((above[0] + right0) >> 4), 0, 255);
            const int32_t want1 = std::clamp(g + ((above[1] + right1) >> 4), 0, 255);
            const int32_t want2 = std::clamp(b + ((above[2] + right2) >> 4), 0, 255);
            const uint8_t index = inverse[(want0 >> 3) << 10 | (want1 >> 3) << 5 | (want2 >> 3)];
            out[first + x] = index;
            error[0] = want0 - paletteRed[index];
            error[1] = want1 - paletteGreen[index];
            error[2] = want2 - paletteBlue[index];
            right0 = kWeightRight * error[0];
            right1 = kWeightRight * error[1];
            right2 = kWeightRight * error[2];
        }
        // From the guard on the left: the pixel to the left, this one, the
        // one to the right (an index never goes below the array's start).
        const int32_t* e = errors.data();
        int32_t* next = fromAbove.data();
        for (size_t i = 0; i < 3 * w; ++i)
            next[i] = 8 + kWeightBelowRight * e[i] + kWeightBelow * e[i + 3] + kWeightBelowLeft * e[i + 6];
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
