/*
 * Does the vector arithmetic for both point types in double precision, rounding to float only
 * where a Point is stored. Sums, differences and cross products ignore the w of their operands and
 * answer w = 1.
 */
#include "math/Point.h"

#include <cmath>

Point::Point(const Point4& p)
    : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)) {}

bool IsFinite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double Point::Length() const {
    // Widened before squaring: 1e30 squared is 1e60, which overflows a float but not a double.
    const double dx = x, dy = y, dz = z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Point::Normalize() {
    const double len = Length();
    const double f = len == 0.0 ? 1.0 : 1.0 / len;
    x = static_cast<float>(x * f);
    y = static_cast<float>(y * f);
    z = static_cast<float>(z * f);
}

double Point4::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Point4::Normalize() {
    const double len = Length();
    const double f = len == 0.0 ? 1.0 : 1.0 / len;
    x *= f;
    y *= f;
    z *= f;
}

void Point4::Homogenize() {
    if (w == 0.0) return;
    x /= w;
    y /= w;
    z /= w;
    w = 1.0;
}

Point4 operator-(const Point4& a, const Point4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 1.0}; }
Point4 operator+(const Point4& a, const Point4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 1.0}; }

// Leaving w out keeps the 1 that points and normals carry from adding to the result.
double Dot(const Point4& a, const Point4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point4 Cross(const Point4& a, const Point4& b) {
    // Order matters: x cross y is (0, 0, 1), y cross x is (0, 0, -1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0};
}
