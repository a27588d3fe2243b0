#pragma once
#include <cstdint>

// Numbers as text without printf: the same characters as printf's "%.*g"
// and "%.*f" in the C locale (rounding, exponents, "-0" alike), written
// into a caller's buffer without locale look-ups or a format string to
// parse.  Each answers the end of what it wrote; nothing is terminated.
//
// kNumberTextSize holds any of them: a double in "%.17g" needs 24 bytes,
// in "%.Nf" up to 309 integral digits plus the fraction.
constexpr int kNumberTextSize = 352;

// As printf("%.*g", precision, value); precision 1 to 17.
char* GeneralText(char* out, double value, int precision);
// As printf("%.*f", precision, value); precision 0 to 17.
char* FixedText(char* out, double value, int precision);
// As printf("%lld") and printf("%llu").
char* IntText(char* out, int64_t value);
char* UIntText(char* out, uint64_t value);
