#pragma once
// Numbers on which a text form of printf's shows its choices, shared by the
// tests that compare our number text with snprintf.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// The values where printf's choices show: signs of zero, denormals, the
// ends of the range, integers past a float's and a double's exactness, the
// 1e-5 and 10^precision switches between fixed and exponent forms, and
// halfway cases of rounding.
inline std::vector<double> EdgeValues() {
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
    // Exact ties at precision p are the odd multiples of 2^-(p+1): printf
    // takes the even neighbour.
    for (int p = 0; p <= 17; ++p)
        for (double odd : {1.0, 3.0, 5.0, 7.0, 1001.0, 4097.0, 65537.0, 1048577.0})
            for (double whole : {0.0, 1.0, 2.0, 123.0, 98765.0}) v.push_back(whole + std::ldexp(odd, -(p + 1)));
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    return v;
}

// Random doubles over every exponent, random floats as the writers pass
// them, small integers and values with few decimals (what models hold).
inline std::vector<double> RandomValues() {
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
