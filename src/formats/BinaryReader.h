#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A little-endian reader over bytes held in memory that never reads past its
// end.  The first read that does not fit marks the reader as failed; from
// then on every read answers zero and nothing moves, so a reader can read a
// whole record and check Ok() once.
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

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    double F64();
    // Copies n bytes; on failure `out` is zero-filled.
    bool Bytes(void* out, size_t n);
    bool Skip(size_t n);
    // Reads up to and including a NUL; the text must end within `maxBytes`
    // bytes (NUL included) and within the data, else the reader fails.
    std::string CString(size_t maxBytes);
    // A reader over the next n bytes; this one moves past them.  Fails both
    // when they are not all there.
    BinaryReader Sub(size_t n);

private:
    // True when n more bytes are there; otherwise marks the failure.
    bool Have(size_t n);

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Reads a whole file into `out`; answers false when it cannot be opened or
// read, or is no regular file (a pipe, a device, a /proc file).  Files
// larger than `maxBytes` are refused, so a reader never tries to hold a file
// that no model could come from.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);
