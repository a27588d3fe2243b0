#include <png.h>

#include <cstdio>
#include <vector>

#include "views/PanePicture.h"

namespace {

// Writes rows of 8-bit RGB through libpng; answers 1 when every byte went out.
int WriteRows(FILE* file, const PanePicture& picture) {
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
    png_init_io(png, file);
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
    // Written beside the target and moved over it only when complete.
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return 0;
    int ok = WriteRows(file, picture);
    if (std::fflush(file) != 0 || std::ferror(file)) ok = 0;
    if (std::fclose(file) != 0) ok = 0;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
