#include "platform/FloatText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/NumberText.h"

namespace {

constexpr int kDigits = 9;
constexpr uint64_t kLowest = 100000000;   // the smallest 9-digit significand
constexpr uint64_t kBeyond = 1000000000;  // one past the largest

using U128 = unsigned __int128;

constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

U128 Pow10Wide(int k) { return k < 20 ? U128(kPow10[k]) : U128(kPow10[19]) * kPow10[k - 19]; }

// Rounds q + r / 2^shift to the nearest integer, a tie to the even one, as
// printf does with the exact binary value.
uint64_t RoundShifted(U128 scaled, int shift) {
    const U128 q = scaled >> shift;
    const U128 r = scaled - (q << shift);
    const U128 half = U128(1) << (shift - 1);
    const bool up = r > half || (r == half && (q & 1) != 0);
    return static_cast<uint64_t>(q) + (up ? 1 : 0);
}

// The same for an integer divided by 10^k.
uint64_t RoundDivided(uint64_t value, int k) {
    const uint64_t d = kPow10[k];
    const uint64_t q = value / d, r = value % d;
    const uint64_t half = d / 2;
    const bool up = r > half || (r == half && (q & 1) != 0);
    return q + (up ? 1 : 0);
}

int DecimalLength(uint64_t v) {
    int n = 1;
    while (n < 20 && v >= kPow10[n]) ++n;
    return n;
}

// The 9-digit significand and decimal exponent of m * 2^e (m > 0), rounded
// as %e rounds; false outside the range worked out here.
bool Significand(uint32_t m, int e, uint64_t& digits, int& exponent) {
    if (e >= 0) {
        if (e > 39) return false;  // keeps m * 2^e below 2^64
        const uint64_t v = uint64_t(m) << e;
        const int length = DecimalLength(v);
        exponent = length - 1;
        digits = length <= kDigits ? v * kPow10[kDigits - length] : RoundDivided(v, length - kDigits);
    } else {
        const int shift = -e;
        // The exponent is this or one more: 2^(bits-1) <= v < 2^bits, and
        // 30103/100000 is log10(2) rounded down far enough for these bits.
        const int bits = 32 - std::countl_zero(m) - shift;
        const int low = bits - 1;
        int x = low >= 0 ? low * 30103 / 100000 : -((-low * 30103 + 99999) / 100000);
        const int k = kDigits - 1 - x;
        if (k < 0 || k > 31 || shift > 120) return false;
        const U128 scaled = U128(m) * Pow10Wide(k);
        const uint64_t whole = static_cast<uint64_t>(scaled >> shift);
        if (whole < kLowest || whole >= 10 * kBeyond) return false;  // the guess was off after all
        if (whole < kBeyond) {
            digits = RoundShifted(scaled, shift);
        } else {
            // Ten digits: the last one and the bits below it decide.
            ++x;
            const bool rest = (scaled & ((U128(1) << shift) - 1)) != 0;
            const uint64_t q = whole / 10, last = whole % 10;
            digits = q + ((last > 5 || (last == 5 && (rest || (q & 1) != 0))) ? 1 : 0);
        }
        exponent = x;
    }
    if (digits == kBeyond) {
        digits = kLowest;
        ++exponent;
    }
    return true;
}

char* TwoDigitsAtLeast(char* out, int value) {
    if (value >= 100) *out++ = char('0' + value / 100);
    *out++ = char('0' + value / 10 % 10);
    *out++ = char('0' + value % 10);
    return out;
}

}  // namespace

char* FloatText9(char* out, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const uint32_t biased = (bits >> 23) & 0xFF;
    const uint32_t fraction = bits & 0x7FFFFF;
    if (biased == 0xFF) return GeneralText(out, double(value), kDigits);
    if (biased == 0 && fraction == 0) {
        if (negative) *out++ = '-';
        *out++ = '0';
        return out;
    }
    const uint32_t m = biased == 0 ? fraction : (fraction | 0x800000);
    const int e = biased == 0 ? -149 : int(biased) - 150;
    uint64_t significand = 0;
    int x = 0;
    if (!Significand(m, e, significand, x)) return GeneralText(out, double(value), kDigits);

    char d[2 * kDigits];  // the digits, and room to copy whole blocks from
    for (int i = kDigits - 1; i >= 0; --i, significand /= 10) d[i] = char('0' + significand % 10);
    int used = kDigits;  // trailing zeros are not written
    while (used > 1 && d[used - 1] == '0') --used;

    if (negative) *out++ = '-';
    if (x >= -4 && x < kDigits) {
        if (x >= 0) {
            const int whole = x + 1;
            // Whole copies of the digits, then the end moved back: the
            // output has room for them.
            std::memcpy(out, d, kDigits);
            out += whole;
            if (used > whole) {
                *out++ = '.';
                std::memcpy(out, d + whole, kDigits);
                out += used - whole;
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -x - 1; ++i) *out++ = '0';
            std::memcpy(out, d, kDigits);
            out += used;
        }
        return out;
    }
    *out++ = d[0];
    if (used > 1) {
        *out++ = '.';
        std::memcpy(out, d + 1, kDigits - 1);
        out += used - 1;
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    return TwoDigitsAtLeast(out, x < 0 ? -x : x);
}
