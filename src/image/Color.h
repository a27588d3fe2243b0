#pragma once
#include <cstdint>

// A colour 0xAARRGGBB: blue in bits 0-7, green 8-15, red 16-23, alpha 24-31.
// Model, surface and poly colours use it with alpha 0.

// How the screen lays out a pixel: each 8-bit channel is shifted right by
// its `down` and then left by its `shift`.
struct PixelFormat {
    int32_t indexed = 0;  // non-zero: screen pixels are palette indices (256)
    uint8_t red_down = 0, red_shift = 0;
    uint8_t green_down = 0, green_shift = 0;
    uint8_t blue_down = 0, blue_shift = 0;
    uint8_t alpha_down = 0, alpha_shift = 0;
    uint32_t red_mask = 0, green_mask = 0, blue_mask = 0, alpha_mask = 0;

    bool operator==(const PixelFormat&) const = default;
};

// A palette entry in the window system's layout.
struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

// Whatever shows the palette on screen (the display surface).  Declared here
// so the palette state can tell it about changes without knowing what it is.
class PaletteReceiver {
public:
    virtual ~PaletteReceiver() = default;
    // Installs up to 256 entries; answers 1 on success.
    virtual int SetPalette(const PaletteEntry* entries, int count) = 0;
};

constexpr int kShadeLevels = 128;
constexpr int kInverseSize = 32768;

// The one process-wide palette state (see InstallStandardPalette for how it
// starts).
struct PaletteState {
    PaletteEntry palette[256];
    uint8_t inverse[kInverseSize];
    PixelFormat screen_format;  // starts indexed (indexed = 256)
    uint32_t shade_table[kShadeLevels][256];
    PaletteReceiver* video = nullptr;
};

PaletteState& Palette();

class Color {
public:
    uint32_t value = 0;

    constexpr Color() = default;
    constexpr explicit Color(uint32_t v) : value(v) {}

    uint8_t Red() const { return static_cast<uint8_t>(value >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(value >> 8); }
    uint8_t Blue() const { return static_cast<uint8_t>(value); }
    uint8_t Alpha() const { return static_cast<uint8_t>(value >> 24); }

    // Palette entry i (0-255) with alpha 255.
    static Color FromIndex(int i);
    // This colour as a screen pixel in the current screen format.
    uint32_t ToPixel() const;
    // The inverse of ToPixel as far as the format's bits allow.
    static Color FromPixel(uint32_t v);
    // Darker below level 64, itself at 64, towards white above; 0-127.
    Color Shade(int level) const;
    uint32_t ShadedPixel(int level) const { return Shade(level).ToPixel(); }
    // The palette index of this colour by the 15-bit inverse table.
    uint8_t InverseIndex() const;

    // Installs n palette entries and the inverse table (built by search when
    // none is given), rebuilds the shade table and tells the attached video.
    static void SetPalette(const PaletteEntry* entries, int n, const uint8_t* inverse_or_none);
    static void SetScreenFormat(const PixelFormat& format);
    static void AttachVideo(PaletteReceiver* video);

    bool operator==(const Color&) const = default;
};

// The palette index nearest to (r, g, b); ties keep the lower index.
int NearestIndex(int r, int g, int b);

// The built-in 256-colour palette that every texture is indexed against.
extern const PaletteEntry StandardPalette[256];
// Installs the standard palette with its inverse table (computed once per
// process by NearestIndex) and rebuilds the shade table in the current screen
// format.  The palette state already starts with the standard palette and
// inverse table; the shade table is built only here or by SetPalette.
void InstallStandardPalette();
