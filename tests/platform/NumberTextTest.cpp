#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

// The values where printf's choices show: signs of zero, denormals, the
// ends of the range, integers past a float's and a double's exactness, the
// 1e-5 and 10^precision switches between fixed and exponent forms, and
// halfway cases of rounding.
std::vector<double> EdgeValues() {
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 123456789.0, 16777216.0,
                             16777217.0, 9007199254740992.0, 9007199254740993.0, 1e21, 1e22, 1e23, 0.0001, 0.00001,
                             0.000099999999999, 0.0000999995, 0.000999995, 1e-5, 1e-4, 9.9999e-5, 99999.5, 999999.5,
                             1e9, 1e16, 1e17, 123456789012345678.0, 2.5, 3.5, 0.125, 0.375, 1.5e-7, 5e-324, 1e-323,
                             DBL_MIN, DBL_MIN / 2, DBL_MAX, -DBL_MAX, DBL_EPSILON, FLT_MIN, FLT_MAX, FLT_EPSILON,
                             double(std::numeric_limits<float>::denorm_min()), double(0.1f), double(-0.7f),
                             double(1e-5f), double(3.4028235e38f), 1.0 - DBL_EPSILON, 0.95, 0.995, 9.5, 99.5, 0.05,
                             1e100, 1e-100, 4.35, 2.675, 1.005, 1e15 + 0.5, 4503599627370495.5};
    for (int e = -40; e <= 40; ++e) {
        const double p = std::pow(10.0, e);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 5 * p, 9.5 * p, 9.9999999 * p}) {
            v.push_back(x);
            v.push_back(double(float(x)));
        }
    }
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    return v;
}

// Random doubles over every exponent, random floats as the writers pass
// them, small integers and values with few decimals (what models hold).
std::vector<double> RandomValues() {
    std::mt19937_64 rng(14);
    std::vector<double> v;
    for (int i = 0; i < 40000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) v.push_back(d);
        uint32_t fbits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) v.push_back(f);
        v.push_back(static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 1000.0);
        v.push_back(static_cast<float>(static_cast<double>(rng() % 100000) / 8.0 - 5000.0));
        v.push_back(static_cast<double>(static_cast<int32_t>(rng())));
    }
    return v;
}

std::string Printf(const char* format, int precision, double value) {
    char buf[kNumberTextSize + 8];
    std::snprintf(buf, sizeof buf, format, precision, value);
    return buf;
}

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
    ExpectSameAsPrintf(EdgeValues(), "%.*f", FixedText, {0, 1, 2, 3, 4, 6, 9, 17});
    ExpectSameAsPrintf(RandomValues(), "%.*f", FixedText, {3, 6});
}

TEST(NumberText, NotFiniteAsPrintf) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {inf, -inf, nan, -nan}) {
        EXPECT_EQ(Ours(GeneralText, 9, x), Printf("%.*g", 9, x));
        EXPECT_EQ(Ours(FixedText, 6, x), Printf("%.*f", 6, x));
    }
}

TEST(NumberText, IntegersAsPrintf) {
    for (int64_t x : {int64_t{0}, int64_t{-1}, int64_t{7}, int64_t{-2147483648LL}, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max()}) {
        char buf[kNumberTextSize];
        EXPECT_EQ(std::string(buf, IntText(buf, x)), std::to_string(x));
    }
    char buf[kNumberTextSize];
    EXPECT_EQ(std::string(buf, UIntText(buf, std::numeric_limits<uint64_t>::max())), "18446744073709551615");
}
