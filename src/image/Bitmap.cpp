#include "image/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Sizes whose product would not fit an int32 are treated as no image.
bool ValidSize(int32_t w, int32_t h) {
    return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= INT32_MAX / 4;
}

}  // namespace

void Bitmap::Clear() {
    indexed.reset();
    colors.reset();
    width = height = count = 0;
}

void Bitmap::SetIndexed(int32_t w, int32_t h, const uint8_t* pixels) {
    Clear();
    if (!ValidSize(w, h)) return;
    width = w;
    height = h;
    count = w * h;
    indexed.reset(new (std::nothrow) uint8_t[static_cast<size_t>(count)]());
    if (indexed && pixels) std::memcpy(indexed.get(), pixels, static_cast<size_t>(count));
}

void Bitmap::SetColor(int32_t w, int32_t h, const uint32_t* pixels) {
    Clear();
    if (!ValidSize(w, h)) return;
    width = w;
    height = h;
    count = w * h;
    colors.reset(new (std::nothrow) uint32_t[static_cast<size_t>(count)]());
    if (colors && pixels) std::memcpy(colors.get(), pixels, static_cast<size_t>(count) * 4);
}

void Bitmap::CopyFrom(const Bitmap& other) {
    if (&other == this) return;
    Clear();
    width = other.width;
    height = other.height;
    count = other.count;
    if (other.indexed && count > 0) {
        indexed.reset(new (std::nothrow) uint8_t[static_cast<size_t>(count)]);
        if (indexed) std::memcpy(indexed.get(), other.indexed.get(), static_cast<size_t>(count));
    }
    if (other.colors && count > 0) {
        colors.reset(new (std::nothrow) uint32_t[static_cast<size_t>(count)]);
        if (colors) std::memcpy(colors.get(), other.colors.get(), static_cast<size_t>(count) * 4);
    }
}

void Bitmap::MakeIndexed() {
    if (!colors) return;
    indexed.reset(new (std::nothrow) uint8_t[static_cast<size_t>(count)]);
    if (indexed) {
        // Textures are indexed against the standard palette, whatever the screen shows.
        const uint8_t* inverse = StandardInverse();
        for (int32_t i = 0; i < count; ++i)
            indexed[static_cast<size_t>(i)] = inverse[Color(colors[static_cast<size_t>(i)]).InverseCell()];
    }
    colors.reset();
}
