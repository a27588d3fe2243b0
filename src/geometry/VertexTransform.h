#pragma once
#include <cstdint>
#include <vector>

#include "math/Matrix.h"
#include "math/Point.h"

struct VertexSet;
class OrderedIndexSet;

// The arithmetic every edit that moves vertices shares (the drags, the arrow
// nudges, the Transform command): the centre of the marked vertices, a move
// by an offset, a scale and a turn about a pivot, and the placing of the new
// locations.  The per-point steps are written once so that a typed value
// lands on the very floats a drag to it gives: each is the same expression
// in the same order wherever it is used.
//
// The batch steps walk the first `n` slots and take the marked ones in index
// order; `out` gets one entry per marked vertex in that order (cleared
// first, its memory kept, so that a drag at capacity does not allocate per
// move).  Placing refuses results that are not finite floats: every stored
// coordinate is one (FiniteCoordinates.h).

// The axes an operation touches.  An axis left out keeps its bits exactly:
// adding a zero would turn a negative zero positive, and a scale by one need
// not give back the same float.
struct AxisMask {
    bool x = true, y = true, z = true;

    // Only the axis numbered as Point's members are (0 x, 1 y, 2 z).
    static AxisMask Only(int axis) { return {.x = axis == 0, .y = axis == 1, .z = axis == 2}; }
    // The axes whose value in `p` is not zero.
    static AxisMask NonZero(const Point& p) { return {.x = p.x != 0.0f, .y = p.y != 0.0f, .z = p.z != 0.0f}; }
    // The axes whose factor in `f` is not one.
    static AxisMask NotOne(const Point& f) { return {.x = f.x != 1.0f, .y = f.y != 1.0f, .z = f.z != 1.0f}; }
};
constexpr AxisMask kAllAxes{};

// ---- one point --------------------------------------------------------------

// `p` less the pivot, in float.
inline Point OffsetFrom(const Point& p, const Point& pivot) {
    return Point(p.x - pivot.x, p.y - pivot.y, p.z - pivot.z);
}

// `p` moved by `d` on the masked axes.
inline Point MovedBy(Point p, const Point& d, AxisMask axes) {
    if (axes.x) p.x += d.x;
    if (axes.y) p.y += d.y;
    if (axes.z) p.z += d.z;
    return p;
}

// `p` with its masked axes scaled by `factor` about the pivot, given its
// offset from the pivot: factor * offset + pivot per axis.
inline Point ScaledAbout(Point p, const Point& offset, const Point& pivot, const Point& factor, AxisMask axes) {
    if (axes.x) p.x = factor.x * offset.x + pivot.x;
    if (axes.y) p.y = factor.y * offset.y + pivot.y;
    if (axes.z) p.z = factor.z * offset.z + pivot.z;
    return p;
}

// The point at `offset` from the pivot turned by `rotation` about the pivot.
inline Point TurnedAbout(const Point& offset, const Point& pivot, const Matrix& rotation) {
    const Point r = rotation.TransformPoint(offset);
    return Point(r.x + pivot.x, r.y + pivot.y, r.z + pivot.z);
}

// ---- the marked vertices ------------------------------------------------------

// The sums of the marked vertices' coordinates, in double precision, and how
// many vertices are marked.
struct MarkedSum {
    double x = 0, y = 0, z = 0;
    int count = 0;
};
MarkedSum SumMarked(const VertexSet& verts);
// The sum's mean over `count` vertices, rounded to floats.  Expects count > 0.
Point MeanOf(const MarkedSum& sum, double count);
// The mean of the marked vertices; the origin when none is marked.
Point MarkedCentre(const VertexSet& verts);
// Whether every marked vertex has `value` as its `axis` coordinate.
bool MarkedAllAt(const VertexSet& verts, float Point::*axis, float value);

// Sizes `offsets` to the vertex count and sets the entry of each marked
// vertex to its offset from the pivot; the other entries are left alone.
void MarkedOffsets(const VertexSet& verts, const Point& pivot, std::vector<Point>& offsets);

// The marked vertices below n moved by `d` on the masked axes.
void MoveMarked(const VertexSet& verts, int n, const Point& d, AxisMask axes, std::vector<Point>& out);
// The marked vertices below n scaled about the pivot from their `offsets`
// (indexed by vertex; n must not exceed its size).
void ScaleMarked(const VertexSet& verts, int n, const std::vector<Point>& offsets, const Point& pivot,
                 const Point& factor, AxisMask axes, std::vector<Point>& out);
// The marked vertices below n turned about the pivot from their `offsets`.
void TurnMarked(const VertexSet& verts, int n, const std::vector<Point>& offsets, const Point& pivot,
                const Matrix& rotation, std::vector<Point>& out);

// Writes `moved` (one per marked vertex below n, in index order, as the
// batch steps make it) over those vertices when every entry is finite.
// Answers false, with nothing changed, otherwise.
bool PlaceMarked(VertexSet& verts, int n, const std::vector<Point>& moved);

// Moves the vertices of `list` (entries outside the vertex set are skipped)
// by `d` on the masked axes when every result is finite.  Answers false, with
// nothing moved, otherwise.
bool MoveListed(VertexSet& verts, const OrderedIndexSet& list, const Point& d, AxisMask axes);
