#include "image/Color.h"

#include <cstring>

namespace {

// One channel byte at a shade level (see Color::Shade).
uint32_t ShadeChannel(uint8_t byte, int level) {
    const double ch = byte / 255.0;
    double out;
    if (level < 64)
        out = ch * (level / 64.0);
    else if (level == 64)
        out = ch;
    else
        out = ch - ((level - 64) / 64.0) * (ch - 1.0);
    return static_cast<uint32_t>(out * 255.0);
}

void BuildShadeTable(PaletteState& s) {
    // Each level shades every channel byte once, and the palette's colours
    // are put together from those, as Color::Shade would shade each.
    uint32_t shaded[256];
    for (int level = 0; level < kShadeLevels; ++level) {
        for (int byte = 0; byte < 256; ++byte) shaded[byte] = ShadeChannel(static_cast<uint8_t>(byte), level);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = s.palette[i];
            s.shade_table[level][i] = s.ToPixel(Color(0xFF000000u | shaded[e.red] << 16 | shaded[e.green] << 8 | shaded[e.blue]));
        }
    }
}

}  // namespace

PaletteState::PaletteState() {
    // The standard palette and its inverse table are in place from the
    // start, so textures are indexed correctly even in a run that never
    // installs a palette (the headless subcommands, the tests).  The shade
    // table is built by the first installation, in the real screen format.
    screen_format.indexed = 256;
    std::memcpy(palette, StandardPalette, sizeof palette);
    std::memcpy(inverse, StandardInverse(), kInverseSize);
}

Color PaletteState::FromIndex(int i) const {
    const PaletteEntry& e = palette[i & 255];
    return Color(0xFF000000u | uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | uint32_t(e.blue));
}

uint32_t PaletteState::ToPixel(Color c) const {
    const PixelFormat& f = screen_format;
    if (f.indexed) return InverseIndex(c);
    // A down of 8 or more drops the channel (shifting a 32-bit value by its
    // width or more would be undefined).
    auto part = [](uint32_t byte, uint8_t down, uint8_t shift) -> uint32_t {
        return down >= 8 || shift >= 32 ? 0u : (byte >> down) << shift;
    };
    return part(c.Red(), f.red_down, f.red_shift) | part(c.Green(), f.green_down, f.green_shift) |
           part(c.Blue(), f.blue_down, f.blue_shift) | part(c.Alpha(), f.alpha_down, f.alpha_shift);
}

Color PaletteState::FromPixel(uint32_t v) const {
    const PixelFormat& f = screen_format;
    if (f.indexed) return FromIndex(static_cast<int>(v & 255));
    auto part = [v](uint32_t mask, uint8_t shift, uint8_t down) -> uint32_t {
        if (shift >= 32 || down >= 32) return 0;
        return (((v & mask) >> shift) << down) & 255;
    };
    return Color(part(f.alpha_mask, f.alpha_shift, f.alpha_down) << 24 | part(f.red_mask, f.red_shift, f.red_down) << 16 |
                 part(f.green_mask, f.green_shift, f.green_down) << 8 | part(f.blue_mask, f.blue_shift, f.blue_down));
}

Color Color::Shade(int level) const {
    return Color((value & 0xFF000000u) | ShadeChannel(Red(), level) << 16 | ShadeChannel(Green(), level) << 8 |
                 ShadeChannel(Blue(), level));
}

void PaletteState::SetPalette(const PaletteEntry* entries, int n, const uint8_t* inverse_or_none) {
    if (n < 0 || !entries) n = 0;
    if (n > 256) n = 256;
    // memmove: the entries may be this state's own.
    std::memmove(palette, entries, sizeof(PaletteEntry) * static_cast<size_t>(n));
    if (inverse_or_none) {
        std::memmove(inverse, inverse_or_none, kInverseSize);
    } else {
        BuildInverseTable(palette, inverse);
    }
    BuildShadeTable(*this);
    if (video) video->SetPalette(palette, 256);
}

void PaletteState::InstallStandard() { SetPalette(StandardPalette, 256, StandardInverse()); }

void PaletteState::Reinstall() { SetPalette(palette, 256, inverse); }
