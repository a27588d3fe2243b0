#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/FloatText.h"
#include "platform/NumberText.h"

namespace {

std::string Fast(float f) {
    char buf[kNumberTextSize];
    return std::string(buf, FloatText9(buf, f));
}

std::string Reference(float f) {
    char buf[kNumberTextSize];
    return std::string(buf, GeneralText(buf, double(f), 9));
}

// Where the integer path can go wrong: the switches between the fixed and
// the exponent form (1e-4 and 1e9), a rounding that carries into a tenth
// digit, exact ties (which go to the even digit), the ends of the range it
// works out itself (2^40, 1e-23) and the values it hands on.
TEST(FloatTextTest, EdgeValuesAsPrintfWritesThem) {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 85.3333359f, 2097151.875f, 4194303.75f, 1048575.9375f,
                                 999999936.0f, 1e9f, 1000000064.0f, 999999.94f, 9.99999994e-5f, 1e-4f, 1e-5f,
                                 0.5f, 256.0f, 16777216.0f, 16777215.0f, 1099511627776.0f, 2199023255552.0f,
                                 1e-23f, 9.9e-24f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    for (int e = -45; e <= 38; ++e) {
        const float p = std::pow(10.0f, float(e));
        for (float x : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f), 9.5f * p, 9.99999999f * p})
            values.push_back(x);
    }
    for (int e = -60; e <= 60; ++e) values.push_back(std::ldexp(1.0f, e));
    for (float f : values) {
        EXPECT_EQ(Fast(f), Reference(f)) << std::hexfloat << f;
        EXPECT_EQ(Fast(-f), Reference(-f)) << std::hexfloat << -f;
    }
}

// Every 4093rd bit pattern, so every exponent and many mantissas of each.
TEST(FloatTextTest, SweepOfAllBitPatternsMatches) {
    int mismatches = 0;
    for (uint64_t b = 0; b < (uint64_t(1) << 32); b += 4093) {
        const float f = std::bit_cast<float>(uint32_t(b));
        if (Fast(f) != Reference(f) && ++mismatches <= 10) ADD_FAILURE() << std::hexfloat << f << " " << Reference(f);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
