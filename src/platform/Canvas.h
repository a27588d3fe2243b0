#pragma once
#include <cstdint>
#include <vector>

#include "image/Color.h"

// The 2-D drawing context every pane draws with: pens, brushes, lines,
// rectangles, polygons, polylines and text into a pixel buffer of 8, 16, 24
// or 32 bits per pixel.
//
// Colours given to pens, brushes and text are the window system's
// 0x00BBGGRR values (ColorRef).  They are turned into the buffer's pixel
// value once, when they are selected: through the buffer's PixelFormat for
// red-green-blue buffers (each 8-bit channel shifted right by its `down` and
// left by its `shift`), and as the nearest entry of the process palette for
// indexed buffers.
//
// Pixel rules (so that pictures are exact and testable):
// - Coordinates name pixels; pixel (x, y) is column x of row y, row 0 at the
//   top.  The pixel's centre is the integer point (x, y).
// - A line from A to B covers A and stops before B; from A to A it covers
//   nothing.  In between it follows the pixel nearest to the ideal line along
//   the longer axis (halves round away from A).
// - Rectangle(l, t, r, b) covers columns l .. r-1 and rows t .. b-1 (the
//   corners are put in order first): its border ring, one pixel wide, with
//   the pen, the inside with the brush.  An empty rectangle draws nothing.
// - Polygon fills with the alternate (even-odd) rule: a pixel is inside when
//   its centre is, a centre on a left or top edge counts as inside and one on
//   a right or bottom edge as outside.  Then the closed path is outlined with
//   the pen, line by line by the line rule, so every corner is covered.
//   Fewer than two points draw nothing.
// - Polyline draws its lines one after the other by the line rule, so the
//   last point stays uncovered; the path is not closed.
// - A hollow brush fills nothing.  Only R2_COPYPEN exists: pixels are
//   replaced.
// - TextOut puts the top-left of the first character cell at (x, y) and
//   sets only the pixels of the glyphs (a transparent background).
// - Everything is clipped to the clip box, which is the whole buffer unless
//   narrowed with SetClipBox; nothing is ever written outside the buffer.

// The window system's colour value: red in bits 0-7, green 8-15, blue 16-23.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 255) | (g & 255) << 8 | (b & 255) << 16);
}
constexpr int RgbRed(ColorRef c) { return static_cast<int>(c & 255); }
constexpr int RgbGreen(ColorRef c) { return static_cast<int>((c >> 8) & 255); }
constexpr int RgbBlue(ColorRef c) { return static_cast<int>((c >> 16) & 255); }

// The one raster operation the program uses: the pen's colour replaces the pixel.
constexpr int R2_COPYPEN = 13;

struct PixelPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Columns left .. right-1, rows top .. bottom-1.
struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

// A solid pen, one pixel wide.
struct Pen {
    ColorRef color = 0;
    static Pen Solid(ColorRef c) { return Pen{c}; }
};

// A solid brush, or the hollow one that fills nothing.
struct Brush {
    ColorRef color = 0;
    bool hollow = false;
    static Brush Solid(ColorRef c) { return Brush{c, false}; }
};

enum class StockBrush { Hollow, White };

// The brushes that always exist.
Brush GetStockBrush(StockBrush which);

// Pixel value of a ColorRef in a buffer of `format`; an indexed buffer's
// pixels index `palette`.
uint32_t ColorRefToPixel(ColorRef c, const PixelFormat& format, const PaletteEntry* palette = StandardPalette);
// The ColorRef a pixel value shows, as far as the format's bits allow.
ColorRef PixelToColorRef(uint32_t pixel, const PixelFormat& format, const PaletteEntry* palette = StandardPalette);

class Canvas {
public:
    Canvas() = default;
    // Same as Attach.
    Canvas(uint8_t* bits, int width, int height, int pitch, int bitsPerPixel, const PixelFormat& format);

    // Draws from now on into `bits`: `height` rows of `pitch` bytes, each
    // holding `width` pixels of `bitsPerPixel` (8, 16, 24 or 32) bits.  The
    // clip box becomes the whole buffer.  Answers 0 (and draws nothing until
    // the next successful Attach) for a missing buffer, a size that is not
    // positive, another depth, or a pitch too small for a row.
    int Attach(uint8_t* bits, int width, int height, int pitch, int bitsPerPixel, const PixelFormat& format);
    // Forgets the buffer; drawing does nothing until the next Attach.
    void Detach();
    // The 256 colours that the pixels of an indexed buffer stand for (the
    // standard palette unless told otherwise); they must outlive the Canvas.
    void SetPalette(const PaletteEntry* entries);
    bool IsAttached() const { return bits_ != nullptr; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    const PixelFormat& Format() const { return format_; }

    // ---- drawing objects -----------------------------------------------
    // Each answers the object it replaces.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Brush SelectStockBrush(StockBrush which) { return SelectBrush(GetStockBrush(which)); }
    ColorRef SetTextColor(ColorRef color);
    // Answers the previous operation, or 0 (leaving it unchanged) for any
    // operation but R2_COPYPEN.
    int SetROP2(int op);

    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    ColorRef TextColor() const { return textColor_; }
    int ROP2() const { return rop2_; }

    // ---- clipping ------------------------------------------------------
    // The part of the buffer that drawing may change.
    PixelRect ClipBox() const { return clip_; }
    // Narrows drawing to `box` within the buffer (an empty box stops all drawing).
    void SetClipBox(const PixelRect& box);

    // ---- drawing -------------------------------------------------------
    PixelPoint MoveTo(int x, int y);  // answers the previous position
    void LineTo(int x, int y);
    PixelPoint CurrentPosition() const { return position_; }
    void Rectangle(int left, int top, int right, int bottom);
    void Polygon(const PixelPoint* points, int count);
    void Polyline(const PixelPoint* points, int count);
    void TextOut(int x, int y, const char* text);
    // The pixel at (x, y) set to a colour; outside the clip box nothing happens.
    void SetPixel(int x, int y, ColorRef color);
    // The colour of pixel (x, y), or 0 outside the buffer.
    ColorRef GetPixel(int x, int y) const;
    // Fills the clip box's part of `rect` with a colour (no outline).
    void FillRect(const PixelRect& rect, ColorRef color);
    // A picture of `width` x `height` pixels laid out as this buffer is (the
    // same bits per pixel and the same PixelFormat, not indexed, whose masks
    // hold exactly the bits its downs and shifts give) copied over the
    // top-left of the buffer row by row, inside the clip box: the pixels
    // SetPixel of each one's colour would write.  Answers false, changing
    // nothing, for a picture of any other layout.
    bool CopyPixels(const uint8_t* bits, int pitch, int width, int height, int bitsPerPixel, const PixelFormat& format);

    // The raw pixel value at (x, y), or 0 outside the buffer (for tests and
    // for readers of the picture).
    uint32_t RawPixel(int x, int y) const;

private:
    void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t value);
    void Span(int y, int x0, int x1, uint32_t value);  // columns x0 .. x1-1, clipped
    void Put(int x, int y, uint32_t value);            // unclipped
    uint32_t Native(ColorRef c) const { return ColorRefToPixel(c, format_, palette_); }
    // The short-line table when it fits this buffer's pitch, else null.
    const int32_t* ShortLines() const { return shortLinesReady_ ? shortLines_.data() : nullptr; }

    uint8_t* bits_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0, bitsPerPixel_ = 0, bytes_ = 0;
    PixelFormat format_;
    const PaletteEntry* palette_ = StandardPalette;
    PixelRect clip_;

    Pen pen_ = Pen::Solid(0);
    Brush brush_ = Brush::Solid(Rgb(255, 255, 255));
    ColorRef textColor_ = 0;
    uint32_t penPixel_ = 0, brushPixel_ = 0, textPixel_ = 0;
    int rop2_ = R2_COPYPEN;
    PixelPoint position_;
    // For 32-bit buffers: the byte offsets of the pixels of every line of
    // up to eight steps, by direction and slope, for this pitch (built on
    // Attach, kept while the pitch stays).
    std::vector<int32_t> shortLines_;
    int shortLinesPitch_ = 0;
    bool shortLinesReady_ = false;  // the table fits the attached buffer
};
