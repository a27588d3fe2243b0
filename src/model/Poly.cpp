#include "model/Poly.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

void Poly::CopyFrom(const Poly& o) {
    flags = o.flags;
    count = o.count;
    const int n = o.Corners();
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
    const int n = Corners();
    return std::find(verts, verts + n, vertex) != verts + n;
}

// The lighting sits between two ranges of stored fields; every other byte
// of the record is compared, so a field added later is never passed over
// (padding that differs only costs a block copied in vain).
static_assert(offsetof(Poly, highlight) == offsetof(Poly, shade) + sizeof(int32_t),
              "the transient lighting fields sit side by side");

bool SameStored(const Poly* a, const Poly* b, size_t n) {
    constexpr size_t kLightFirst = offsetof(Poly, shade);
    constexpr size_t kLightEnd = offsetof(Poly, highlight) + sizeof(int32_t);
    for (size_t i = 0; i < n; ++i) {
        const auto* x = reinterpret_cast<const unsigned char*>(a + i);
        const auto* y = reinterpret_cast<const unsigned char*>(b + i);
        if (std::memcmp(x, y, kLightFirst) != 0 ||
            std::memcmp(x + kLightEnd, y + kLightEnd, sizeof(Poly) - kLightEnd) != 0)
            return false;
    }
    return true;
}
