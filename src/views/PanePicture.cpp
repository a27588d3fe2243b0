#include "views/PanePicture.h"

#include <algorithm>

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

void PaintPane(ModelView& view, PanePicture& picture) {
    picture.Fill(view.BackgroundBrush());
    view.OnDraw(picture.GetCanvas());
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
