#include "views/PanePicture.h"

#include <algorithm>
#include <cstring>

#include "views/ModelView.h"
#include "views/PaneLayout.h"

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
        pixels_.clear();
        canvas_.Detach();
        return 0;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    return canvas_.Attach(reinterpret_cast<uint8_t*>(pixels_.data()), width, height, width * 4, 32, Format());
}

ColorRef PanePicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
    return Rgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

void PanePicture::Fill(ColorRef color) {
    const uint32_t v = static_cast<uint32_t>(RgbRed(color)) << 16 | static_cast<uint32_t>(RgbGreen(color)) << 8 |
                       static_cast<uint32_t>(RgbBlue(color));
    std::fill(pixels_.begin(), pixels_.end(), v);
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
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.bits + static_cast<size_t>(y) * image.pitch;
        uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_;
        if (same) {
            // The row as it is, then the byte above blue, green and red cleared.
            std::memcpy(out, row, static_cast<size_t>(w) * 4);
            for (int x = 0; x < w; ++x) out[x] &= 0xFFFFFF;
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

void PaintPane(ModelView& view, PanePicture& picture) {
    picture.Fill(view.BackgroundBrush());
    view.SetPaintPicture(&picture);
    view.OnDraw(picture.GetCanvas());
    view.SetPaintPicture(nullptr);
}

int WritePanePicture(ModelView& view, const std::string& path) {
    int w = view.Host() ? view.Host()->ClientWidth() : view.ClientWidth();
    int h = view.Host() ? view.Host()->ClientHeight() : view.ClientHeight();
    if (w <= 0 || h <= 0) {
        w = kPaneInitialWidth;
        h = kPaneInitialHeight;
    }
    PanePicture picture;
    if (!picture.Resize(w, h)) return 0;
    PaintPane(view, picture);
    return WritePng(picture, path);
}
