#include "dialogs/TexturePreview.h"

#include <algorithm>
#include <cstring>
#include <vector>

TexturePreview::TexturePreview() {
    std::vector<uint8_t> plain(static_cast<size_t>(kSize) * kSize, kBackground);
    picture_.SetIndexed(kSize, kSize, plain.data());
}

void TexturePreview::Draw(const Bitmap* image) {
    uint8_t* out = picture_.WritableIndexed();
    if (!out) return;
    std::memset(out, kBackground, static_cast<size_t>(kSize) * kSize);
    if (!image || !image->HasIndexed() || image->width <= 0 || image->height <= 0) return;
    const int w = image->width, h = image->height;
    if (static_cast<int64_t>(w) * h > image->count) return;  // a short pixel array is never read past

    // The step is the integer ratio, so a 300-pixel image is sampled every
    // second pixel (128 of them) and its last 44 columns are not shown.
    const int sx = w > kShown ? w / kShown : 1;
    const int sy = h > kShown ? h / kShown : 1;
    const int cols = std::min(w, kShown);
    const int rows = std::min(h, kShown);
    const uint8_t* in = image->indexed.get();
    for (int r = 0; r < rows; ++r) {
        const uint8_t* src = in + static_cast<size_t>(r) * sy * w;
        uint8_t* dst = out + static_cast<size_t>(r) * kSize;
        for (int k = 0; k < cols; ++k) dst[k] = src[static_cast<size_t>(k) * sx];
    }
}
