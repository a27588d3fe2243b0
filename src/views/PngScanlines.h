#pragma once
#include <cstddef>
#include <cstdint>

// The bytes of one PNG scanline of 8-bit RGB: the filter byte, then three
// bytes a pixel.
inline size_t PngScanlineBytes(int width) { return 1 + 3 * static_cast<size_t>(width); }

// Bytes a buffer of scanlines needs past its last row: the fast path stores
// whole 16-byte words and lets the next store (or nothing) cover the spare
// end.
constexpr size_t kPngScanlineSlack = 16;

// Writes `rows` rows of 0x00RRGGBB pixels, `width` to a row, as PNG
// scanlines with the SUB filter (each byte less the same byte of the pixel
// to its left; a row of one pixel is marked unfiltered) into `out`, which holds rows * PngScanlineBytes(width) +
// kPngScanlineSlack bytes.  width > 0.
void SubFilterScanlines(const uint32_t* pixels, int width, int rows, uint8_t* out);

// The same without the processor's vector instructions, byte by byte: the
// reference the fast path is held to, and the path where there is none.
void SubFilterScanlinesPortable(const uint32_t* pixels, int width, int rows, uint8_t* out);
