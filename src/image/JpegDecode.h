#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// JPEG images through libjpeg-turbo, the decoder the system's own programs
// use for them.  Untrusted bytes: the decoder never reads outside them, a
// side over kMaxImageSide is refused from the header before any pixel memory
// is taken, and a progressive file may hold at most kMaxJpegScans scans (each
// scan goes over the whole picture again, so a small file of thousands of
// scans would otherwise cost minutes).

constexpr int kMaxJpegScans = 256;

// True when the bytes start as a JPEG file does (FF D8 FF).
bool LooksLikeJpeg(const uint8_t* data, size_t size);

// The size the header declares; false when it cannot be read.
bool JpegInfo(const uint8_t* data, size_t size, int& width, int& height);

// The picture as width x height x (red, green, blue) bytes, to be released
// with std::free; an empty pointer for damaged data, a side over
// kMaxImageSide, too many scans, or no memory.  A file cut short gives the
// rows it holds and grey below them, as every viewer shows it.
std::unique_ptr<uint8_t, void (*)(uint8_t*)> JpegDecodeRgb(const uint8_t* data, size_t size, int& width, int& height);
