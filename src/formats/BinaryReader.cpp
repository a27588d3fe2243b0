#include "formats/BinaryReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/ReadFile.h"

bool BinaryReader::Have(size_t n) {
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t BinaryReader::U8() {
    if (!Have(1)) return 0;
    return data_[pos_++];
}

uint16_t BinaryReader::U16() {
    if (!Have(2)) return 0;
    const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t BinaryReader::U32() {
    if (!Have(4)) return 0;
    const uint8_t* p = data_ + pos_;
    pos_ += 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float BinaryReader::F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double BinaryReader::F64() {
    const uint64_t lo = U32();
    const uint64_t hi = U32();
    const uint64_t bits = lo | (hi << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return ok_ ? d : 0.0;
}

bool BinaryReader::Bytes(void* out, size_t n) {
    if (!Have(n)) {
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
}

bool BinaryReader::Skip(size_t n) {
    if (!Have(n)) return false;
    pos_ += n;
    return true;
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

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    return ReadRegularFile(path, out, maxBytes) == ReadResult::Ok;
}
