#pragma once
// Small models built by hand for the model tests.

#include <initializer_list>

#include "model/Model.h"

inline int32_t AddVert(Model& m, float x, float y, float z) { return m.verts.Add(Point(x, y, z)); }

// A poly on the given corners in the next free slot; answers its index.
inline int32_t AddPoly(Model& m, std::initializer_list<int32_t> corners) {
    Poly& p = m.polys[m.polyCount];
    p.Reset();
    for (int32_t v : corners) p.verts[p.count++] = v;
    return m.polyCount++;
}

// Two triangles sharing the edge 1-2, both facing +z, and vertex 4 used by
// nobody.
inline void BuildTwoTriangles(Model& m) {
    AddVert(m, 0, 0, 0);
    AddVert(m, 4, 0, 0);
    AddVert(m, 0, 4, 0);
    AddVert(m, 4, 4, 0);
    AddVert(m, 9, 9, 9);
    AddPoly(m, {0, 1, 2});
    AddPoly(m, {1, 3, 2});
}
