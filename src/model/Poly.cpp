#include "model/Poly.h"

#include <algorithm>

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
