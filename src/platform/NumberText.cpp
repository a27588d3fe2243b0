#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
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

}  // namespace

char* GeneralText(char* out, double value, int precision) {
    if (!std::isfinite(value)) return NotFinite(out, value);
    // With a precision, general format is defined as printf's %g.
    return std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, precision).ptr;
}

char* FixedText(char* out, double value, int precision) {
    if (!std::isfinite(value)) return NotFinite(out, value);
    return std::to_chars(out, out + kNumberTextSize, value, std::chars_format::fixed, precision).ptr;
}

char* IntText(char* out, int64_t value) { return std::to_chars(out, out + kNumberTextSize, value).ptr; }

char* UIntText(char* out, uint64_t value) { return std::to_chars(out, out + kNumberTextSize, value).ptr; }
