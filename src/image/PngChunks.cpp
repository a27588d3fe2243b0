#include "image/PngChunks.h"

#include <cstring>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

bool LooksLikePng(const uint8_t* data, size_t size) {
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool PngChunksFit(const uint8_t* data, size_t size) {
    if (!LooksLikePng(data, size)) return false;
    size_t at = sizeof kSignature;
    // Each chunk: length, type, the data, a checksum.  Only the image data
    // chunks are gathered into the decoder's buffer; what it does with any
    // other chunk, or with a file that ends early, is left to it.
    while (size - at >= 8) {
        const uint32_t length = Be32(data + at);
        const uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        if (length > size - at - 8) return std::memcmp(type, "IDAT", 4) != 0;
        if (size - at - 8 - length < 4) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return true;
}
