/*
 * Checks a drawing surface held in memory: its creation at each pixel depth, its locking,
 * clearing, palette and canvas, and its handover to a pane host. Setting a mode publishes the
 * surface's pixel format into a shared PaletteState, so colour conversion there follows whichever
 * surface was set up last. Pixels are then reached through Lock, which also makes the row pitch
 * known, or through a canvas borrowed with GetDC. Each test declares its palette before its
 * surfaces, so the palette outlives them; the last test shows that a dying surface detaches itself
 * from the palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "image/Color.h"
#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "render/VideoMemory.h"

namespace {

// One mode to request and the format it must give. The arrays run red, green, blue: an 8-bit
// channel loses `down` low bits and then moves left by `shift`, so green in 5-6-5 is (0xFF >> 2)
// << 5 = 0x07E0, its mask.
struct FormatCase {
    int depth;
    VideoMemory::SixteenBit layout;
    int bytes;
    uint8_t down[3], shift[3];
    uint32_t mask[3];
};

}  // namespace

TEST(VideoMemoryFormat, ChannelMasksBecomeTheScreenFormat) {
    PaletteState palette;
    using L = VideoMemory::SixteenBit;
    // The layout argument matters at depth 16 alone: the 15-bit row asks for Rgb565 and still
    // expects 5-5-5, and at 24 and 32 bits the channels are whole bytes.
    const FormatCase cases[] = {
        {16, L::Rgb565, 2, {3, 2, 3}, {11, 5, 0}, {0xF800, 0x07E0, 0x001F}},
        {16, L::Rgb555, 2, {3, 3, 3}, {10, 5, 0}, {0x7C00, 0x03E0, 0x001F}},
        {15, L::Rgb565, 2, {3, 3, 3}, {10, 5, 0}, {0x7C00, 0x03E0, 0x001F}},
        {24, L::Rgb565, 3, {0, 0, 0}, {16, 8, 0}, {0xFF0000, 0xFF00, 0xFF}},
        {32, L::Rgb565, 4, {0, 0, 0}, {16, 8, 0}, {0xFF0000, 0xFF00, 0xFF}},
    };
    for (const FormatCase& c : cases) {
        VideoMemory video(palette, nullptr, c.layout);
        ASSERT_TRUE(video.SetMode(4, 2, c.depth));
        EXPECT_EQ(video.GetBytesPerPixel(), c.bytes);
        const PixelFormat& f = palette.screen_format;
        EXPECT_EQ(f, video.Format());
        EXPECT_EQ(f.indexed, 0);
        EXPECT_EQ(f.red_down, c.down[0]);
        EXPECT_EQ(f.green_down, c.down[1]);
        EXPECT_EQ(f.blue_down, c.down[2]);
        EXPECT_EQ(f.red_shift, c.shift[0]);
        EXPECT_EQ(f.green_shift, c.shift[1]);
        EXPECT_EQ(f.blue_shift, c.shift[2]);
        EXPECT_EQ(f.red_mask, c.mask[0]);
        EXPECT_EQ(f.green_mask, c.mask[1]);
        EXPECT_EQ(f.blue_mask, c.mask[2]);
        // Dropping 8 of 8 bits leaves nothing of alpha, which is why its mask is 0 and the round
        // trip below loses the 0xFF on top.
        EXPECT_EQ(f.alpha_down, 8);
        EXPECT_EQ(f.alpha_mask, 0u);
        // Through the format, a colour survives as far as the bits allow.
        EXPECT_EQ(palette.FromPixel(palette.ToPixel(Color(0xFF8040C0))).value, 0x008040C0u) << c.depth;
        int bits[4], pos[4];
        ASSERT_TRUE(video.GetPixelFormat(bits[0], bits[1], bits[2], bits[3], pos[0], pos[1], pos[2], pos[3]));
        // GetPixelFormat reports how many bits are kept, not dropped: green in 5-6-5 gives 6, and
        // 8 - 6 = 2.
        EXPECT_EQ(8 - bits[1], c.down[1]);
        EXPECT_EQ(pos[0], c.shift[0]);
        EXPECT_EQ(bits[3], 0);
    }
    VideoMemory indexed(palette, nullptr);
    ASSERT_TRUE(indexed.SetMode(4, 2, 8));
    EXPECT_EQ(indexed.GetBytesPerPixel(), 1);
    EXPECT_EQ(palette.screen_format.indexed, 256);
    // The nines make sure the zeros expected below were written by the call and not left over from
    // before it.
    int bits[4] = {9, 9, 9, 9}, pos[4] = {9, 9, 9, 9};
    ASSERT_TRUE(indexed.GetPixelFormat(bits[0], bits[1], bits[2], bits[3], pos[0], pos[1], pos[2], pos[3]));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits[i] + pos[i], 0);
}

TEST(VideoMemoryMode, SameSizeAndDepthCreatesTheSurfaceOnce) {
    PaletteState palette;
    VideoMemory video(palette, nullptr);
    int bits[4], pos[4];
    // Before a first successful SetMode there is no format to report, so the query fails.
    EXPECT_FALSE(video.GetPixelFormat(bits[0], bits[1], bits[2], bits[3], pos[0], pos[1], pos[2], pos[3]));
    EXPECT_TRUE(video.SetMode(20, 10, 32));
    EXPECT_TRUE(video.SetMode(20, 10, 32));
    EXPECT_EQ(video.SurfacesCreated(), 1);
    EXPECT_TRUE(video.SetMode(20, 10, 16));
    EXPECT_EQ(video.SurfacesCreated(), 2);
    // A failed mode leaves no surface; asking for the old mode again makes one.
    EXPECT_FALSE(video.SetMode(0, 10, 16));
    EXPECT_EQ(video.Lock(), nullptr);
    EXPECT_FALSE(video.Clear());
    EXPECT_FALSE(video.Present());
    EXPECT_EQ(video.GetDC(), nullptr);
    // These are the arguments of the last mode that worked. If the failed call had left them
    // remembered, this one could pass for a repeat and return without a surface, which the Lock
    // below would reveal.
    EXPECT_TRUE(video.SetMode(20, 10, 16));
    EXPECT_NE(video.Lock(), nullptr);
}

TEST(VideoMemoryMode, ASurfaceInTheCallersMemoryIsDrawnThereUntilAModeOfItsOwn) {
    PaletteState palette;
    VideoMemory video(palette, nullptr);
    // Rows of 8 pixels' room for a surface 6 wide; the rest of each row is
    // the caller's and must stay as it is.
    constexpr uint32_t kUntouched = 0xABABABABu;
    // Each row is 8 pixels of 4 bytes, so the pitch is 32; the surface uses 24 of those bytes and
    // leaves 8 to the caller.
    uint32_t memory[8 * 4];
    std::fill(std::begin(memory), std::end(memory), kUntouched);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(memory);
    // Rows too short, misaligned rows and no memory leave no surface.
    for (const auto& [at, pitch] : {std::pair{bytes, 20}, {bytes, 26}, {static_cast<uint8_t*>(nullptr), 32}}) {
        // Six 32-bit pixels need 24 bytes: a pitch of 20 is too short, 26 is long enough but no
        // multiple of 4, and the last case has a good pitch but null memory.
        EXPECT_FALSE(video.SetModeOn(at, 6, 4, pitch)) << pitch;
        EXPECT_EQ(video.Lock(), nullptr);
    }
    ASSERT_TRUE(video.SetModeOn(bytes, 6, 4, 32));
    EXPECT_TRUE(video.SetModeOn(bytes, 6, 4, 32));
    EXPECT_EQ(video.SurfacesCreated(), 1);
    EXPECT_EQ(video.Lock(), bytes);
    EXPECT_EQ(video.GetPitch(), 32);
    EXPECT_EQ(video.Depth(), 32);
    EXPECT_EQ(palette.screen_format, video.Format());
    ASSERT_TRUE(video.SetBackground(0x12, 0x34, 0x56));
    ASSERT_TRUE(video.Clear());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(memory[y * 8 + x], x < 6 ? 0x123456u : kUntouched) << x << "," << y;
    // The same mode asked of the surface itself is made in memory of its own.
    ASSERT_TRUE(video.SetMode(6, 4, 32));
    // Size and depth match the current surface, yet the count goes up: where the memory comes from
    // is part of what makes a mode the same.
    EXPECT_EQ(video.SurfacesCreated(), 2);
    EXPECT_NE(video.Lock(), bytes);
    ASSERT_TRUE(video.SetBackground(0, 0, 0));
    ASSERT_TRUE(video.Clear());
    EXPECT_EQ(memory[0], 0x123456u);
}

TEST(VideoMemoryPalette, TwoHundredFiftySevenEntriesAreRefused) {
    PaletteState palette;
    VideoMemory video(palette, nullptr);
    PaletteEntry entries[257];
    for (int i = 0; i < 257; ++i) entries[i] = {uint8_t(i), 1, 2, 0};
    EXPECT_EQ(video.SetPalette(entries, 256), 1);
    EXPECT_EQ(video.PaletteCount(), 256);
    // All zeros, so a refused call that had copied anything would turn entry 200's red from 200 to
    // 0.
    PaletteEntry other[257] = {};
    EXPECT_EQ(video.SetPalette(other, 257), 0);
    EXPECT_EQ(video.PaletteCount(), 256);
    EXPECT_EQ(video.PaletteEntries()[200].red, 200);
}

TEST(VideoMemoryBackground, ColourMatchingGivesTheNativeValue) {
    PaletteState palette;
    palette.InstallStandard();
    struct Case {
        int depth;
        uint32_t expected;
    };
    // Worked for (20, 20, 150) at 16 bits: 20 >> 3 = 2, 20 >> 2 = 5 and 150 >> 3 = 18, giving 2 <<
    // 11 | 5 << 5 | 18 = 0x10B2. At 15 bits green is also 2, giving 2 << 10 | 2 << 5 | 18 =
    // 0x0852.
    const Case cases[] = {{32, 0x141496}, {24, 0x141496}, {16, 0x10B2}, {15, 0x0852}};
    for (const Case& c : cases) {
        RecordingPaneHost host(5, 3);
        VideoMemory video(palette, &host);
        ASSERT_TRUE(video.SetMode(5, 3, c.depth));
        uint8_t* bits = video.Lock();
        bits[0] = 0x5A;  // pixel (0, 0) is borrowed by the matching and put back
        video.Unlock(bits);
        EXPECT_TRUE(video.SetBackground(20, 20, 150));
        EXPECT_EQ(video.Background(), c.expected) << c.depth;
        EXPECT_EQ(bits[0], 0x5A);
        ASSERT_TRUE(video.Clear());
        const int bytes = video.GetBytesPerPixel();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                uint32_t v = 0;
                // Pixels are put together a byte at a time, lowest first, because a 3-byte pixel
                // cannot be read as one integer.
                for (int b = 0; b < bytes; ++b) v |= uint32_t(bits[y * video.GetPitch() + x * bytes + b]) << (8 * b);
                ASSERT_EQ(v, c.expected) << c.depth << " at " << x << "," << y;
            }
    }
    VideoMemory none(palette, nullptr);
    // Without a surface the call still succeeds, but there is no format to match against and the
    // native value stays 0.
    EXPECT_TRUE(none.SetBackground(20, 20, 150));
    EXPECT_EQ(none.Background(), 0u);
    // On an 8-bit surface the background is the palette index of the colour.
    VideoMemory indexed(palette, nullptr);
    ASSERT_TRUE(indexed.SetMode(3, 3, 8));
    indexed.SetBackground(255, 0, 0);
    EXPECT_EQ(indexed.Background(), 249u);
}

TEST(VideoMemoryLock, TwiceAnswersTheSameMemoryWithAPaddedPitch) {
    PaletteState palette;
    VideoMemory video(palette, nullptr);
    ASSERT_TRUE(video.SetMode(3, 2, 24));
    EXPECT_EQ(video.GetPitch(), 0);  // known only after locking
    uint8_t* first = video.Lock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(video.Lock(), first);
    EXPECT_EQ(video.GetPitch(), 12);  // 9 bytes rounded up to 4
    EXPECT_TRUE(video.IsLocked());
    EXPECT_TRUE(video.Unlock(first));
    // Locks do not nest: one Unlock ends both Lock calls above.
    EXPECT_FALSE(video.IsLocked());
    EXPECT_EQ(video.Lock(), first);
}

TEST(VideoMemoryDC, CanvasDrawsIntoTheSurfaceAndPresentHandsItOver) {
    PaletteState palette;
    RecordingPaneHost host(6, 4);
    VideoMemory video(palette, &host);
    ASSERT_TRUE(video.SetMode(6, 4, 32));
    Canvas* dc = video.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Width(), 6);
    dc->SelectPen(Pen::Solid(Rgb(255, 255, 255)));
    dc->MoveTo(0, 2);
    dc->LineTo(6, 2);
    Canvas other;
    // Only the canvas that was handed out can be given back; the refusal leaves it outstanding, so
    // the next release succeeds, and a second one fails.
    EXPECT_FALSE(video.ReleaseDC(&other));
    EXPECT_TRUE(video.ReleaseDC(dc));
    EXPECT_FALSE(video.ReleaseDC(dc));

    ASSERT_TRUE(video.Present());
    EXPECT_EQ(host.presents, 1);
    const SurfaceImage& shown = host.shown;
    // The host is shown the surface's own memory, not a copy, so the pointer is good only while
    // the surface keeps that memory.
    EXPECT_EQ(shown.bits, video.Lock());
    EXPECT_EQ(shown.width, 6);
    EXPECT_EQ(shown.height, 4);
    EXPECT_EQ(shown.bitsPerPixel, 32);
    EXPECT_EQ(shown.pitch, video.GetPitch());
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(shown.bits + 2 * shown.pitch);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(row[x], 0xFFFFFFu);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(shown.bits + shown.pitch)[0], 0u);
}

TEST(VideoMemoryLifetime, AGoneSurfaceNoLongerReceivesPalettes) {
    PaletteState palette;
    {
        VideoMemory video(palette, nullptr);
        // Attaching makes InstallStandard pass its 256 entries on to the surface, which never
        // calls SetPalette here itself.
        palette.AttachVideo(&video);
        palette.InstallStandard();
        EXPECT_EQ(video.PaletteCount(), 256);
        EXPECT_EQ(video.PaletteEntries()[249].red, 255);
    }
    EXPECT_EQ(palette.video, nullptr);
    palette.InstallStandard();  // must not reach the destroyed surface
}
