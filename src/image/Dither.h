#pragma once
#include <cstdint>

// How a true-colour image is brought down to the standard palette, which
// every texture is indexed against.  Every way looks each (dithered) colour
// up by the palette's 15-bit inverse table, the rule 24-bit PCX textures
// have always been indexed by; None is exactly that rule.
enum class TextureDither : int {
    None = 0,            // each pixel on its own
    Ordered = 1,         // an 8 x 8 Bayer threshold added before the lookup
    FloydSteinberg = 2,  // each pixel's error carried on to its neighbours
};

// Indices for width x height pixels given as (red, green, blue) bytes, rows
// from the top.  `out` has room for width x height indices.
void IndexRgb(const uint8_t* rgb, int32_t width, int32_t height, TextureDither dither, uint8_t* out);
// The same for colours 0x??RRGGBB (the top byte is ignored).
void IndexColours(const uint32_t* colours, int32_t width, int32_t height, TextureDither dither, uint8_t* out);
