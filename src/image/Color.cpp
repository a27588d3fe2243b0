#include "image/Color.h"

#include <array>
#include <cstring>

namespace {

// The palette index nearest to (r, g, b) in `palette`: the first exact match,
// else the first entry of least squared distance.
int NearestIn(const PaletteEntry* palette, int r, int g, int b) {
    int best = 0;
    double bestDistance = 1e8;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette[i];
        const double db = e.blue - b, dg = e.green - g, dr = e.red - r;
        const double distance = db * db + dg * dg + dr * dr;
        if (distance < bestDistance) {
            best = i;
            if (distance < 1) return i;
            bestDistance = distance;
        }
    }
    return best;
}

// Entry i of an inverse table stands for the 15-bit colour i (5 bits each of
// red, green and blue), looked up at the low corner of its cell.
void BuildInverse(const PaletteEntry* palette, uint8_t* inverse) {
    for (int i = 0; i < kInverseSize; ++i)
        inverse[i] = static_cast<uint8_t>(NearestIn(palette, ((i >> 10) & 31) << 3, ((i >> 5) & 31) << 3, (i & 31) << 3));
}

// The standard palette's inverse table costs 8 million distance evaluations,
// so it is built once per process and reused by every installation.
const uint8_t* StandardInverse() {
    static const std::array<uint8_t, kInverseSize> table = [] {
        std::array<uint8_t, kInverseSize> t{};
        BuildInverse(StandardPalette, t.data());
        return t;
    }();
    return table.data();
}

void BuildShadeTable(PaletteState& s) {
    for (int level = 0; level < kShadeLevels; ++level)
        for (int i = 0; i < 256; ++i) s.shade_table[level][i] = Color::FromIndex(i).ShadedPixel(level);
}

}  // namespace

PaletteState& Palette() {
    // The state starts with the standard palette and its inverse table in
    // place, so textures are indexed correctly even in a run that never
    // installs a palette (the headless subcommands, the tests).  The shade
    // table is built by the first installation, in the real screen format.
    static PaletteState* state = [] {
        auto* s = new PaletteState();
        s->screen_format.indexed = 256;
        std::memcpy(s->palette, StandardPalette, sizeof s->palette);
        std::memcpy(s->inverse, StandardInverse(), kInverseSize);
        return s;
    }();
    return *state;
}

Color Color::FromIndex(int i) {
    const PaletteEntry& e = Palette().palette[i & 255];
    return Color(0xFF000000u | uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | uint32_t(e.blue));
}

uint8_t Color::InverseIndex() const {
    return Palette().inverse[((value >> 19) & 31) << 10 | ((value >> 11) & 31) << 5 | ((value >> 3) & 31)];
}

uint32_t Color::ToPixel() const {
    const PixelFormat& f = Palette().screen_format;
    if (f.indexed) return InverseIndex();
    // A down of 8 or more drops the channel (shifting a 32-bit value by its
    // width or more would be undefined).
    auto part = [](uint32_t byte, uint8_t down, uint8_t shift) -> uint32_t {
        return down >= 8 || shift >= 32 ? 0u : (byte >> down) << shift;
    };
    return part(Red(), f.red_down, f.red_shift) | part(Green(), f.green_down, f.green_shift) |
           part(Blue(), f.blue_down, f.blue_shift) | part(Alpha(), f.alpha_down, f.alpha_shift);
}

Color Color::FromPixel(uint32_t v) {
    const PixelFormat& f = Palette().screen_format;
    if (f.indexed) return FromIndex(static_cast<int>(v & 255));
    auto part = [v](uint32_t mask, uint8_t shift, uint8_t down) -> uint32_t {
        if (shift >= 32 || down >= 32) return 0;
        return (((v & mask) >> shift) << down) & 255;
    };
    return Color(part(f.alpha_mask, f.alpha_shift, f.alpha_down) << 24 | part(f.red_mask, f.red_shift, f.red_down) << 16 |
                 part(f.green_mask, f.green_shift, f.green_down) << 8 | part(f.blue_mask, f.blue_shift, f.blue_down));
}

Color Color::Shade(int level) const {
    auto shade = [level](uint8_t byte) -> uint32_t {
        const double ch = byte / 255.0;
        double out;
        if (level < 64)
            out = ch * (level / 64.0);
        else if (level == 64)
            out = ch;
        else
            out = ch - ((level - 64) / 64.0) * (ch - 1.0);
        return static_cast<uint32_t>(out * 255.0);
    };
    return Color((value & 0xFF000000u) | shade(Red()) << 16 | shade(Green()) << 8 | shade(Blue()));
}

int NearestIndex(int r, int g, int b) { return NearestIn(Palette().palette, r, g, b); }

void Color::SetPalette(const PaletteEntry* entries, int n, const uint8_t* inverse_or_none) {
    PaletteState& s = Palette();
    if (n < 0 || !entries) n = 0;
    if (n > 256) n = 256;
    std::memcpy(s.palette, entries, sizeof(PaletteEntry) * static_cast<size_t>(n));
    if (inverse_or_none) {
        std::memcpy(s.inverse, inverse_or_none, kInverseSize);
    } else {
        BuildInverse(s.palette, s.inverse);
    }
    BuildShadeTable(s);
    if (s.video) s.video->SetPalette(s.palette, 256);
}

void Color::SetScreenFormat(const PixelFormat& format) { Palette().screen_format = format; }

void Color::AttachVideo(PaletteReceiver* video) { Palette().video = video; }

void InstallStandardPalette() { Color::SetPalette(StandardPalette, 256, StandardInverse()); }
