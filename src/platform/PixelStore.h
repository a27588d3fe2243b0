#pragma once
#include <cstdint>
#include <cstring>

// Pixels of 1 to 4 bytes: a pixel value sits in the low bits of a 32-bit
// word and is stored lowest byte first, whatever its width.  Shared by the
// canvas and the software renderer so both lay pixels out the same way.

template <int Bytes>
inline void StorePixel(uint8_t* p, uint32_t v) {
    if constexpr (Bytes == 4) {
        std::memcpy(p, &v, 4);
    } else if constexpr (Bytes == 3) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    } else if constexpr (Bytes == 2) {
        const uint16_t h = static_cast<uint16_t>(v);
        std::memcpy(p, &h, 2);
    } else {
        p[0] = static_cast<uint8_t>(v);
    }
}

template <int Bytes>
inline uint32_t LoadPixel(const uint8_t* p) {
    if constexpr (Bytes == 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    } else if constexpr (Bytes == 3) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    } else if constexpr (Bytes == 2) {
        uint16_t h;
        std::memcpy(&h, p, 2);
        return h;
    } else {
        return p[0];
    }
}
