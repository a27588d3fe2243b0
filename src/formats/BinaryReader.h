#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "math/Point.h"

// A little-endian reader over bytes held in memory that never reads past its
// end.  The first read that does not fit marks the reader as failed; from
// then on every read answers zero and nothing moves, so a reader can read a
// whole record and check Ok() once.  Every binary format reads through it;
// the small reads are inline, since a capacity model is a million of them.
class BinaryReader {
public:
    BinaryReader() = default;
    BinaryReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    size_t Position() const { return pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
    bool AtEnd() const { return Remaining() == 0; }

    uint8_t U8() { return Have(1) ? data_[pos_++] : 0; }
    uint16_t U16() {
        if (!Have(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Have(4)) return 0;
        const uint32_t v = LoadU32(data_ + pos_);
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return FloatOf(U32()); }
    double F64();
    // Three F32 in a row, read whole.
    Point PointF32() {
        uint8_t zeros[12];
        return LoadPoint(Record(sizeof zeros, zeros));
    }
    // Copies n bytes; on failure `out` is zero-filled.
    bool Bytes(void* out, size_t n) {
        if (!Have(n)) {
            std::memset(out, 0, n);
            return false;
        }
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // The next n bytes as one record, to be taken apart with the Load
    // functions below: where they lie in the data, or, when they do not all
    // fit, `zeros` (n bytes, zero-filled here) and the reader fails.  A
    // record taken whole costs one check instead of one per field.
    const uint8_t* Record(size_t n, uint8_t* zeros) {
        if (!Have(n)) {
            std::memset(zeros, 0, n);
            return zeros;
        }
        const uint8_t* at = data_ + pos_;
        pos_ += n;
        return at;
    }
    bool Skip(size_t n) {
        if (!Have(n)) return false;
        pos_ += n;
        return true;
    }
    // Reads up to and including a NUL; the text must end within `maxBytes`
    // bytes (NUL included) and within the data, else the reader fails.
    std::string CString(size_t maxBytes);
    // A reader over the next n bytes; this one moves past them.  Fails both
    // when they are not all there.
    BinaryReader Sub(size_t n);

    // Little-endian fields at a place in a record.
    static uint32_t LoadU32(const uint8_t* b) {
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    static int32_t LoadI32(const uint8_t* b) { return static_cast<int32_t>(LoadU32(b)); }
    static float LoadF32(const uint8_t* b) { return FloatOf(LoadU32(b)); }
    static double LoadF64(const uint8_t* b) {
        const uint64_t bits = LoadU32(b) | (static_cast<uint64_t>(LoadU32(b + 4)) << 32);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    static Point LoadPoint(const uint8_t* b) { return Point(LoadF32(b), LoadF32(b + 4), LoadF32(b + 8)); }

private:
    static float FloatOf(uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // True when n more bytes are there; otherwise marks the failure.
    bool Have(size_t n) {
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool ok_ = true;
};
