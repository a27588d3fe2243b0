#pragma once
#include <cstddef>
#include <cstdint>

// A PNG decoded by libpng, which inflates it in about half the time of the
// decoder built in with the other formats, to width x height x (red, green,
// blue) bytes in memory from malloc, with the built-in decoder's rules for
// bringing every kind of PNG to those: palette and grey expanded (low bit
// depths scaled to 0..255), 16-bit channels cut to their high byte, alpha
// and transparency dropped, interlaced images put together, checksums not
// looked at.  nullptr when libpng cannot read it whole (the caller then asks
// the built-in decoder, so that nothing it reads is lost) or when a side is
// over `maxSide`.  Untrusted bytes: nothing is read outside them.
uint8_t* PngDecodeRgb(const uint8_t* data, size_t size, int maxSide, int& width, int& height);
