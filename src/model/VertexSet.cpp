/*
 * Allocates the per-vertex arrays at full capacity and fills them by index, so adding a vertex
 * only raises count and never moves storage. The arrays must have been made before any vertex is
 * added or copied.
 */
#include "model/VertexSet.h"

#include <algorithm>

VertexSet::VertexSet() { MakeSlots(); }

void VertexSet::MakeSlots() {
    constexpr size_t n = kMaxVertices;
    location.resize(n);
    normal.resize(n);
    // The fill value reaches only newly made entries; flags already present survive.
    flags.resize(n, 0);
    MakeUnlistedSlots();
}

void VertexSet::MakeUnlistedSlots() {
    constexpr size_t n = kMaxVertices;
    selected.resize(n, 0);
    screen.resize(n);
    rhw.resize(n);
    diffuse.resize(n);
    highlight.resize(n);
    renderState.resize(n);
}

void VertexSet::CopyVertex(int32_t source, int32_t target) {
    if (source < 0 || source >= count || count >= kMaxVertices) return;
    if (target < 0 || target >= kMaxVertices) return;
    // The normal is not copied and count is not raised, so both remain with the caller.
    location[target] = location[source];
    flags[target] = flags[source];
    selected[target] = 0;
}

int32_t VertexSet::Add(const Point& p) {
    if (count >= kMaxVertices) return -1;
    const int32_t i = count++;
    location[i] = p;
    // A reused slot may hold an earlier vertex's values, so they are reset here.
    normal[i] = Point();
    flags[i] = 0;
    selected[i] = 0;
    return i;
}

int32_t VertexSet::NonFiniteCount() const {
    const int32_t n = std::clamp(count, 0, kMaxVertices);
    int32_t bad = 0;
    for (int32_t i = 0; i < n; ++i) bad += IsFinite(location[i]) ? 0 : 1;
    return bad;
}

int32_t VertexSet::ZeroNonFinite(int32_t first) {
    const int32_t n = std::clamp(count, 0, kMaxVertices);
    int32_t moved = 0;
    // A negative first starts at 0, and one at or past the used count moves nothing.
    for (int32_t i = std::max(first, 0); i < n; ++i) {
        if (IsFinite(location[i])) continue;
        location[i] = Point();
        ++moved;
    }
    return moved;
}
