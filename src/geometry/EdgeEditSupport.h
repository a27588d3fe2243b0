#pragma once
// What the edge and face operations share: double-precision vector sums,
// the cleaning of an edge list, and the end of an edit that changed the
// topology (purge, result marks).

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/CornerIndex.h"
#include "geometry/EdgeOperations.h"
#include "math/Point.h"

class Model;
struct Poly;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; the zero vector for one too short to have a direction.
inline Vec3 Unit(Vec3 a) {
    const double l = Length(a);
    return l > 1e-12 ? a * (1.0 / l) : Vec3{};
}

// A vertex's location in double precision.
Vec3 Location(const Model& model, int32_t v);
// The point rounded to the stored single precision.
Point ToPoint(Vec3 p);
// The unit normal of a poly from its corners (Newell's sum, so that a
// bent or concave poly still gets the facing of its outline).
Vec3 PolyNormal(const Model& model, const Poly& poly);

// The key of the unordered vertex pair {a, b}.
uint64_t PairKey(int32_t a, int32_t b);

// The listed edges that name two used vertices consecutive in some poly,
// each once, in list order.
std::vector<EdgePair> CleanEdges(const Model& model, const CornerIndex& index, std::span<const EdgePair> edges);

// u and v of one corner.
struct TexCoord {
    float u = 0, v = 0;
};
TexCoord CornerTex(const Poly& poly, int corner);
// a + t (b - a).
TexCoord Lerp(TexCoord a, TexCoord b, double t);

// Refused as CoordinatesTooLarge unless every point is finite.
Outcome CheckFinite(const std::vector<Vec3>& points, const char* what);

// Refused when a poly would get more corners than a poly holds.
Outcome TooManyCorners(const char* what);

// Starts an edit's result: every selected mark cleared.
void BeginResult(Model& model);
// Marks vertex v as part of the result (it keeps the mark through the purge).
void MarkResultVertex(Model& model, int32_t v);
// Ends an edit that deleted polys (PolyState::Deleted) or freed vertices
// (VertexFlag::Unused): purges them and puts the result marks on the
// vertices as they are numbered after it.
void FinishTopologyEdit(Model& model);
