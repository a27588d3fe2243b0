// The one translation unit that holds the PNG, BMP and TGA decoders, and
// that sends JPEG data to libjpeg-turbo (stb's JPEG decoder writes past a
// table on a damaged Huffman header).  Only those three formats are built
// in, nothing reads through stdio (every byte comes from a buffer the caller
// has read and bounded).  The size limit
// is ours (DecodeTextureImage checks the header's size first); the decoder's
// own limit stays far above it, so that an oversized header is still read
// and refused as too large rather than as damaged.

#include "image/StbImage.h"

#include <cstdlib>

#include "image/JpegDecode.h"
#include "image/PngChunks.h"
#include "image/PngDecode.h"

// The decoders are inlined into the two functions below, so the optimiser's
// guesses about the library's own locals (which it initialises on every
// path it takes) land in this file; they are not ours to act on.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Every block the decoders take starts zeroed: the parts of a picture a
// damaged or cut-short file never fills (stb reads a TGA row whole or not at
// all) are then black on every run, never what the heap held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(block, size) std::realloc(block, size)
#define STBI_FREE(block) std::free(block)

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#include <climits>

bool StbImageInfo(const uint8_t* data, size_t size, int& width, int& height) {
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    if (LooksLikeJpeg(data, size)) return JpegInfo(data, size, width, height);
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) return false;
    // A BMP stored top-down gives its height negative; the decoder turns it
    // round and reads it as any other.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M' && height < 0) {
        if (height == INT_MIN) return false;
        height = -height;
    }
    return true;
}

std::unique_ptr<uint8_t, void (*)(uint8_t*)> StbDecodeRgb(const uint8_t* data, size_t size, int& width,
                                                          int& height) {
    auto release = [](uint8_t* p) { stbi_image_free(p); };
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return {nullptr, release};
    if (LooksLikeJpeg(data, size)) return JpegDecodeRgb(data, size, width, height);
    // A chunk that does not fit is damage whichever decoder reads it.
    if (LooksLikePng(data, size) && !PngChunksFit(data, size)) return {nullptr, release};
    // PNG goes to libpng first, which is faster; what it cannot read whole
    // is left to stb, so that every file stb took is still taken.
    if (uint8_t* png = PngDecodeRgb(data, size, kMaxImageSide, width, height)) return {png, release};
    int channels = 0;
    uint8_t* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 3);
    return {pixels, release};
}
