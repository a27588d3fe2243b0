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

class Color {
public:
    uint32_t value = 0;

    constexpr Color() = default;
    constexpr explicit Color(uint32_t v) : value(v) {}

    uint8_t Red() const { return static_cast<uint8_t>(value >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(value >> 8); }
    uint8_t Blue() const { return static_cast<uint8_t>(value); }
    uint8_t Alpha() const { return static_cast<uint8_t>(value >> 24); }

    // Darker below level 64, itself at 64, towards white above; 0-127.
    Color Shade(int level) const;
    // The cell of this colour in a 15-bit inverse table.
    uint32_t InverseCell() const {
        return ((value >> 19) & 31) << 10 | ((value >> 11) & 31) << 5 | ((value >> 3) & 31);
    }

    bool operator==(const Color&) const = default;
};

// The built-in 256-colour palette that every texture is indexed against.
extern const PaletteEntry StandardPalette[256];
// Its inverse table: made by the nearest-index search when the program is
// built (tools/MakeStandardInverse.cpp), a constant at run time.
extern const uint8_t StandardInverseTable[kInverseSize];
inline const uint8_t* StandardInverse() { return StandardInverseTable; }
// The standard palette's index of a colour (how textures are indexed).
inline uint8_t StandardIndex(Color c) { return StandardInverse()[c.InverseCell()]; }
// The index in `palette` nearest to (r, g, b): the first exact match, else
// the first entry of least squared distance.
int NearestIndexIn(const PaletteEntry* palette, int r, int g, int b);
// Fills a 15-bit inverse table for `palette`: entry i stands for the colour
// with 5 bits each of red, green and blue, looked up at its cell's low corner.
void BuildInverseTable(const PaletteEntry* palette, uint8_t* inverse);

// The palette of an editor session's screen and what follows from it: the
// inverse table, the layout of screen pixels that its display surface
// reported, the shade table in that layout, and the display surface that is
// told of every installed palette.  It starts with the standard palette and
// its inverse table, an indexed screen and no shade table: the shade table is
// built only by SetPalette, InstallStandard or Reinstall.
struct PaletteState {
    PaletteState();
    PaletteState(const PaletteState&) = delete;
    PaletteState& operator=(const PaletteState&) = delete;

    PaletteEntry palette[256];
    uint8_t inverse[kInverseSize];
    PixelFormat screen_format;  // starts indexed (indexed = 256)
    uint32_t shade_table[kShadeLevels][256] = {};
    PaletteReceiver* video = nullptr;

    // Palette entry i (0-255) with alpha 255.
    Color FromIndex(int i) const;
    // A colour as a screen pixel in the current screen format.
    uint32_t ToPixel(Color c) const;
    // The inverse of ToPixel as far as the format's bits allow.
    Color FromPixel(uint32_t v) const;
    // The palette index of a colour by the 15-bit inverse table.
    uint8_t InverseIndex(Color c) const { return inverse[c.InverseCell()]; }
    // The palette index nearest to (r, g, b); ties keep the lower index.
    int NearestIndex(int r, int g, int b) const { return NearestIndexIn(palette, r, g, b); }

    // Installs n palette entries and the inverse table (built by search when
    // none is given), rebuilds the shade table and tells the attached video.
    void SetPalette(const PaletteEntry* entries, int n, const uint8_t* inverse_or_none);
    // SetPalette of the standard palette with its inverse table.
    void InstallStandard();
    // The installed palette installed again: the shade table rebuilt in the
    // current screen format, the attached video told.
    void Reinstall();
    void SetScreenFormat(const PixelFormat& format) { screen_format = format; }
    void AttachVideo(PaletteReceiver* receiver) { video = receiver; }
};
