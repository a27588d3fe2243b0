/*
 * Reads doubles, NUL-terminated text and nested ranges at the current position, all bound by the
 * sticky ok_ flag.
 */
#include "formats/BinaryReader.h"

#include <algorithm>

double BinaryReader::F64() {
    const uint64_t lo = U32();
    const uint64_t hi = U32();
    const uint64_t bits = lo | (hi << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // With only four bytes left, lo is read but hi fails, so the half-built value is dropped.
    return ok_ ? d : 0.0;
}

std::string BinaryReader::CString(size_t maxBytes) {
    if (!ok_) return {};
    const size_t limit = std::min(maxBytes, size_ - pos_);
    const void* nul = std::memchr(data_ + pos_, 0, limit);
    if (nul == nullptr) {
        ok_ = false;
        return {};
    }
    const size_t len = static_cast<size_t>(static_cast<const uint8_t*>(nul) - (data_ + pos_));
    std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
    // Steps over the NUL too: "abc" gives len 3 and moves 4.
    pos_ += len + 1;
    return s;
}

BinaryReader BinaryReader::Sub(size_t n) {
    if (!Have(n)) {
        BinaryReader failed;
        failed.ok_ = false;
        return failed;
    }
    BinaryReader sub(data_ + pos_, n);
    pos_ += n;
    return sub;
}
