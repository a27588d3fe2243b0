#pragma once
#include <cstdint>

#include "image/Bitmap.h"

// The picture behind the Texture Mapping dialog's preview: 256 x 256 palette
// indices, of which the top-left 128 x 128 are shown.  Large images are
// sampled at a whole-pixel step so that the whole of a 256- or 512-pixel
// texture fits; small ones are copied one to one into the corner.
class TexturePreview {
public:
    static constexpr int kSize = 256;
    static constexpr int kShown = 128;
    // Where nothing of the image lands: palette index 7 (a light grey in the
    // standard palette).
    static constexpr uint8_t kBackground = 7;

    TexturePreview();

    // Redraws the picture from an indexed image, or plain for none (or an
    // image without indexed pixels).
    void Draw(const Bitmap* image);

    const Bitmap& Picture() const { return picture_; }
    uint8_t Pixel(int x, int y) const { return picture_.indexed[static_cast<size_t>(y) * kSize + x]; }

private:
    Bitmap picture_;
};
