/*
 * Turns an indexed image and its palette into a paletted PNG held in memory. EncodeIndexedPng
 * checks the input and converts the palette, then Encode drives libpng, whose output AppendBytes
 * gathers in the result vector. A refused image or a libpng error gives an empty vector.
 */
#include "image/PngEncode.h"

#include <png.h>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Passed because libpng's default flush would treat the vector pointer as a FILE*.
void NoFlush(png_structp) {}

// libpng reports errors by a long jump back here; nothing that needs a
// destructor may live between the setjmp and the calls.
bool Encode(const Bitmap& image, const png_color* colours, const png_byte* alpha, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Both pointers are set before this and not changed after it, so they are still valid after a
    // jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 256);
    // One entry covers index 0 alone; PNG takes indices without an entry, here 1 to 255, as
    // opaque.
    if (alpha) png_set_tRNS(png, info, alpha, 1, nullptr);
    // Palette images compress best unfiltered, and this is the fast level.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // Rows are packed without padding: at width 300, row 2 starts at index 600.
    for (int32_t y = 0; y < image.height; ++y)
        png_write_row(png, image.indexed.get() + static_cast<size_t>(y) * static_cast<size_t>(image.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(const Bitmap& image, const PaletteEntry* palette, bool keyZero) {
    std::vector<uint8_t> out;
    if (!image.HasIndexed() || image.width <= 0 || image.height <= 0 || !palette) return out;
    png_color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
    const png_byte transparent[1] = {0};
    // An error midway leaves the bytes already appended, hence the clear.
    if (!Encode(image, colours, keyZero ? transparent : nullptr, out)) out.clear();
    return out;
}
