#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "image/Color.h"
#include "image/Dither.h"

namespace {

// Error diffusion as it was first written, each share added to its
// neighbour as it arises: the indices the faster loop must keep.
std::vector<uint8_t> DiffusedOneShareAtATime(const std::vector<uint8_t>& rgb, int width, int height) {
    const uint8_t* inverse = StandardInverse();
    auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    std::vector<uint8_t> out(size_t(width) * size_t(height));
    const size_t span = (size_t(width) + 2) * 3;
    std::vector<int32_t> row(span, 0), below(span, 0);
    for (int y = 0; y < height; ++y) {
        int32_t right[3] = {0, 0, 0};
        int32_t* here = row.data() + 3;
        int32_t* under = below.data() + 3;
        for (int x = 0; x < width; ++x, here += 3, under += 3) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            uint8_t want[3];
            for (int c = 0; c < 3; ++c) want[c] = clamp(rgb[3 * i + size_t(c)] + ((here[c] + right[c] + 8) >> 4));
            const uint8_t index = inverse[(want[0] >> 3) << 10 | (want[1] >> 3) << 5 | (want[2] >> 3)];
            out[i] = index;
            const PaletteEntry& got = StandardPalette[index];
            const int32_t error[3] = {want[0] - got.red, want[1] - got.green, want[2] - got.blue};
            for (int c = 0; c < 3; ++c) {
                right[c] = 7 * error[c];
                under[c - 3] += 3 * error[c];
                under[c] += 5 * error[c];
                under[c + 3] = error[c];
            }
        }
        row.swap(below);
        std::fill(below.begin(), below.begin() + 6, 0);
    }
    return out;
}

// Noise over the whole range (errors of every size and sign, clamping at
// both ends) and gentle ramps (long chains of small errors), in shapes that
// test the row ends: one pixel, one row, one column.
TEST(DitherTest, FloydSteinbergGivesTheIndicesOfAddingEachShareAsItArises) {
    std::mt19937 random(11);
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 50}, {50, 1}, {2, 2}, {33, 17}, {128, 96}};
    for (const auto& [w, h] : sizes)
        for (int pattern = 0; pattern < 3; ++pattern) {
            std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
            for (size_t i = 0; i < rgb.size(); ++i) {
                const size_t px = i / 3;
                if (pattern == 0) rgb[i] = uint8_t(random());
                else if (pattern == 1) rgb[i] = uint8_t((px % size_t(w)) * 255 / size_t(w) + random() % 5);
                else rgb[i] = (random() % 2) ? 255 : 0;
            }
            std::vector<uint8_t> out(size_t(w) * size_t(h));
            IndexRgb(rgb.data(), w, h, TextureDither::FloydSteinberg, out.data());
            EXPECT_TRUE(out == DiffusedOneShareAtATime(rgb, w, h)) << w << "x" << h << " pattern " << pattern;
        }
}

}  // namespace
