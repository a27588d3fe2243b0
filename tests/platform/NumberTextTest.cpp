/*
 * Checks our number formatting against the C library: each value is printed by snprintf and by our
 * routine at the same precision, and the two texts must be equal byte for byte. The edge values
 * run through nearly every precision, the far more numerous random ones through a few.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "platform/NumberValues.h"

namespace {

std::string Printf(const char* format, int precision, double value) {
    char buf[kNumberTextSize + 8];
    std::snprintf(buf, sizeof buf, format, precision, value);
    return buf;
}

// The routine answers the end of what it wrote, so the string is built from that range and needs
// no terminating zero.
std::string Ours(char* (*text)(char*, double, int), int precision, double value) {
    char buf[kNumberTextSize];
    return std::string(buf, text(buf, value, precision));
}

// Compares over all values at the given precisions; reports the first few.
void ExpectSameAsPrintf(const std::vector<double>& values, const char* format, char* (*text)(char*, double, int),
                        std::initializer_list<int> precisions) {
    int wrong = 0;
    for (int precision : precisions)
        for (double x : values) {
            const std::string want = Printf(format, precision, x), got = Ours(text, precision, x);
            // The count goes up on every mismatch but only five are printed, so the final check
            // still shows the total.
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << format << " precision " << precision << " of " << Printf("%a", 0, x) << ": got \""
                              << got << "\", printf \"" << want << "\"";
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST(NumberText, GeneralIsPrintfG) {
    ExpectSameAsPrintf(EdgeValues(), "%.*g", GeneralText, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 17});
    ExpectSameAsPrintf(RandomValues(), "%.*g", GeneralText, {6, 9, 17});
}

TEST(NumberText, FixedIsPrintfF) {
    ExpectSameAsPrintf(EdgeValues(), "%.*f", FixedText, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    ExpectSameAsPrintf(RandomValues(), "%.*f", FixedText, {3, 5, 6, 9, 17});
}

TEST(NumberText, NotFiniteAsPrintf) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The sign of a NaN is printed differently by different C libraries, so the expected text
    // comes from printf itself.
    for (double x : {inf, -inf, nan, -nan}) {
        EXPECT_EQ(Ours(GeneralText, 9, x), Printf("%.*g", 9, x));
        EXPECT_EQ(Ours(FixedText, 6, x), Printf("%.*f", 6, x));
    }
}

TEST(NumberText, IntegersAsPrintf) {
    // The smallest int64_t has no positive counterpart in its type, so it catches digit code that
    // simply negates.
    for (int64_t x : {int64_t{0}, int64_t{-1}, int64_t{7}, int64_t{-2147483648LL}, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max()}) {
        char buf[kNumberTextSize];
        EXPECT_EQ(std::string(buf, IntText(buf, x)), std::to_string(x));
    }
    char buf[kNumberTextSize];
    EXPECT_EQ(std::string(buf, UIntText(buf, std::numeric_limits<uint64_t>::max())), "18446744073709551615");
}
