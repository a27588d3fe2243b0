#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// to_chars spells what printf spells "inf" and "nan" the same way, but
// without the sign printf gives a negative NaN; printf's form is kept.
char* NotFinite(char* out, double value) {
    if (std::signbit(value)) *out++ = '-';
    const char* word = std::isnan(value) ? "nan" : "inf";
    std::memcpy(out, word, 3);
    return out + 3;
}

constexpr uint64_t kPowersOfTen[18] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL};

// Below this size every double is m / 2^k with k >= 0, so its whole part
// fits in 64 bits.
constexpr double kSmallFixed = 9007199254740992.0;  // 2^53

// "%.*f" of a finite value smaller than kSmallFixed, from its bits.  The
// fraction times 10^precision is an exact 128-bit product, so the rounding
// is printf's own (to nearest on the exact value, ties to an even last
// digit) without the general conversion, which the exporters' hundreds of
// thousands of short numbers found slow.
char* SmallFixed(char* out, double value, int precision) {
    using Wide = unsigned __int128;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int k = 1074;  // a denormal: m / 2^1074
    if (biased != 0) {
        m |= uint64_t{1} << 52;
        k = 1075 - biased;
    }
    const uint64_t scale = kPowersOfTen[precision];
    uint64_t whole = 0, fraction = 0;
    Wide remainder = 0, half = 1;  // no rounding unless set below
    if (k == 0) {
        whole = m;
    } else if (k < 64) {
        whole = m >> k;
        const Wide scaled = Wide{m & ((uint64_t{1} << k) - 1)} * scale;
        fraction = static_cast<uint64_t>(scaled >> k);
        remainder = scaled & ((Wide{1} << k) - 1);
        half = Wide{1} << (k - 1);
    } else if (k < 128) {
        const Wide scaled = Wide{m} * scale;
        fraction = static_cast<uint64_t>(scaled >> k);
        remainder = scaled & ((Wide{1} << k) - 1);
        half = Wide{1} << (k - 1);
    }
    // Past k = 127 the scaled value is below 2^110 / 2^128: far under half.
    const bool odd = ((precision > 0 ? fraction : whole) & 1) != 0;
    if (remainder > half || (remainder == half && odd)) {
        if (++fraction == scale) {
            fraction = 0;
            ++whole;
        }
    }
    if (bits >> 63) *out++ = '-';
    out = std::to_chars(out, out + kNumberTextSize, whole).ptr;
    if (precision == 0) return out;
    *out++ = '.';
    for (int i = precision; i > 0; --i) {
        out[i - 1] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + precision;
}

}  // namespace

char* GeneralText(char* out, double value, int precision) {
    if (!std::isfinite(value)) return NotFinite(out, value);
    // With a precision, general format is defined as printf's %g.
    return std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, precision).ptr;
}

char* FixedText(char* out, double value, int precision) {
    if (!std::isfinite(value)) return NotFinite(out, value);
    if (std::fabs(value) < kSmallFixed && precision >= 0 && precision <= 17) return SmallFixed(out, value, precision);
    return std::to_chars(out, out + kNumberTextSize, value, std::chars_format::fixed, precision).ptr;
}

char* IntText(char* out, int64_t value) { return std::to_chars(out, out + kNumberTextSize, value).ptr; }

char* UIntText(char* out, uint64_t value) { return std::to_chars(out, out + kNumberTextSize, value).ptr; }
