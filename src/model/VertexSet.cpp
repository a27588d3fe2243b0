#include "model/VertexSet.h"

VertexSet::VertexSet()
    : location(kMaxVertices),
      normal(kMaxVertices),
      selected(kMaxVertices, 0),
      flags(kMaxVertices, 0),
      screen(kMaxVertices),
      rhw(kMaxVertices),
      diffuse(kMaxVertices),
      highlight(kMaxVertices),
      renderState(kMaxVertices) {}

void VertexSet::CopyVertex(int32_t source, int32_t target) {
    if (source < 0 || source >= count || count >= kMaxVertices) return;
    if (target < 0 || target >= kMaxVertices) return;
    location[target] = location[source];
    flags[target] = flags[source];
    selected[target] = 0;
}

int32_t VertexSet::Add(const Point& p) {
    if (count >= kMaxVertices) return -1;
    const int32_t i = count++;
    location[i] = p;
    normal[i] = Point();
    flags[i] = 0;
    selected[i] = 0;
    return i;
}
