#include "views/PanePicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>


void PanePicture::FreeDeleter::operator()(uint32_t* p) const { std::free(p); }

PixelFormat PanePicture::Format() {
    PixelFormat f;
    f.indexed = 0;
    f.red_shift = 16;
    f.green_shift = 8;
    f.blue_shift = 0;
    f.red_mask = 0xFF0000;
    f.green_mask = 0x00FF00;
    f.blue_mask = 0x0000FF;
    f.alpha_down = 8;
    return f;
}

int PanePicture::Resize(int width, int height) {
    // A pane larger than any screen is refused rather than allocated.
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        width_ = height_ = 0;
        pixels_.reset();
        canvas_.Detach();
        return 0;
    }
    // The content is undefined until painted (a paint writes every pixel),
    // so the memory is not cleared first.
    pixels_.reset();
    pixels_.reset(static_cast<uint32_t*>(std::malloc(static_cast<size_t>(width) * height * sizeof(uint32_t))));
    // Out of memory is reported as any other allocation reports it.
    if (!pixels_) {
        width_ = height_ = 0;
        canvas_.Detach();
        throw std::bad_alloc();
    }
    width_ = width;
    height_ = height;
    return canvas_.Attach(reinterpret_cast<uint8_t*>(pixels_.get()), width, height, width * 4, 32, Format());
}

ColorRef PanePicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
    return Rgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

void PanePicture::Fill(ColorRef color) {
    const uint32_t v = static_cast<uint32_t>(RgbRed(color)) << 16 | static_cast<uint32_t>(RgbGreen(color)) << 8 |
                       static_cast<uint32_t>(RgbBlue(color));
    std::fill_n(pixels_.get(), static_cast<size_t>(width_) * height_, v);
}

void PanePicture::CopySurface(const SurfaceImage& image) {
    if (!image.bits || image.pitch <= 0) return;
    const int w = std::min(image.width, width_), h = std::min(image.height, height_);
    const int bytes = image.bitsPerPixel / 8;
    if (w <= 0 || h <= 0 || bytes < 1 || bytes > 4) return;
    const PixelFormat ours = Format();
    const bool same = bytes == 4 && !image.format.indexed && image.format.red_mask == ours.red_mask &&
                      image.format.green_mask == ours.green_mask && image.format.blue_mask == ours.blue_mask &&
                      image.format.red_shift == ours.red_shift && image.format.green_shift == ours.green_shift &&
                      image.format.blue_shift == ours.blue_shift && image.format.red_down == 0 &&
                      image.format.green_down == 0 && image.format.blue_down == 0;
    // Pixels of this layout never have bits above red (none of its writers
    // sets them), so the picture's own pixels need no pass.
    if (same && image.bits == reinterpret_cast<const uint8_t*>(pixels_.get()) && image.pitch == width_ * 4) return;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.bits + static_cast<size_t>(y) * image.pitch;
        uint32_t* out = pixels_.get() + static_cast<size_t>(y) * width_;
        if (same) {
            // The row as it is, with the byte above blue, green and red cleared.
            for (int x = 0; x < w; ++x) {
                uint32_t v;
                std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
                out[x] = v & 0xFFFFFF;
            }
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = row + static_cast<size_t>(x) * bytes;
            ColorRef c;
            if (bytes == 1) {
                const PaletteEntry e = image.palette && px[0] < image.paletteCount ? image.palette[px[0]] : PaletteEntry{};
                c = Rgb(e.red, e.green, e.blue);
            } else {
                uint32_t v = 0;
                for (int k = 0; k < bytes; ++k) v |= static_cast<uint32_t>(px[k]) << (8 * k);
                c = PixelToColorRef(v, image.format);
            }
            out[x] = static_cast<uint32_t>(RgbRed(c)) << 16 | static_cast<uint32_t>(RgbGreen(c)) << 8 |
                     static_cast<uint32_t>(RgbBlue(c));
        }
    }
}

void PaintPicture(PanePicture& picture, ColorRef background, bool covered,
                  const std::function<void(PanePicture&)>& draw) {
    // Where the drawing covers the whole picture, a background filled first
    // would never be seen.
    if (!covered) picture.Fill(background);
    draw(picture);
}
