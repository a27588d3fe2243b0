#pragma once
#include <cstdint>
#include <vector>

#include "image/Bitmap.h"
#include "image/Color.h"

// An indexed image as the bytes of an 8-bit paletted PNG file, for tools that
// read no PCX: every entry of `palette` goes into the file, so the picture
// shows exactly the colours the editor draws.  With `keyZero` index 0 is
// fully transparent (the editor's transparent polys leave it out).  Empty
// when the image has no indices.
std::vector<uint8_t> EncodeIndexedPng(const Bitmap& image, const PaletteEntry* palette, bool keyZero);
