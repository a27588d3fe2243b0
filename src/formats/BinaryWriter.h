#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Little-endian fields appended to bytes in memory; the file is written in
// one piece afterwards, so a failed write can be told from a saved file.
class BinaryWriter {
public:
    void U8(uint8_t v) { *Grow(1) = v; }
    void U16(uint16_t v) {
        uint8_t* b = Grow(2);
        b[0] = static_cast<uint8_t>(v);
        b[1] = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v) {
        uint8_t* b = Grow(4);
        b[0] = static_cast<uint8_t>(v);
        b[1] = static_cast<uint8_t>(v >> 8);
        b[2] = static_cast<uint8_t>(v >> 16);
        b[3] = static_cast<uint8_t>(v >> 24);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void F64(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    void Bytes(const void* data, size_t n) {
        if (n != 0) std::memcpy(Grow(n), data, n);
    }

    // Room for `n` bytes in all, for a caller that knows the size beforehand.
    void Reserve(size_t n) {
        if (n > room_.size()) room_.resize(n);
    }

    // The number of bytes written so far.
    size_t Size() const { return size_; }
    // A copy of the bytes written so far.
    std::vector<uint8_t> Data() const { return std::vector<uint8_t>(room_.begin(), room_.begin() + size_); }
    // Hands the bytes over, leaving the writer empty.
    std::vector<uint8_t> Take() {
        room_.resize(size_);
        size_ = 0;
        return std::move(room_);
    }

private:
    // `n` more bytes at the end, for the caller to fill.  The room grows by
    // doubling and the written size is kept apart from it, so a field costs
    // one comparison and its stores: a large file is mostly 4-byte fields.
    uint8_t* Grow(size_t n) {
        if (room_.size() - size_ < n) room_.resize(std::max(2 * room_.size(), size_ + n));
        uint8_t* at = room_.data() + size_;
        size_ += n;
        return at;
    }

    std::vector<uint8_t> room_;  // written bytes, then room not yet written
    size_t size_ = 0;
};
