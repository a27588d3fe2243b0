#pragma once
#include <cstddef>
#include <cstdint>

#include "image/Bitmap.h"
#include "image/Dither.h"

// Texture images of every kind the editor reads, as indices of the installed
// palette: PCX (8-bit indices taken as they stand, 24-bit indexed), and
// PNG, JPEG, BMP and TGA (always true colour, so always indexed).  True
// colour goes through the chosen dither.
//
// These take untrusted bytes: a damaged, cut-short or oversized image is
// refused with a code, never read outside its bytes, and a size over
// kMaxImageSide on either side is refused from the header before any pixel
// memory is taken.
namespace ImageFile {
// Result codes of the loaders (the PCX reader's codes, and one more).
constexpr int kOk = 0;
constexpr int kNoMemory = 1;
constexpr int kTooLarge = 2;   // over the size limit of its format
constexpr int kFileError = 3;  // no such regular file, or it cannot be read
constexpr int kDamaged = 4;    // the decoder refused the bytes
}  // namespace ImageFile

// Reads the image file at `path` into `image`.  A name ending in .png,
// .jpg, .jpeg, .bmp or .tga (any case), or a file that starts with the PNG,
// JPEG or BMP signature, goes to the true-colour decoders; anything else is
// read as PCX, as every texture always was.  On failure `image` is left as
// it was.
int LoadTextureImage(const char* path, TextureDither dither, Bitmap& image);

// True for a name that ends in .png, .jpg, .jpeg, .bmp or .tga (any case):
// such a file is never read, or written, as PCX.
bool IsTrueColourName(const char* name);

// Decodes PNG, JPEG, BMP or TGA bytes held in memory into `image` (left as
// it was on failure).
int DecodeTextureImage(const uint8_t* data, size_t size, TextureDither dither, Bitmap& image);
