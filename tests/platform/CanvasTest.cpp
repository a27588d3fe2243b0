/*
 * Checks the pixels a canvas leaves in a caller-owned memory buffer, for lines, rectangles,
 * polygons, text, clipping, colour formats and whole-picture copies. Most tests follow one path:
 * build a Buffer, select a pen or brush, draw, then compare raw pixels with a hand-written set or
 * with the same picture produced another way. The tests share no state, as each makes its own
 * buffers. Raw pixels are format values and not ColorRefs, so expected colours are written with
 * red in the high byte for 32-bit buffers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "image/Color.h"
#include "image/TestPixelFormats.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Region.h"

namespace {

// A 32-bit buffer with a pitch wider than its rows, so that pitch mistakes show.
struct Buffer {
    int width, height, pitch;
    std::vector<uint8_t> bytes;
    Canvas canvas;
    // The pitch is the row's bytes plus 8, so 8 pixels at 32 bits give 8 * 4 + 8 = 40. The members
    // are initialised in declaration order, so pitch must stay declared before bytes, which is
    // sized from it. The canvas draws straight into the vector's storage, so bytes must not be
    // resized after Attach.
    Buffer(int w, int h, int bpp = 32, PixelFormat f = Format888())
        : width(w), height(h), pitch(w * (bpp / 8) + 8), bytes(size_t(pitch) * h, 0) {
        canvas.Attach(bytes.data(), w, h, pitch, bpp, f);
    }
    // Collects every pixel whose raw value is not zero. Black drawn on the cleared buffer
    // therefore does not count, and tests that compare sets need a pen or brush that is not black.
    std::set<std::pair<int, int>> Set() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (canvas.RawPixel(x, y)) out.insert({x, y});
        return out;
    }
};

using Pixels = std::set<std::pair<int, int>>;

}  // namespace

TEST(CanvasLine, CoversStartAndStopsBeforeEnd) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expected;
    };
    // The cases cover both directions along a row and a diagonal, because the omitted pixel is the
    // one at the end of the stroke: 1 to 4 omits column 4, while 4 to 1 omits column 1. A line of
    // no length draws nothing.
    const Case cases[] = {
        {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}},
        {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}}},
        // Halves round away from the start: (1, 0.5) goes to row 1.
        {0, 0, 2, 1, {{0, 0}, {1, 1}}},
        {5, 5, 5, 5, {}},
    };
    for (const Case& c : cases) {
        Buffer b(8, 8);
        b.canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
        b.canvas.MoveTo(c.x0, c.y0);
        b.canvas.LineTo(c.x1, c.y1);
        EXPECT_EQ(b.Set(), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        // The position moves to the given end although that pixel is not drawn, which lets the
        // next LineTo begin there without a gap.
        EXPECT_EQ(b.canvas.CurrentPosition(), (PixelPoint{c.x1, c.y1}));
    }
}

TEST(CanvasLine, ClippingKeepsTheSamePixels) {
    // A line cut by the clip box covers exactly the pixels the whole line
    // covers inside it, even when its ends are far outside.
    std::srand(7);
    for (int t = 0; t < 300; ++t) {
        // Coordinates run from -70 to 129 around a 64-pixel buffer, so ends fall inside it and
        // beyond each of its sides.
        const int x0 = std::rand() % 200 - 70, y0 = std::rand() % 200 - 70;
        const int x1 = std::rand() % 200 - 70, y1 = std::rand() % 200 - 70;
        Buffer whole(64, 64), cut(64, 64);
        whole.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
        cut.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
        // Unclipped reference: the same line shifted into a large buffer.
        Buffer big(400, 400);
        big.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
        // Shifting by 100 moves the ends into 30 to 229, well inside 400, so this line is never
        // clipped. A shift by whole pixels does not alter which pixels a line picks.
        big.canvas.MoveTo(x0 + 100, y0 + 100);
        big.canvas.LineTo(x1 + 100, y1 + 100);
        cut.canvas.SetClipBox({10, 12, 40, 50});
        cut.canvas.MoveTo(x0, y0);
        cut.canvas.LineTo(x1, y1);
        Pixels expected;
        // The right and bottom edges of a clip box are exclusive: {10, 12, 40, 50} holds columns
        // 10 to 39 and rows 12 to 49.
        for (int y = 12; y < 50; ++y)
            for (int x = 10; x < 40; ++x)
                if (big.canvas.RawPixel(x + 100, y + 100)) expected.insert({x, y});
        ASSERT_EQ(cut.Set(), expected) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(CanvasLine, FarEndpointsDrawOnlyTheVisiblePart) {
    Buffer b(10, 10);
    b.canvas.SelectPen(Pen::Solid(Rgb(0, 255, 0)));
    b.canvas.MoveTo(-2000000000, 3);
    b.canvas.LineTo(5, 3);
    b.canvas.MoveTo(-1000000000, -1000000000);
    // The distance on each axis is 3,000,000,000, more than a 32-bit int can hold, so the line
    // code has to work in a wider type. The row above spans 2,000,000,005, which still fits.
    b.canvas.LineTo(2000000000, 2000000000);
    Pixels expected = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    // The diagonal passes through (i, i) in the buffer. It meets the row at (3, 3), which the set
    // keeps once.
    for (int i = 0; i < 10; ++i) expected.insert({i, i});
    EXPECT_EQ(b.Set(), expected);
}

TEST(CanvasRectangle, BorderWithPenInsideWithBrush) {
    const ColorRef pen = Rgb(255, 0, 0), brush = Rgb(0, 0, 255);
    // Corners given in reverse order must draw the same rectangle, so both passes share one
    // expectation.
    for (bool swapped : {false, true}) {
        Buffer b(8, 8);
        b.canvas.SelectPen(Pen::Solid(pen));
        b.canvas.SelectBrush(Brush::Solid(brush));
        if (swapped)
            b.canvas.Rectangle(6, 5, 1, 1);
        else
            b.canvas.Rectangle(1, 1, 6, 5);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Right and bottom are exclusive: corners (1, 1) and (6, 5) cover columns 1 to 5
                // and rows 1 to 4, which puts the far border at x = 5 and y = 4.
                const bool in = x >= 1 && x < 6 && y >= 1 && y < 5;
                const bool border = in && (x == 1 || x == 5 || y == 1 || y == 4);
                const uint32_t want = border ? 0xFF0000u : in ? 0x0000FFu : 0u;
                ASSERT_EQ(b.canvas.RawPixel(x, y), want) << x << "," << y;
            }
    }
}

TEST(CanvasRectangle, VertexMarkIsAFilledThreeByThreeSquare) {
    Buffer b(8, 8);
    b.canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
    b.canvas.SelectStockBrush(StockBrush::White);
    // The exclusive far corner makes 4 - 1 to 4 + 2 cover 3, 4 and 5, a square centred on pixel 4.
    b.canvas.Rectangle(4 - 1, 4 - 1, 4 + 2, 4 + 2);
    Pixels expected;
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) expected.insert({x, y});
    EXPECT_EQ(b.Set(), expected);
}

TEST(CanvasRectangle, HollowBrushFillsNothing) {
    Buffer b(8, 8);
    b.canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
    b.canvas.SelectStockBrush(StockBrush::Hollow);
    b.canvas.Rectangle(0, 0, 5, 5);
    // The inside keeps the buffer's zero, while (4, 4) is the last border pixel and (5, 5) already
    // lies outside.
    EXPECT_EQ(b.canvas.RawPixel(2, 2), 0u);
    EXPECT_EQ(b.canvas.RawPixel(0, 2), 0xFFFFFFu);
    EXPECT_EQ(b.canvas.RawPixel(4, 4), 0xFFFFFFu);
    EXPECT_EQ(b.canvas.RawPixel(5, 5), 0u);
}

TEST(CanvasPolygon, FillsTheRegionPixelsThenOutlines) {
    // Fill and outline in different colours: every pixel is the pen's where
    // the closed outline passes, else the brush's exactly where the region
    // (alternate rule) holds it.
    const std::vector<std::vector<PixelPoint>> shapes = {
        {{1, 1}, {12, 2}, {6, 11}},
        {{2, 2}, {13, 2}, {13, 9}, {2, 9}},
        {{7, 0}, {9, 12}, {1, 4}, {13, 4}, {3, 12}},  // a self-crossing star
        {{0, 5}, {7, -3}, {20, 6}, {8, 14}},          // clipped by the buffer
    };
    for (const auto& shape : shapes) {
        const int n = static_cast<int>(shape.size());
        Buffer filled(14, 13), outline(14, 13);
        filled.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
        filled.canvas.SelectBrush(Brush::Solid(Rgb(0, 0, 255)));
        filled.canvas.Polygon(shape.data(), n);
        outline.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
        std::vector<PixelPoint> closed = shape;
        // Polyline does not return to its start by itself. Repeating the first point adds the
        // closing edge, and as each segment begins on the pixel the one before left out, the
        // outline has no holes.
        closed.push_back(shape[0]);
        outline.canvas.Polyline(closed.data(), n + 1);
        const Region region(shape.data(), n, FillMode::Alternate);
        int brushPixels = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 14; ++x) {
                // The outline is tested first because the pen is drawn over the fill: a pixel held
                // by both the region and the outline must be red.
                uint32_t want = outline.canvas.RawPixel(x, y) ? 0xFF0000u : region.Contains(x, y) ? 0x0000FFu : 0u;
                brushPixels += want == 0x0000FFu;
                ASSERT_EQ(filled.canvas.RawPixel(x, y), want) << "shape " << shape.size() << " at " << x << "," << y;
            }
        // Without this count a shape whose inside was all outline would pass without testing the
        // fill.
        EXPECT_GT(brushPixels, 0);
    }
}

TEST(CanvasPolygon, AlternateRuleLeavesTheStarCentreOpen) {
    // The points are in drawing order, each edge skipping a corner, so the edges cross. Going
    // right from (10, 11) meets edges near x = 13.5 and 14.7; two crossings are even, so the
    // centre is outside. From (10, 4) only the edge near x = 11.3 is met, so that pixel is filled.
    const PixelPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    Buffer b(21, 21);
    b.canvas.SelectPen(Pen::Solid(Rgb(0, 0, 0)));
    b.canvas.SelectBrush(Brush::Solid(Rgb(0, 255, 0)));
    b.canvas.Polygon(star, 5);
    EXPECT_EQ(b.canvas.RawPixel(10, 11), 0u);       // the inner pentagon
    EXPECT_EQ(b.canvas.RawPixel(10, 4), 0x00FF00u);  // a point of the star
}

TEST(CanvasPolygon, HollowBrushOnlyOutlines) {
    const PixelPoint quad[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    Buffer b(8, 8);
    b.canvas.SelectPen(Pen::Solid(Rgb(255, 255, 128)));
    b.canvas.SelectStockBrush(StockBrush::Hollow);
    b.canvas.Polygon(quad, 4);
    Pixels expected;
    // A closed outline has all four corners, so each side runs from 1 to 6 inclusive. The corners
    // are inserted twice, which a set ignores.
    for (int i = 1; i <= 6; ++i) {
        expected.insert({i, 1});
        expected.insert({i, 6});
        expected.insert({1, i});
        expected.insert({6, i});
    }
    EXPECT_EQ(b.Set(), expected);
    // The ColorRef 0x80FFFF holds blue in its high byte; the pixel holds it low.
    EXPECT_EQ(b.canvas.RawPixel(1, 1), 0xFFFF80u);
}

TEST(CanvasPolyline, OpenPathLeavesTheLastPoint) {
    const PixelPoint path[] = {{0, 0}, {3, 0}, {3, 2}};
    Buffer b(5, 5);
    b.canvas.SelectPen(Pen::Solid(Rgb(40, 240, 240)));
    b.canvas.Polyline(path, 3);
    // The corner (3, 0) is drawn by the second segment, since the first stops before it. Nothing
    // follows the second, so (3, 2) stays clear.
    EXPECT_EQ(b.Set(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}));
    Buffer one(5, 5);
    one.canvas.Polygon(path, 1);  // fewer than two points: nothing
    EXPECT_TRUE(one.Set().empty());
}

TEST(CanvasColours, PenColourInEveryPixelFormat) {
    struct Case {
        int bpp;
        PixelFormat format;
        ColorRef color;
        uint32_t expected;
    };
    // The two 16-bit formats differ in green: six bits give 0x07E0 and five give 0x03E0, which
    // also moves red from 0xF800 down to 0x7C00. For the indexed format the expected value is a
    // palette index and not a colour.
    const Case cases[] = {
        {32, Format888(), Rgb(20, 20, 150), 0x141496},
        {24, Format888(), Rgb(0x12, 0x34, 0x56), 0x123456},
        {16, Format16(true), Rgb(255, 0, 0), 0xF800},
        {16, Format16(true), Rgb(0, 255, 0), 0x07E0},
        {16, Format16(false), Rgb(255, 0, 0), 0x7C00},
        {16, Format16(false), Rgb(0, 255, 0), 0x03E0},
        {8, FormatIndexed(), Rgb(255, 0, 0), 249},
        {8, FormatIndexed(), Rgb(255, 255, 255), 255},
    };
    for (const Case& c : cases) {
        Buffer b(4, 3, c.bpp, c.format);
        b.canvas.SelectPen(Pen::Solid(c.color));
        b.canvas.MoveTo(0, 1);
        // The end x of 4 lies one past the last column, so the omitted pixel is outside the buffer
        // and column 3 is drawn.
        b.canvas.LineTo(4, 1);
        EXPECT_EQ(b.canvas.RawPixel(3, 1), c.expected) << c.bpp;
        EXPECT_EQ(b.canvas.RawPixel(3, 0), 0u);
        EXPECT_EQ(b.canvas.RawPixel(3, 2), 0u);
        // Nothing beyond the row's last pixel: the padding stays clear.
        for (int i = 4 * (c.bpp / 8); i < b.pitch; ++i) EXPECT_EQ(b.bytes[size_t(b.pitch) + i], 0) << c.bpp;
    }
    // 24-bit pixels are stored lowest byte first.
    Buffer b24(2, 1, 24, Format888());
    b24.canvas.SetPixel(1, 0, Rgb(0x12, 0x34, 0x56));
    // Pixel 1 starts at byte 3, as each pixel takes three bytes.
    EXPECT_EQ(b24.bytes[3], 0x56);
    EXPECT_EQ(b24.bytes[4], 0x34);
    EXPECT_EQ(b24.bytes[5], 0x12);
    EXPECT_EQ(b24.canvas.GetPixel(1, 0), Rgb(0x12, 0x34, 0x56));
}

TEST(CanvasColours, AnIndexedBufferIndexesThePaletteItIsGiven) {
    PaletteEntry grey[256];
    for (PaletteEntry& e : grey) e = {200, 200, 200, 0};
    // Entry 7 is the only reddish one, so a search for the nearest colour to pure red has to land
    // there.
    grey[7] = {250, 0, 0, 0};
    Buffer b(2, 1, 8, FormatIndexed());
    b.canvas.SelectPen(Pen::Solid(Rgb(255, 0, 0)));
    b.canvas.SetPalette(grey);  // the selected pen follows
    b.canvas.MoveTo(0, 0);
    b.canvas.LineTo(1, 0);
    EXPECT_EQ(b.canvas.RawPixel(0, 0), 7u);
    // Reading back gives the palette entry's colour, 250, and not the 255 the pen asked for.
    EXPECT_EQ(b.canvas.GetPixel(0, 0), Rgb(250, 0, 0));
    b.canvas.SetPalette(nullptr);  // the standard palette again
    b.canvas.SetPixel(1, 0, Rgb(255, 0, 0));
    EXPECT_EQ(b.canvas.RawPixel(1, 0), 249u);
}

TEST(CanvasText, DrawsOnlyGlyphPixelsInTheTextColour) {
    Buffer b(40, 16);
    b.canvas.FillRect({0, 0, 40, 16}, Rgb(0, 0, 128));
    b.canvas.SetTextColor(Rgb(255, 255, 255));
    b.canvas.TextOut(2, 1, "Top");
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t p = b.canvas.RawPixel(x, y);
            ASSERT_TRUE(p == 0xFFFFFFu || p == 0x000080u);
            // Division truncates towards zero, so x = 0 and 1 also give cell 0. The test for x >=
            // 2 below keeps those columns out, and cell < 3 keeps the index inside the string.
            const int cell = (x - 2) / kFontCellWidth, col = (x - 2) % kFontCellWidth;
            const int row = y - 1 - kFontTopMargin;
            bool glyph = false;
            // Bit 4 of a glyph row is its leftmost column, hence the shift by 4 - col. Rows above
            // and below the glyph are asked for too and must come back without bits.
            if (x >= 2 && cell < 3 && col < kFontGlyphWidth) glyph = (GlyphRow("Top"[cell], row) >> (4 - col)) & 1;
            ASSERT_EQ(p == 0xFFFFFFu, glyph) << x << "," << y;
            white += glyph;
        }
    // Guards against a font that yields no pixels, with which the comparison above would hold for
    // an empty picture.
    EXPECT_GT(white, 20);
    // The bar of the T is the top row of the first cell.
    for (int x = 2; x < 7; ++x) EXPECT_EQ(b.canvas.RawPixel(x, 1 + kFontTopMargin), 0xFFFFFFu);
    EXPECT_EQ(TextWidth("Top"), 3 * kFontCellWidth);
}

TEST(CanvasText, ClippedAtTheBufferEdges) {
    Buffer b(10, 6);
    b.canvas.SetTextColor(Rgb(255, 255, 255));
    b.canvas.TextOut(-3, -4, "Right Side");
    b.canvas.TextOut(7, 3, "gjpqy");
    EXPECT_FALSE(b.Set().empty());
}

TEST(CanvasClip, DrawingStaysInsideTheClipBox) {
    Buffer b(10, 10);
    EXPECT_EQ(b.canvas.ClipBox(), (PixelRect{0, 0, 10, 10}));
    b.canvas.SetClipBox({2, 3, 6, 7});
    EXPECT_EQ(b.canvas.ClipBox(), (PixelRect{2, 3, 6, 7}));
    b.canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
    b.canvas.SelectStockBrush(StockBrush::White);
    // The border lies wholly outside the clip box, so the pixels that appear come from the fill
    // alone.
    b.canvas.Rectangle(-5, -5, 20, 20);
    Pixels expected;
    for (int y = 3; y < 7; ++y)
        for (int x = 2; x < 6; ++x) expected.insert({x, y});
    EXPECT_EQ(b.Set(), expected);
    // A box larger than the buffer is cut down to it, so clipping to the box also keeps drawing
    // within the memory.
    b.canvas.SetClipBox({-4, -4, 40, 40});
    EXPECT_EQ(b.canvas.ClipBox(), (PixelRect{0, 0, 10, 10}));
}

TEST(CanvasAttach, RefusesBuffersItCannotDrawInto) {
    std::vector<uint8_t> bytes(64);
    Canvas c;
    EXPECT_EQ(c.Attach(nullptr, 4, 4, 16, 32, Format888()), 0);
    EXPECT_EQ(c.Attach(bytes.data(), 0, 4, 16, 32, Format888()), 0);
    // Four 32-bit pixels need 16 bytes. A pitch of 12 is refused, while exactly 16, with no
    // padding, is accepted at the end of the test.
    EXPECT_EQ(c.Attach(bytes.data(), 4, 4, 12, 32, Format888()), 0);  // pitch below a row
    EXPECT_EQ(c.Attach(bytes.data(), 4, 4, 16, 12, Format888()), 0);
    EXPECT_FALSE(c.IsAttached());
    c.Rectangle(0, 0, 4, 4);  // draws nothing, touches nothing
    EXPECT_EQ(c.ROP2(), R2_COPYPEN);
    // A mode that is not supported is answered with 0 and an accepted one with a non-zero value.
    EXPECT_EQ(c.SetROP2(7), 0);
    EXPECT_EQ(c.SetROP2(R2_COPYPEN), R2_COPYPEN);
    EXPECT_EQ(c.Attach(bytes.data(), 4, 4, 16, 32, Format888()), 1);
}

TEST(CanvasCopyPixels, WritesWhatSettingEachPixelsColourWouldAndRefusesOtherLayouts) {
    struct Case {
        int bpp;
        PixelFormat format;
    };
    const Case cases[] = {{32, Format888()}, {24, Format888()}, {16, Format16(true)}, {16, Format16(false)}};
    for (const Case& c : cases) {
        // A picture of every kind of value, bits beside the channels too,
        // larger than the buffer on one side.
        Buffer picture(9, 4, c.bpp, c.format);
        // The sum wraps at 256, for example 2 * 151 + 17 = 319 is stored as 63, which scatters
        // values over all the bits.
        for (size_t i = 0; i < picture.bytes.size(); ++i) picture.bytes[i] = uint8_t(i * 151 + 17);
        Buffer copied(7, 5, c.bpp, c.format), drawn(7, 5, c.bpp, c.format);
        for (Buffer* b : {&copied, &drawn}) {
            // Both targets start from the same non-zero bytes, so the final comparison also covers
            // padding and pixels outside the clip box.
            for (size_t i = 0; i < b->bytes.size(); ++i) b->bytes[i] = uint8_t(i * 29 + 3);
            b->canvas.SetClipBox({1, 0, 6, 3});
        }
        ASSERT_TRUE(copied.canvas.CopyPixels(picture.bytes.data(), picture.pitch, 9, 4, c.bpp, c.format)) << c.bpp;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x)
                drawn.canvas.SetPixel(x, y, PixelToColorRef(picture.canvas.RawPixel(x, y), c.format));
        EXPECT_EQ(copied.bytes, drawn.bytes) << c.bpp;
    }
    // Another depth, another format, an indexed buffer or masks that are
    // not their channels' bits change nothing.
    Buffer picture(4, 4, 16, Format16(true));
    Buffer target(4, 4, 32, Format888());
    const std::vector<uint8_t> before = target.bytes;
    EXPECT_FALSE(target.canvas.CopyPixels(picture.bytes.data(), picture.pitch, 4, 4, 16, Format16(true)));
    EXPECT_FALSE(target.canvas.CopyPixels(picture.bytes.data(), picture.pitch, 4, 4, 32, Format16(true)));
    PixelFormat wide = Format888();
    wide.red_mask = 0xFFFF0000u;
    // The target takes the same widened format as the call, so the depths and formats agree and
    // only the mask can be the reason to refuse.
    target.canvas.Attach(target.bytes.data(), 4, 4, target.pitch, 32, wide);
    EXPECT_FALSE(target.canvas.CopyPixels(picture.bytes.data(), picture.pitch, 4, 4, 32, wide));
    Buffer indexed(4, 4, 8, FormatIndexed());
    EXPECT_FALSE(indexed.canvas.CopyPixels(picture.bytes.data(), picture.pitch, 4, 4, 8, FormatIndexed()));
    EXPECT_EQ(target.bytes, before);
}
