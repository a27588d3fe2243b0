#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/ReplaceFile.h"
#include "views/PanePicture.h"

namespace {

// libpng hands the encoded bytes here; they are gathered in memory.
void Gather(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// Encodes the picture as rows of 8-bit RGB through libpng; answers 1 when
// every row was encoded.
int WriteRows(std::vector<uint8_t>& bytes, const PanePicture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    std::vector<png_byte> row(static_cast<size_t>(picture.Width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &bytes, Gather, NoFlush);
    // Rendered pictures are mostly flat runs and smooth gradients: the SUB
    // filter with the fastest deflate level encodes them in a third of the
    // time of the default (level 6, a filter chosen per row) and comes out
    // no larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* pixels = picture.Pixels();
    for (int y = 0; y < picture.Height(); ++y) {
        const uint32_t* src = pixels + static_cast<size_t>(y) * picture.Width();
        for (int x = 0; x < picture.Width(); ++x) {
            row[3 * x + 0] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

}  // namespace

int WritePng(const PanePicture& picture, const std::string& path) {
    if (path.empty() || picture.Width() <= 0 || picture.Height() <= 0) return 0;
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(picture.Width()) * picture.Height() + 4096);
    if (!WriteRows(bytes, picture)) return 0;
    // A picture is made again at will: no backup of the one it replaces.
    return ReplaceFileContents(path, bytes.data(), bytes.size(), {.keepBackup = false}) == ReplaceResult::Ok ? 1 : 0;
}
