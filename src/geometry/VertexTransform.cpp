/*
 * Computes new positions for the marked vertices of a VertexSet and writes them back in a separate
 * step, so that a bad result can be refused before anything changes. MarkedOffsets fills an array
 * indexed by vertex; the scale and turn steps read it and pack their results, one per marked
 * vertex, into a list that PlaceMarked spreads out again by walking the marks. The marks and n
 * must therefore stay the same from computing to placing. MoveListed does the same job for an
 * explicit index list, with no buffer in between.
 */
#include "geometry/VertexTransform.h"

#include <algorithm>
#include <utility>

#include "geometry/FiniteCoordinates.h"
#include "model/Limits.h"
#include "model/Selection.h"
#include "model/VertexSet.h"

namespace {

int SlotCount(const VertexSet& verts) { return verts.CheckedCount(); }

// The first n marks and locations as plain arrays: the drags walk every
// vertex on each mouse move, and the lists' checked accessors cost a test a
// vertex there.  Reading through them marks nothing as changed.
const int32_t* MarksOf(const VertexSet& verts, int n) {
    QUARN_ASSERT(n >= 0 && static_cast<size_t>(n) <= verts.selected.size() &&
                     static_cast<size_t>(n) <= verts.location.size(),
                 "a transform walks only the vertices that have slots");
    return verts.selected.data();
}
const Point* LocationsOf(const VertexSet& verts) { return verts.location.data(); }

}  // namespace

// ---- the centre ------------------------------------------------------------------

MarkedSum SumMarked(const VertexSet& verts) {
    MarkedSum sum;
    const int n = SlotCount(verts);
    for (int i = 0; i < n; ++i) {
        if (!verts.selected[i]) continue;
        // Adding in double keeps small coordinates that a float total would lose: 16777216 + 1 is
        // still 16777216 in float.
        sum.x += verts.location[i].x;
        sum.y += verts.location[i].y;
        sum.z += verts.location[i].z;
        ++sum.count;
    }
    return sum;
}

Point MeanOf(const MarkedSum& sum, double count) {
    return Point(static_cast<float>(sum.x / count), static_cast<float>(sum.y / count),
                 static_cast<float>(sum.z / count));
}

Point MarkedCentre(const VertexSet& verts) {
    const MarkedSum sum = SumMarked(verts);
    // Dividing by a zero count would make every coordinate NaN.
    if (sum.count == 0) return Point(0.0f, 0.0f, 0.0f);
    return MeanOf(sum, sum.count);
}

// True when nothing is marked, so a caller that needs a real shared value must check the count
// itself.
bool MarkedAllAt(const VertexSet& verts, float Point::*axis, float value) {
    const int n = SlotCount(verts);
    for (int i = 0; i < n; ++i)
        if (verts.selected[i] && verts.location[i].*axis != value) return false;
    return true;
}

void MarkedOffsets(const VertexSet& verts, const Point& pivot, std::vector<Point>& offsets) {
    const int n = SlotCount(verts);
    offsets.resize(static_cast<size_t>(n));
    // Unmarked entries may be left over from an earlier call, so offsets must be taken again
    // whenever the marks change.
    for (int i = 0; i < n; ++i)
        if (verts.selected[i]) offsets[i] = OffsetFrom(verts.location[i], pivot);
}

// ---- new locations ------------------------------------------------------------------

void MoveMarked(const VertexSet& verts, int n, const Point& d, AxisMask axes, std::vector<Point>& out) {
    out.clear();
    const int32_t* marked = MarksOf(verts, n);
    const Point* location = LocationsOf(verts);
    for (int i = 0; i < n; ++i)
        if (marked[i]) out.push_back(MovedBy(location[i], d, axes));
}

void ScaleMarked(const VertexSet& verts, int n, const std::vector<Point>& offsets, const Point& pivot,
                 const Point& factor, AxisMask axes, std::vector<Point>& out) {
    out.clear();
    const int32_t* marked = MarksOf(verts, n);
    const Point* location = LocationsOf(verts);
    // A masked axis is built from the offset, not from the current location, so repeated drag
    // steps do not compound: pivot 10, offset 2 and factor 3 give 16 wherever the vertex is now.
    // The location only supplies the axes left out.
    for (int i = 0; i < n; ++i)
        if (marked[i]) out.push_back(ScaledAbout(location[i], offsets[i], pivot, factor, axes));
}

void TurnMarked(const VertexSet& verts, int n, const std::vector<Point>& offsets, const Point& pivot,
                const Matrix& rotation, std::vector<Point>& out) {
    out.clear();
    const int32_t* marked = MarksOf(verts, n);
    for (int i = 0; i < n; ++i)
        if (marked[i]) out.push_back(TurnedAbout(offsets[i], pivot, rotation));
}

// ---- placing them ---------------------------------------------------------------------

bool PlaceMarked(VertexSet& verts, int n, const std::vector<Point>& moved) {
    if (!AllFinite(moved)) return false;
    size_t next = 0;
    // Only the moved vertices are written through the list, so only their
    // blocks count as changed.
    const int32_t* marked = MarksOf(std::as_const(verts), n);
    // next advances only on a marked slot: with marks 0, 1, 0, 1 the two entries go to vertices 1
    // and 3.
    for (int i = 0; i < n && next < moved.size(); ++i)
        if (marked[i]) verts.location[i] = moved[next++];
    return true;
}

bool MoveListed(VertexSet& verts, const OrderedIndexSet& list, const Point& d, AxisMask axes) {
    // Every result is checked before the first vertex moves, so that a
    // refused step leaves the model whole.
    bool finite = true;
    list.ForEach([&](int32_t v) {
        if (v < 0 || v >= verts.count) return;
        finite = finite && IsFinite(MovedBy(verts.location[v], d, axes));
    });
    if (!finite) return false;
    // Nothing has been written yet, so this pass repeats exactly the sums that were checked.
    list.ForEach([&](int32_t v) {
        if (v < 0 || v >= verts.count) return;
        verts.location[v] = MovedBy(verts.location[v], d, axes);
    });
    return true;
}
