#include "model/Poly.h"

#include <algorithm>
#include <cstring>

void Poly::CopyFrom(const Poly& o) {
    flags = o.flags;
    count = o.count;
    const int n = std::clamp(o.count, 0, kMaxPolyVerts);
    std::copy(o.verts, o.verts + n, verts);
    std::copy(o.u, o.u + n, u);
    std::copy(o.v, o.v + n, v);
    colour = o.colour;
    texture = o.texture;
    state = o.state;
    surface = o.surface;
    selected = o.selected;
    shade = o.shade;
    highlight = o.highlight;
    secondaryFlags = o.secondaryFlags;
    secondaryTexture = o.secondaryTexture;
    seamEdges = o.seamEdges;
    pinnedCorners = o.pinnedCorners;
}

bool Poly::Uses(int32_t vertex) const {
    const int n = std::clamp(count, 0, kMaxPolyVerts);
    return std::find(verts, verts + n, vertex) != verts + n;
}

namespace {

template <typename F>
bool SameBits(const F& a, const F& b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

bool SameStoredPoly(const Poly& a, const Poly& b) {
    return a.flags == b.flags && a.count == b.count && SameBits(a.verts, b.verts) && SameBits(a.u, b.u) &&
           SameBits(a.v, b.v) && SameBits(a.centroid, b.centroid) && SameBits(a.plane.d, b.plane.d) &&
           SameBits(a.plane.n, b.plane.n) && a.colour == b.colour && a.texture == b.texture &&
           a.state == b.state && a.surface == b.surface && a.selected == b.selected &&
           a.secondaryFlags == b.secondaryFlags && a.secondaryTexture == b.secondaryTexture;
}

}  // namespace

bool SameStored(const Poly* a, const Poly* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!SameStoredPoly(a[i], b[i])) return false;
    return true;
}
