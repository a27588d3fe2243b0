#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// No texture may be wider or taller than this: a larger declared size is
// refused before any pixel memory is taken.
constexpr int kMaxImageSide = 8192;

// The size a PNG, JPEG, BMP or TGA image declares, read from its header
// alone (a top-down BMP's height made positive, as the decoder reads it);
// false when the bytes are none of these.
bool StbImageInfo(const uint8_t* data, size_t size, int& width, int& height);

// The image as width x height x (red, green, blue) bytes, alpha dropped; an
// empty pointer for damaged data and for a side over kMaxImageSide.  A file
// cut short is refused, or the pixels it lacks are black: never memory the
// decoder did not write.  Untrusted bytes: the decoder never reads outside them.
std::unique_ptr<uint8_t, void (*)(uint8_t*)> StbDecodeRgb(const uint8_t* data, size_t size, int& width, int& height);
