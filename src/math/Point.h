#pragma once
// Points and vectors.  Stored geometry uses single precision (`Point`);
// computation uses double precision with a homogeneous w (`Point4`).

struct Point4;

// Three packed 32-bit floats: every stored vertex location and normal.
struct Point {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Point() = default;
    Point(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Point(const Point4& p);

    // Euclidean length, computed in double precision.
    double Length() const;
    // Scales to unit length; a zero vector is left unchanged.
    void Normalize();

    bool operator==(const Point&) const = default;
};

// True when all three coordinates are finite: no infinity and no NaN.
bool IsFinite(const Point& p);

// Four 64-bit floats; points and normals carry w = 1.
struct Point4 {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    Point4() = default;
    Point4(double x_, double y_, double z_, double w_ = 1.0) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Point4(const Point& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}

    // Length over x, y, z only.
    double Length() const;
    // Normalises x, y, z; w is untouched; a zero vector stays zero.
    void Normalize();
    // Divides x, y, z by w and sets w to 1.  A zero w is left alone (the
    // point has no finite position), so nothing divides by zero.
    void Homogenize();

    bool operator==(const Point4&) const = default;
};

// Component-wise difference over x, y, z; the result has w = 1.
Point4 operator-(const Point4& a, const Point4& b);
Point4 operator+(const Point4& a, const Point4& b);

double Dot(const Point4& a, const Point4& b);
// Writes only x, y, z of the result; w is 1.
Point4 Cross(const Point4& a, const Point4& b);
