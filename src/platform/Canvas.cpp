#include "platform/Canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Font.h"
#include "platform/PixelStore.h"
#include "platform/PolygonScan.h"

namespace {

void Store(uint8_t* p, int bytes, uint32_t v) {
    switch (bytes) {
        case 4: StorePixel<4>(p, v); break;
        case 3: StorePixel<3>(p, v); break;
        case 2: StorePixel<2>(p, v); break;
        default: StorePixel<1>(p, v); break;
    }
}

uint32_t Load(const uint8_t* p, int bytes) {
    switch (bytes) {
        case 4: return LoadPixel<4>(p);
        case 3: return LoadPixel<3>(p);
        case 2: return LoadPixel<2>(p);
        default: return LoadPixel<1>(p);
    }
}

// `count` pixels copied with only the bits of `keep`.
template <int Bytes>
void CopyRow(const uint8_t* from, uint8_t* to, int count, uint32_t keep) {
    for (int i = 0; i < count; ++i) StorePixel<Bytes>(to + i * Bytes, LoadPixel<Bytes>(from + i * Bytes) & keep);
}

// `count` steps of a line from the pixel at `p`, whose rounding remainder
// is `r`: every step that carries the remainder past 2 major also moves
// along the minor axis.  The carry is taken without a branch, since on
// short lines it is as good as random.
template <int Bytes>
void WalkFrom(uint8_t* p, int64_t count, int64_t r, int64_t major, int64_t minor, int64_t majorStep, int64_t minorStep,
              uint32_t value) {
    const int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
    for (int64_t i = 0; i < count; ++i) {
        StorePixel<Bytes>(p, value);
        r += twoMinor;
        const int64_t carry = r >= twoMajor ? -1 : 0;
        r -= twoMajor & carry;
        p += majorStep + (minorStep & carry);
    }
}

// The `major` steps of a line that lies wholly in the clip box, from its
// first pixel at `p`, where the remainder is `major` (the rounding half).
template <int Bytes>
void WalkInside(uint8_t* p, int64_t major, int64_t minor, int64_t majorStep, int64_t minorStep, uint32_t value) {
    WalkFrom<Bytes>(p, major, major, major, minor, majorStep, minorStep, value);
}

// Lines this long or shorter (nearly every outline and normal of a dense
// model) are walked by a fixed number of stores from a table of their
// minor steps, without a loop whose end the processor must guess.
constexpr int kShortLine = 20;
constexpr int kShorterLine = 8;

// Bit i of Carries(major, minor) is set when step i of WalkInside moves
// along the minor axis; built by the very same remainder walk.
struct CarryTable {
    uint32_t bits[kShortLine + 1][kShortLine + 1] = {};
    constexpr CarryTable() {
        for (int major = 1; major <= kShortLine; ++major)
            for (int minor = 0; minor <= major; ++minor) {
                int r = major;
                for (int i = 0; i < major; ++i) {
                    r += 2 * minor;
                    if (r >= 2 * major) {
                        r -= 2 * major;
                        bits[major][minor] |= 1u << i;
                    }
                }
            }
    }
};

constexpr CarryTable kCarries;

inline uint32_t Carries(int64_t major, int64_t minor) { return kCarries.bits[major][minor]; }

// A line of at most N steps: always N stores, those past its end into a
// scratch word, and every minor step from the table, so that nothing
// depends on a guess.  Addresses are kept as integers, since the walk runs
// on past the line's end without touching anything there.
template <int Bytes, int N>
void WalkShort(uint8_t* p, int64_t major, uint32_t carries, int64_t majorStep, int64_t minorStep, uint32_t value) {
    uint32_t scratch = 0;
    const uintptr_t dump = reinterpret_cast<uintptr_t>(&scratch);
    uintptr_t at = reinterpret_cast<uintptr_t>(p);
#pragma GCC unroll 32
    for (int i = 0; i < N; ++i) {
        StorePixel<Bytes>(reinterpret_cast<uint8_t*>(i < major ? at : dump), value);
        at += static_cast<uintptr_t>(majorStep + (minorStep & -static_cast<int64_t>((carries >> i) & 1u)));
    }
}

template <int Bytes>
void WalkAny(uint8_t* p, int64_t major, int64_t minor, int64_t majorStep, int64_t minorStep, uint32_t value) {
    if (minor == 0 && major > kShortLine) {
        // Straight along a row or a column (the grid): no minor steps at all.
        if (majorStep == Bytes) {
            for (int64_t i = 0; i < major; ++i) StorePixel<Bytes>(p + i * Bytes, value);
        } else {
            for (int64_t i = 0; i < major; ++i, p += majorStep) StorePixel<Bytes>(p, value);
        }
        return;
    }
    if (major <= kShorterLine)
        WalkShort<Bytes, kShorterLine>(p, major, Carries(major, minor), majorStep, minorStep, value);
    else if (major <= kShortLine)
        WalkShort<Bytes, kShortLine>(p, major, Carries(major, minor), majorStep, minorStep, value);
    else
        WalkInside<Bytes>(p, major, minor, majorStep, minorStep, value);
}

// The short-line table of a 32-bit buffer: for each direction (x falling,
// y falling, x the major axis: three bits), each length 1..8 and each minor
// length 0..major, the byte offsets of the eight stores that draw the line
// from its first pixel.  Steps past the line's end repeat its last pixel,
// which the line writes anyway with the same value, so every short line is
// exactly eight stores with no test at all.
constexpr int kTableSteps = kShorterLine;
constexpr int kTableSide = kTableSteps + 1;
constexpr size_t kShortLineEntries = size_t(8) * kTableSide * kTableSide * kTableSteps;
// Offsets are 32-bit: the table is made only for pitches this small.
constexpr int kMaxTablePitch = 1 << 24;

size_t ShortLineIndex(bool xFalls, bool yFalls, bool xMajor, int major, int minor) {
    const int direction = (xFalls ? 1 : 0) | (yFalls ? 2 : 0) | (xMajor ? 4 : 0);
    return ((size_t(direction) * kTableSide + major) * kTableSide + minor) * kTableSteps;
}

void BuildShortLines(std::vector<int32_t>& table, int pitch) {
    table.assign(kShortLineEntries, 0);
    for (int direction = 0; direction < 8; ++direction) {
        const bool xFalls = direction & 1, yFalls = direction & 2, xMajor = direction & 4;
        const int64_t stepX = xFalls ? -4 : 4, stepY = yFalls ? -int64_t(pitch) : int64_t(pitch);
        const int64_t majorStep = xMajor ? stepX : stepY, minorStep = xMajor ? stepY : stepX;
        for (int major = 1; major <= kTableSteps; ++major)
            for (int minor = 0; minor <= major; ++minor) {
                int32_t* out = &table[ShortLineIndex(xFalls, yFalls, xMajor, major, minor)];
                // The remainder walk of WalkInside, recording addresses.
                int64_t offset = 0, r = major;
                for (int i = 0; i < major; ++i) {
                    out[i] = static_cast<int32_t>(offset);
                    r += 2 * minor;
                    if (r >= 2 * major) {
                        r -= 2 * major;
                        offset += minorStep;
                    }
                    offset += majorStep;
                }
                for (int i = major; i < kTableSteps; ++i) out[i] = out[major - 1];
            }
    }
}

// A line from (x0, y0) to (x1, y1), both inside the clip box, on a buffer
// of 32-bit pixels: the common case of every outline, in plain int
// arithmetic.  `shortLines` is the buffer's table, or null.
inline void InsideLine32(uint8_t* bits, int pitch, const int32_t* shortLines, int x0, int y0, int x1, int y1,
                         uint32_t value) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;
    uint8_t* p = bits + int64_t(y0) * pitch + int64_t(x0) * 4;
    if (major <= kTableSteps && shortLines) {
        const int32_t* offsets = shortLines + ShortLineIndex(dx < 0, dy < 0, xMajor, major, minor);
#pragma GCC unroll 8
        for (int i = 0; i < kTableSteps; ++i) StorePixel<4>(p + offsets[i], value);
        return;
    }
    const int64_t stepX = dx < 0 ? -4 : 4, stepY = dy < 0 ? -int64_t(pitch) : int64_t(pitch);
    WalkAny<4>(p, major, minor, xMajor ? stepX : stepY, xMajor ? stepY : stepX, value);
}

uint32_t ChannelToPixel(int byte, uint8_t down, uint8_t shift) {
    return down >= 8 || shift >= 32 ? 0u : (uint32_t(byte) >> down) << shift;
}

int PixelToChannel(uint32_t v, uint32_t mask, uint8_t shift, uint8_t down) {
    if (shift >= 32 || down >= 32) return 0;
    return static_cast<int>((((v & mask) >> shift) << down) & 255);
}

// Smallest integer at or above a / b, for b > 0.
__int128 CeilDiv(__int128 a, __int128 b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// Steps of a line along its longer axis.  Step i is at distance i from the
// start on that axis and at round(i * minor / major) on the other, halves
// away from the start: numerator 2 i minor + major over 2 major.
struct LineSteps {
    int64_t first = 0, last = -1;  // visible steps, inclusive
};

// The steps i in [0, major) whose position on one axis, start + sign * offset(i),
// lies in [lo, hi) where offset(i) = i (when `isMajor`) or the rounded minor
// offset.  Offsets grow with i, so the answer is one range.
LineSteps StepsInside(int64_t start, int sign, int64_t lo, int64_t hi, bool isMajor, int64_t major, int64_t minor) {
    LineSteps s;
    // The offsets allowed: [qa, qb].
    __int128 qa, qb;
    if (sign >= 0) {
        qa = __int128(lo) - start;
        qb = __int128(hi) - 1 - start;
    } else {
        qa = __int128(start) - (hi - 1);
        qb = __int128(start) - lo;
    }
    if (qb < 0 || qa > qb) return s;
    __int128 first = 0, last = major - 1;
    if (isMajor) {
        first = std::max<__int128>(first, qa);
        last = std::min<__int128>(last, qb);
    } else if (minor == 0) {
        if (qa > 0) return s;  // the offset is always 0
    } else {
        // offset(i) >= qa  <=>  2 i minor + major >= 2 qa major
        if (qa > 0) first = std::max<__int128>(first, CeilDiv(2 * qa * major - major, 2 * __int128(minor)));
        // offset(i) <= qb  <=>  2 i minor + major < (2 qb + 2) major
        last = std::min<__int128>(last, CeilDiv((2 * qb + 2) * major - major, 2 * __int128(minor)) - 1);
    }
    if (first > last) return s;
    s.first = static_cast<int64_t>(first);
    s.last = static_cast<int64_t>(last);
    return s;
}

}  // namespace

Brush GetStockBrush(StockBrush which) {
    Brush b;
    if (which == StockBrush::Hollow)
        b.hollow = true;
    else
        b.color = Rgb(255, 255, 255);
    return b;
}

uint32_t ColorRefToPixel(ColorRef c, const PixelFormat& f, const PaletteEntry* palette) {
    if (f.indexed) return static_cast<uint32_t>(NearestIndexIn(palette, RgbRed(c), RgbGreen(c), RgbBlue(c)));
    return ChannelToPixel(RgbRed(c), f.red_down, f.red_shift) | ChannelToPixel(RgbGreen(c), f.green_down, f.green_shift) |
           ChannelToPixel(RgbBlue(c), f.blue_down, f.blue_shift);
}

ColorRef PixelToColorRef(uint32_t v, const PixelFormat& f, const PaletteEntry* palette) {
    if (f.indexed) {
        const PaletteEntry& e = palette[v & 255];
        return Rgb(e.red, e.green, e.blue);
    }
    return Rgb(PixelToChannel(v, f.red_mask, f.red_shift, f.red_down),
               PixelToChannel(v, f.green_mask, f.green_shift, f.green_down),
               PixelToChannel(v, f.blue_mask, f.blue_shift, f.blue_down));
}

Canvas::Canvas(uint8_t* bits, int width, int height, int pitch, int bitsPerPixel, const PixelFormat& format) {
    Attach(bits, width, height, pitch, bitsPerPixel, format);
}

int Canvas::Attach(uint8_t* bits, int width, int height, int pitch, int bitsPerPixel, const PixelFormat& format) {
    Detach();
    if (!bits || width <= 0 || height <= 0) return 0;
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return 0;
    const int bytes = bitsPerPixel / 8;
    if (pitch < 0 || int64_t(pitch) < int64_t(width) * bytes) return 0;
    bits_ = bits;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    bitsPerPixel_ = bitsPerPixel;
    bytes_ = bytes;
    format_ = format;
    clip_ = {0, 0, width, height};
    if (bytes == 4 && pitch <= kMaxTablePitch) {
        if (shortLines_.empty() || shortLinesPitch_ != pitch) {
            BuildShortLines(shortLines_, pitch);
            shortLinesPitch_ = pitch;
        }
        shortLinesReady_ = true;
    }
    // Pixel values depend on the format: convert the selected objects again.
    penPixel_ = Native(pen_.color);
    brushPixel_ = Native(brush_.color);
    textPixel_ = Native(textColor_);
    return 1;
}

void Canvas::Detach() {
    bits_ = nullptr;
    shortLinesReady_ = false;
    width_ = height_ = pitch_ = bitsPerPixel_ = bytes_ = 0;
    clip_ = {};
}

void Canvas::SetPalette(const PaletteEntry* entries) {
    palette_ = entries ? entries : StandardPalette;
    penPixel_ = Native(pen_.color);
    brushPixel_ = Native(brush_.color);
    textPixel_ = Native(textColor_);
}

Pen Canvas::SelectPen(const Pen& pen) {
    const Pen old = pen_;
    pen_ = pen;
    penPixel_ = Native(pen.color);
    return old;
}

Brush Canvas::SelectBrush(const Brush& brush) {
    const Brush old = brush_;
    brush_ = brush;
    brushPixel_ = Native(brush.color);
    return old;
}

ColorRef Canvas::SetTextColor(ColorRef color) {
    const ColorRef old = textColor_;
    textColor_ = color;
    textPixel_ = Native(color);
    return old;
}

int Canvas::SetROP2(int op) {
    if (op != R2_COPYPEN) return 0;
    const int old = rop2_;
    rop2_ = op;
    return old;
}

void Canvas::SetClipBox(const PixelRect& box) {
    clip_.left = std::clamp(box.left, 0, width_);
    clip_.right = std::clamp(box.right, clip_.left, width_);
    clip_.top = std::clamp(box.top, 0, height_);
    clip_.bottom = std::clamp(box.bottom, clip_.top, height_);
}

void Canvas::Put(int x, int y, uint32_t value) {
    Store(bits_ + int64_t(y) * pitch_ + int64_t(x) * bytes_, bytes_, value);
}

bool Canvas::CopyPixels(const uint8_t* bits, int pitch, int width, int height, int bitsPerPixel,
                        const PixelFormat& format) {
    if (!bits_ || !bits || pitch <= 0 || bitsPerPixel != bitsPerPixel_ || bytes_ < 2 || format_.indexed ||
        !(format == format_))
        return false;
    // A pixel's colour and back again keeps exactly its channel bits when
    // each mask is the bits its down and shift give.
    auto exact = [](uint32_t mask, uint8_t down, uint8_t shift) {
        return down < 8 && shift < 32 && mask == ((0xFFu >> down) << shift);
    };
    if (!exact(format.red_mask, format.red_down, format.red_shift) ||
        !exact(format.green_mask, format.green_down, format.green_shift) ||
        !exact(format.blue_mask, format.blue_down, format.blue_shift))
        return false;
    const uint32_t keep = format.red_mask | format.green_mask | format.blue_mask;
    const int x0 = std::max(clip_.left, 0), x1 = std::min({clip_.right, width, width_});
    const int y0 = std::max(clip_.top, 0), y1 = std::min({clip_.bottom, height, height_});
    if (x0 >= x1) return true;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* from = bits + int64_t(y) * pitch + int64_t(x0) * bytes_;
        uint8_t* to = bits_ + int64_t(y) * pitch_ + int64_t(x0) * bytes_;
        switch (bytes_) {
            case 4: CopyRow<4>(from, to, x1 - x0, keep); break;
            case 3: CopyRow<3>(from, to, x1 - x0, keep); break;
            default: CopyRow<2>(from, to, x1 - x0, keep); break;
        }
    }
    return true;
}

uint32_t Canvas::RawPixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Load(bits_ + int64_t(y) * pitch_ + int64_t(x) * bytes_, bytes_);
}

ColorRef Canvas::GetPixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return PixelToColorRef(RawPixel(x, y), format_, palette_);
}

void Canvas::SetPixel(int x, int y, ColorRef color) {
    if (!bits_ || x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    Put(x, y, Native(color));
}

void Canvas::Span(int y, int x0, int x1, uint32_t value) {
    if (y < clip_.top || y >= clip_.bottom) return;
    x0 = std::max(x0, clip_.left);
    x1 = std::min(x1, clip_.right);
    if (x0 >= x1) return;
    uint8_t* p = bits_ + int64_t(y) * pitch_ + int64_t(x0) * bytes_;
    if (bytes_ == 1) {
        std::memset(p, static_cast<int>(value & 255), static_cast<size_t>(x1 - x0));
        return;
    }
    switch (bytes_) {
        case 4:
            for (int x = x0; x < x1; ++x, p += 4) StorePixel<4>(p, value);
            break;
        case 3:
            for (int x = x0; x < x1; ++x, p += 3) StorePixel<3>(p, value);
            break;
        default:
            for (int x = x0; x < x1; ++x, p += 2) StorePixel<2>(p, value);
            break;
    }
}

void Canvas::FillRect(const PixelRect& rect, ColorRef color) {
    if (!bits_) return;
    const uint32_t value = Native(color);
    const int top = std::max(rect.top, clip_.top), bottom = std::min(rect.bottom, clip_.bottom);
    const int left = std::max(rect.left, clip_.left), right = std::min(rect.right, clip_.right);
    if (left >= right) return;
    // Small squares (the vertex marks) come by the thousand: the rows are
    // written straight, without a clipped span each.
    if (bytes_ == 4 && right - left <= 4) {
        uint8_t* row = bits_ + int64_t(top) * pitch_ + int64_t(left) * 4;
        for (int y = top; y < bottom; ++y, row += pitch_)
            for (int x = 0; x < right - left; ++x) StorePixel<4>(row + 4 * x, value);
        return;
    }
    for (int y = top; y < bottom; ++y) Span(y, left, right, value);
}

void Canvas::Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t value) {
    if (!bits_ || clip_.IsEmpty()) return;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;

    LineSteps steps{0, major - 1};
    const bool inside = x0 >= clip_.left && x0 < clip_.right && y0 >= clip_.top && y0 < clip_.bottom &&
                        x1 >= clip_.left && x1 < clip_.right && y1 >= clip_.top && y1 < clip_.bottom;
    if (inside) {
        // The whole line lies in the clip box: the same steps as below from
        // the first one (minor offset 0, remainder `major`), walked by address.
        const int64_t majorStep = xMajor ? sx * int64_t(bytes_) : sy * int64_t(pitch_);
        const int64_t minorStep = xMajor ? sy * int64_t(pitch_) : sx * int64_t(bytes_);
        uint8_t* p = bits_ + y0 * pitch_ + x0 * bytes_;
        switch (bytes_) {
            case 4: WalkAny<4>(p, major, minor, majorStep, minorStep, value); break;
            case 3: WalkAny<3>(p, major, minor, majorStep, minorStep, value); break;
            case 2: WalkAny<2>(p, major, minor, majorStep, minorStep, value); break;
            default: WalkAny<1>(p, major, minor, majorStep, minorStep, value); break;
        }
        return;
    }
    // Only the steps that land in the clip box are walked, so a line to a
    // point far off the buffer costs no more than its visible part.
    const LineSteps sxr = StepsInside(x0, sx, clip_.left, clip_.right, xMajor, major, minor);
    const LineSteps syr = StepsInside(y0, sy, clip_.top, clip_.bottom, !xMajor, major, minor);
    steps.first = std::max(sxr.first, syr.first);
    steps.last = std::min(sxr.last, syr.last);
    if (steps.first > steps.last) return;

    // Incremental form of the rounded minor offset at the first visible step,
    // and from there the visible steps by address, all inside the clip box.
    const __int128 num = 2 * __int128(steps.first) * minor + major;
    const int64_t q = static_cast<int64_t>(num / (2 * __int128(major)));
    const int64_t r = static_cast<int64_t>(num % (2 * __int128(major)));
    const int64_t a = (xMajor ? x0 : y0) + (xMajor ? sx : sy) * steps.first;
    const int64_t b = (xMajor ? y0 : x0) + (xMajor ? sy : sx) * q;
    const int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    const int64_t majorStep = xMajor ? sx * int64_t(bytes_) : sy * int64_t(pitch_);
    const int64_t minorStep = xMajor ? sy * int64_t(pitch_) : sx * int64_t(bytes_);
    uint8_t* p = bits_ + y * pitch_ + x * bytes_;
    const int64_t count = steps.last - steps.first + 1;
    switch (bytes_) {
        case 4: WalkFrom<4>(p, count, r, major, minor, majorStep, minorStep, value); break;
        case 3: WalkFrom<3>(p, count, r, major, minor, majorStep, minorStep, value); break;
        case 2: WalkFrom<2>(p, count, r, major, minor, majorStep, minorStep, value); break;
        default: WalkFrom<1>(p, count, r, major, minor, majorStep, minorStep, value); break;
    }
}

PixelPoint Canvas::MoveTo(int x, int y) {
    const PixelPoint old = position_;
    position_ = {x, y};
    return old;
}

void Canvas::LineTo(int x, int y) {
    const PixelPoint a = position_;
    if (bytes_ == 4 && a.x >= clip_.left && a.x < clip_.right && a.y >= clip_.top && a.y < clip_.bottom &&
        x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom)
        InsideLine32(bits_, pitch_, ShortLines(), a.x, a.y, x, y, penPixel_);
    else
        Line(a.x, a.y, x, y, penPixel_);
    position_ = {x, y};
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    if (!bits_) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    if (!brush_.hollow)
        for (int64_t y = int64_t(top) + 1; y < int64_t(bottom) - 1; ++y)
            if (y >= clip_.top && y < clip_.bottom) Span(static_cast<int>(y), left + 1, right - 1, brushPixel_);
    Span(top, left, right, penPixel_);
    Span(bottom - 1, left, right, penPixel_);
    for (int y = std::max(top, clip_.top); y < std::min(bottom, clip_.bottom); ++y) {
        Span(y, left, left + 1, penPixel_);
        Span(y, right - 1, right, penPixel_);
    }
}

void Canvas::Polygon(const PixelPoint* points, int count) {
    if (!bits_ || !points || count < 2) return;
    if (!brush_.hollow && !clip_.IsEmpty()) {
        int64_t minY = points[0].y, maxY = points[0].y;
        for (int i = 1; i < count; ++i) {
            minY = std::min<int64_t>(minY, points[i].y);
            maxY = std::max<int64_t>(maxY, points[i].y);
        }
        const bool wide = NeedsWideArithmetic(points, count);
        static thread_local std::vector<EdgeCrossing> row;
        for (int64_t y = std::max<int64_t>(minY, clip_.top); y < std::min<int64_t>(maxY, clip_.bottom); ++y) {
            RowCrossings(points, count, y, wide, row);
            for (size_t k = 0; k + 1 < row.size(); k += 2) {
                const int64_t x0 = std::max<int64_t>(row[k].x, clip_.left);
                const int64_t x1 = std::min<int64_t>(row[k + 1].x, clip_.right);
                if (x0 < x1) Span(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1), brushPixel_);
            }
        }
    }
    // With every corner inside the clip box, so is every edge.
    bool inside = bytes_ == 4;
    for (int i = 0; i < count && inside; ++i)
        inside = points[i].x >= clip_.left && points[i].x < clip_.right && points[i].y >= clip_.top &&
                 points[i].y < clip_.bottom;
    for (int i = 0; i < count; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[i + 1 == count ? 0 : i + 1];
        if (inside)
            InsideLine32(bits_, pitch_, ShortLines(), a.x, a.y, b.x, b.y, penPixel_);
        else
            Line(a.x, a.y, b.x, b.y, penPixel_);
    }
}

void Canvas::Polyline(const PixelPoint* points, int count) {
    if (!bits_ || !points) return;
    for (int i = 0; i + 1 < count; ++i) Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, penPixel_);
}

void Canvas::TextOut(int x, int y, const char* text) {
    if (!bits_ || !text) return;
    int64_t cell = x;
    for (const char* c = text; *c; ++c, cell += kFontCellWidth) {
        if (cell >= clip_.right) break;
        if (cell + kFontCellWidth <= clip_.left) continue;
        for (int row = 0; row < kFontGlyphRows; ++row) {
            const int64_t py = int64_t(y) + kFontTopMargin + row;
            if (py < clip_.top || py >= clip_.bottom) continue;
            const uint8_t bits = GlyphRow(*c, row);
            for (int col = 0; col < kFontGlyphWidth; ++col) {
                const int64_t px = cell + col;
                if ((bits & (0x10 >> col)) && px >= clip_.left && px < clip_.right)
                    Put(static_cast<int>(px), static_cast<int>(py), textPixel_);
            }
        }
    }
}
