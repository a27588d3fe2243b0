#include "image/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->size - s->at) png_error(png, "cut short");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

void Quiet(png_structp, png_const_charp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The transformations that bring any PNG to 8-bit RGB as the built-in
// decoder does it.
void AskForRgb(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Transparency is dropped: a tRNS chunk is never turned into alpha
    // (for a palette image it arrives as alpha, which is then stripped).
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
}

// Everything that setjmp may come back to lives in the caller's frame or in
// memory the caller frees, so that a jump skips no destructor.
bool Decode(png_structp png, png_infop info, Source& source, int maxSide, uint8_t*& pixels,
            png_bytep*& rows, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromSource);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_benign_errors(png, 1);
    png_set_user_limits(png, uint32_t(maxSide), uint32_t(maxSide));
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > png_uint_32(maxSide) || h > png_uint_32(maxSide)) return false;
    AskForRgb(png, info);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 3) return false;
    pixels = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 3));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!pixels || !rows) return false;
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * w * 3;
    png_read_image(png, rows);
    // The chunks after the image too, up to the end, as the other decoder
    // reads them: one it cannot read refuses the file there as well.
    png_read_end(png, nullptr);
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

uint8_t* PngDecodeRgb(const uint8_t* data, size_t size, int maxSide, int& width, int& height) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    Source source{data, size, 0};
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    int w = 0, h = 0;
    const bool ok = Decode(png, info, source, maxSide, pixels, rows, w, h);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    if (!ok) {
        std::free(pixels);
        return nullptr;
    }
    width = w;
    height = h;
    return pixels;
}
