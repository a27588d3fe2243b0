#include "image/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Sizes whose product would not fit an int32 are treated as no image.
bool ValidSize(int32_t w, int32_t h) {
    return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= INT32_MAX / 4;
}

// A fresh array of n pixels, zeroed when asked, or nullptr when memory runs
// out (for the pixels or for the share count).
template <typename T>
std::shared_ptr<T[]> NewPixels(int32_t n, bool zeroed) {
    const size_t size = static_cast<size_t>(n);
    T* raw = zeroed ? new (std::nothrow) T[size]() : new (std::nothrow) T[size];
    if (!raw) return nullptr;
    try {
        return std::shared_ptr<T[]>(raw);  // frees `raw` itself when it throws
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// A copy of n pixels, or nullptr when memory runs out.
template <typename T>
std::shared_ptr<T[]> CopyPixels(const T* from, int32_t n) {
    std::shared_ptr<T[]> to = NewPixels<T>(n, from == nullptr);
    if (to && from) std::memcpy(to.get(), from, static_cast<size_t>(n) * sizeof(T));
    return to;
}

// The array behind `shared` for writing, first copied when anyone else
// holds it.  The arrays are only ever made non-const (NewPixels), so an
// array held by this image alone may be written.
template <typename T>
T* Unshare(std::shared_ptr<const T[]>& shared, int32_t n) {
    if (!shared || n <= 0) return nullptr;
    if (shared.use_count() > 1) {
        std::shared_ptr<T[]> own = CopyPixels(shared.get(), n);
        if (!own) return nullptr;
        shared = std::move(own);
    }
    return const_cast<T*>(shared.get());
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
    indexed = CopyPixels(pixels, count);
}

void Bitmap::SetColor(int32_t w, int32_t h, const uint32_t* pixels) {
    Clear();
    if (!ValidSize(w, h)) return;
    width = w;
    height = h;
    count = w * h;
    colors = CopyPixels(pixels, count);
}

void Bitmap::CopyFrom(const Bitmap& other) {
    if (&other == this) return;
    width = other.width;
    height = other.height;
    count = other.count;
    indexed = count > 0 ? other.indexed : nullptr;
    colors = count > 0 ? other.colors : nullptr;
}

void Bitmap::MakeIndexed() {
    if (!colors) return;
    std::shared_ptr<uint8_t[]> made = NewPixels<uint8_t>(count, false);
    if (made) {
        // Textures are indexed against the standard palette, whatever the screen shows.
        const uint8_t* inverse = StandardInverse();
        for (int32_t i = 0; i < count; ++i)
            made[static_cast<size_t>(i)] = inverse[Color(colors[static_cast<size_t>(i)]).InverseCell()];
    }
    indexed = std::move(made);
    colors.reset();
}

uint8_t* Bitmap::WritableIndexed() { return Unshare(indexed, count); }

uint32_t* Bitmap::WritableColors() { return Unshare(colors, count); }

void SwapBitmaps(Bitmap& a, Bitmap& b) noexcept {
    std::swap(a.width, b.width);
    std::swap(a.height, b.height);
    std::swap(a.count, b.count);
    a.indexed.swap(b.indexed);
    a.colors.swap(b.colors);
}
