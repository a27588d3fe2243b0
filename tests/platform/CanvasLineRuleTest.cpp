// Lines, outlines and polylines of the Canvas against the pixel rule itself,
// written out here the plain way: step i of a line from A covers the pixel
// i along the longer axis and round(i * minor / major) along the other,
// halves away from A, for i = 0 .. major - 1, clipped to the clip box.  The
// Canvas walks short lines from tables and clipped ones from their first
// visible step; every length, direction, depth and pitch must still give
// exactly these pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "image/Color.h"
#include "image/TestPixelFormats.h"
#include "platform/Canvas.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

PixelFormat FormatFor(int bpp) {
    if (bpp == 8) return FormatIndexed();
    return bpp == 16 ? Format16(true) : Format888();
}

struct Buffer {
    int width, height, pitch;
    std::vector<uint8_t> bytes;
    Buffer(int w, int h, int bpp, int padding) : width(w), height(h), pitch(w * (bpp / 8) + padding), bytes(size_t(pitch) * h) {}
    Pixels Set(const Canvas& canvas) const {
        Pixels out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (canvas.RawPixel(x, y)) out.insert({x, y});
        return out;
    }
};

void RuleLine(int x0, int y0, int x1, int y1, const PixelRect& clip, Pixels& out) {
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    for (int64_t i = 0; i < major; ++i) {
        const int64_t q = (2 * i * minor + major) / (2 * major);
        const int64_t x = x0 + sx * (xMajor ? i : q), y = y0 + sy * (xMajor ? q : i);
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) out.insert({int(x), int(y)});
    }
}

int Random(int lo, int hi) { return lo + std::rand() % (hi - lo); }

}  // namespace

TEST(CanvasLineRule, EveryLengthDirectionDepthAndClip) {
    std::srand(11);
    for (const int bpp : {32, 24, 16, 8}) {
        for (int t = 0; t < 1500; ++t) {
            Buffer b(48, 40, bpp, 4 * Random(0, 3));
            Canvas canvas(b.bytes.data(), b.width, b.height, b.pitch, bpp, FormatFor(bpp));
            PixelRect clip{0, 0, b.width, b.height};
            if (t % 3 == 0) {
                clip = {Random(0, 20), Random(0, 20), Random(24, 49), Random(22, 41)};
                canvas.SetClipBox(clip);
            }
            canvas.SelectPen(Pen::Solid(Rgb(255, 255, 255)));
            // Mostly short lines, as outlines are; some long, some leaving the buffer.
            const int x0 = Random(-8, 56), y0 = Random(-8, 48);
            const int reach = t % 4 == 0 ? 60 : 24;
            const int x1 = x0 + Random(-reach, reach + 1), y1 = y0 + Random(-reach, reach + 1);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
            Pixels expected;
            RuleLine(x0, y0, x1, y1, clip, expected);
            ASSERT_EQ(b.Set(canvas), expected)
                << bpp << " bits: " << x0 << "," << y0 << " -> " << x1 << "," << y1 << " clip " << clip.left << ","
                << clip.top << "," << clip.right << "," << clip.bottom;
        }
    }
}

TEST(CanvasLineRule, OutlinesAndPolylinesAreTheirLines) {
    std::srand(12);
    for (int t = 0; t < 600; ++t) {
        const int bpp = t % 2 ? 32 : 24;
        Buffer b(40, 36, bpp, 8);
        Canvas canvas(b.bytes.data(), b.width, b.height, b.pitch, bpp, FormatFor(bpp));
        canvas.SelectPen(Pen::Solid(Rgb(255, 255, 128)));
        canvas.SelectStockBrush(StockBrush::Hollow);
        PixelPoint points[8];
        const int n = Random(2, 9);
        // Near one another like the corners of a small quad, now and then
        // one outside the buffer.
        const int cx = Random(0, 40), cy = Random(0, 36);
        for (int k = 0; k < n; ++k) points[k] = {cx + Random(-9, 10), cy + Random(-9, 10)};
        const PixelRect whole{0, 0, b.width, b.height};
        Pixels expected;
        if (t % 2) {
            canvas.Polygon(points, n);
            for (int k = 0; k < n; ++k) {
                const PixelPoint& a = points[k];
                const PixelPoint& c = points[(k + 1) % n];
                RuleLine(a.x, a.y, c.x, c.y, whole, expected);
            }
        } else {
            canvas.Polyline(points, n);
            for (int k = 0; k + 1 < n; ++k) RuleLine(points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, whole, expected);
        }
        ASSERT_EQ(b.Set(canvas), expected) << "case " << t;
    }
}

TEST(CanvasLineRule, ReattachingWithAnotherPitch) {
    // The short-line steps depend on the row pitch: a Canvas moved to a
    // buffer with other rows must step by the new ones.
    Canvas canvas;
    Buffer narrow(20, 20, 32, 0), wide(20, 20, 32, 44);
    for (Buffer* b : {&narrow, &wide, &narrow}) {
        std::fill(b->bytes.begin(), b->bytes.end(), 0);
        ASSERT_EQ(canvas.Attach(b->bytes.data(), b->width, b->height, b->pitch, 32, FormatFor(32)), 1);
        canvas.SelectPen(Pen::Solid(Rgb(0, 255, 0)));
        canvas.MoveTo(3, 2);
        canvas.LineTo(7, 9);
        Pixels expected;
        RuleLine(3, 2, 7, 9, {0, 0, 20, 20}, expected);
        EXPECT_EQ(b->Set(canvas), expected) << "pitch " << b->pitch;
    }
}
