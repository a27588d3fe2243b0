#include <gtest/gtest.h>

#include <cstring>

#include "image/Color.h"
#include "image/TestPixelFormats.h"

namespace {

// Each test has a palette state of its own, as a fresh session has it.
class ColorTest : public ::testing::Test {
protected:
    uint8_t Lookup(uint32_t rgb) const { return palette.InverseIndex(Color(rgb)); }

    PaletteState palette;
};

}  // namespace

TEST_F(ColorTest, StateStartsWithTheStandardPaletteAndItsInverse) {
    // Nothing installed yet: textures must still index right.
    EXPECT_EQ(std::memcmp(palette.palette, StandardPalette, sizeof palette.palette), 0);
    EXPECT_EQ(Lookup(0x00FF0000), 249);
    EXPECT_NE(palette.screen_format.indexed, 0);
}

TEST_F(ColorTest, InverseTableIsExactlyWhatNearestIndexBuilds) {
    palette.InstallStandard();
    int mismatches = 0;
    for (int i = 0; i < kInverseSize; ++i) {
        const int want = palette.NearestIndex(((i >> 10) & 31) << 3, ((i >> 5) & 31) << 3, (i & 31) << 3);
        if (palette.inverse[i] != want && ++mismatches < 5) ADD_FAILURE() << "entry " << i << " gives " << int(palette.inverse[i]) << ", want " << want;
    }
    EXPECT_EQ(mismatches, 0);
    // A second installation, in another state too, reuses the same table.
    palette.InstallStandard();
    EXPECT_EQ(palette.inverse[0x7C00], 249);
    PaletteState other;
    other.InstallStandard();
    EXPECT_EQ(std::memcmp(other.inverse, palette.inverse, kInverseSize), 0);
    EXPECT_EQ(StandardIndex(Color(0x00FF0000)), 249);
}

TEST_F(ColorTest, InverseLookupOfStandardColours) {
    struct Case {
        uint32_t rgb;
        int index;
    };
    const Case cases[] = {
        {0x00FF0000, 249},  // pure red
        {0x00000000, 0},    // black
        {0x00FFFFFF, 16},   // white is seen as (248, 248, 248): F7F7F7, not FFFFFF
        {0xFF00FF00, 250},  // alpha is ignored
        {0x000000FF, 252},
        {0x00808080, 32},   // 808080 is also entry 248; the lower wins
        {0x00C0C0C0, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(Lookup(c.rgb), c.index) << std::hex << c.rgb;
}

TEST_F(ColorTest, NearestIndexStopsAtExactMatchAndTiesKeepTheLowerIndex) {
    EXPECT_EQ(palette.NearestIndex(0xFF, 0xFF, 0xFF), 255);
    EXPECT_EQ(palette.NearestIndex(0x80, 0x80, 0x80), 32);
    // Equally far from entries 32 and 248 (both 808080).
    EXPECT_EQ(palette.NearestIndex(0x81, 0x80, 0x80), 32);
    // Equally far from two distinct entries of a palette made for it.
    PaletteEntry two[256] = {};
    for (auto& e : two) e = {200, 200, 200, 0};
    two[3] = {10, 0, 0, 0};
    two[4] = {30, 0, 0, 0};
    palette.SetPalette(two, 256, nullptr);
    EXPECT_EQ(palette.NearestIndex(20, 0, 0), 3);
    EXPECT_EQ(palette.inverse[0], 3);  // (0,0,0): 3 is nearest
}

TEST_F(ColorTest, FromIndexOfTheEndsOfTheStandardPalette) {
    EXPECT_EQ(palette.FromIndex(0).value, 0xFF000000u);
    EXPECT_EQ(palette.FromIndex(255).value, 0xFFFFFFFFu);
    EXPECT_EQ(palette.FromIndex(249).value, 0xFFFF0000u);
}

TEST_F(ColorTest, ShadeDarkensKeepsAndLightens) {
    const Color c(0x7F804020);
    EXPECT_EQ(c.Shade(0).value, 0x7F000000u);
    EXPECT_EQ(c.Shade(64).value, c.value);
    const Color half = c.Shade(32);
    EXPECT_NEAR(half.Red(), 0x40, 1);
    EXPECT_NEAR(half.Green(), 0x20, 1);
    EXPECT_NEAR(half.Blue(), 0x10, 1);
    const Color light = c.Shade(127);
    EXPECT_EQ(light.Alpha(), 0x7F);
    // Within 1/64 of white, less the truncation to a byte.
    for (uint8_t ch : {light.Red(), light.Green(), light.Blue()}) EXPECT_GE(ch / 255.0, 1.0 - 1.0 / 64 - 1.0 / 255);
}

TEST_F(ColorTest, PixelsRoundTripThroughScreenFormats) {
    palette.SetScreenFormat(Format16(true));
    const uint32_t px = palette.ToPixel(Color(0xFF8040C0));
    EXPECT_EQ(px, (0x80u >> 3) << 11 | (0x40u >> 2) << 5 | (0xC0u >> 3));
    EXPECT_EQ(palette.FromPixel(px).value, 0x008040C0u);

    palette.SetScreenFormat(Format888());
    EXPECT_EQ(palette.ToPixel(Color(0xFF8040C1)), 0x8040C1u);
    EXPECT_EQ(palette.FromPixel(0x12345678).value, 0x00345678u);

    PixelFormat indexed;
    indexed.indexed = 256;
    palette.SetScreenFormat(indexed);
    EXPECT_EQ(palette.ToPixel(Color(0x00FF0000)), 249u);
    EXPECT_EQ(palette.FromPixel(0x1F9).value, 0xFFFF0000u);  // only the low byte counts
}

TEST_F(ColorTest, ShadeTableIsBuiltInTheScreenFormatOfTheInstallation) {
    palette.SetScreenFormat(Format888());
    palette.InstallStandard();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(palette.shade_table[64][i], palette.FromIndex(i).value & 0xFFFFFF);
        EXPECT_EQ(palette.shade_table[0][i], 0u);
    }
    // Every level of every entry is the entry's colour shaded to that level.
    for (int level = 0; level < kShadeLevels; ++level)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(palette.shade_table[level][i], palette.ToPixel(palette.FromIndex(i).Shade(level))) << level << " " << i;
}

TEST_F(ColorTest, AttachedVideoReceivesEveryInstalledPalette) {
    struct Receiver : PaletteReceiver {
        int calls = 0;
        PaletteEntry got[256];
        int SetPalette(const PaletteEntry* entries, int count) override {
            ++calls;
            std::memcpy(got, entries, sizeof(PaletteEntry) * static_cast<size_t>(count));
            return 1;
        }
    } video;
    palette.AttachVideo(&video);
    palette.InstallStandard();
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(std::memcmp(video.got, StandardPalette, sizeof video.got), 0);
}
