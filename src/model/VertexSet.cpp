/*
 * Keeps the parallel per-vertex lists in step under one shared count. Room is made through
 * MakeSlotsUpTo, which covers the render scratch too, while the scans for non-finite locations
 * take their bound from CheckedCount before indexing.
 */
#include "model/VertexSet.h"

#include <algorithm>

bool VertexSet::HasSlots() const {
    // A negative count becomes 0 here, since cast to size_t it would turn into a huge size.
    const size_t n = static_cast<size_t>(std::max(count, 0));
    return location.size() >= n && normal.size() >= n && selected.size() >= n && flags.size() >= n;
}

void VertexSet::MakeSlots() { MakeRoom(0); }

void VertexSet::MakeRoom(int32_t more) { MakeSlotsUpTo(std::clamp(count + std::max(more, 0), 0, kMaxVertices)); }

void VertexSet::MakeSlotsUpTo(int32_t slots) {
    const size_t n = static_cast<size_t>(std::clamp(slots, 0, kMaxVertices));
    location.MakeRoom(n);
    normal.MakeRoom(n);
    selected.MakeRoom(n);
    flags.MakeRoom(n);
    screen.MakeRoom(n);
    rhw.MakeRoom(n);
    diffuse.MakeRoom(n);
    highlight.MakeRoom(n);
    renderState.MakeRoom(n);
}

void VertexSet::CopyVertex(int32_t source, int32_t target) {
    if (source < 0 || source >= count || count >= kMaxVertices) return;
    if (target < 0 || target >= kMaxVertices) return;
    // The normal and the count stay as they are, so a target at or past the count is not yet a
    // used vertex.
    location[target] = location[source];
    flags[target] = flags[source];
    selected[target] = 0;
}

int32_t VertexSet::Add(const Point& p) {
    if (count >= kMaxVertices) return -1;
    // The new index is the old count: with 5 vertices, i is 5 and the count becomes 6.
    const int32_t i = count++;
    location[i] = p;
    normal[i] = Point();
    flags[i] = 0;
    selected[i] = 0;
    return i;
}

int32_t VertexSet::NonFiniteCount() const {
    const int32_t n = CheckedCount();
    int32_t bad = 0;
    for (int32_t i = 0; i < n; ++i) bad += IsFinite(location[i]) ? 0 : 1;
    return bad;
}

int32_t VertexSet::ZeroNonFinite(int32_t first) {
    const int32_t n = CheckedCount();
    int32_t moved = 0;
    for (int32_t i = std::max(first, 0); i < n; ++i) {
        if (IsFinite(location[i])) continue;
        location[i] = Point();
        ++moved;
    }
    return moved;
}
