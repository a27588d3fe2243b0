#pragma once
// Reduce Verts written out as the pairwise loop that defines it, with the
// corner cleanup beside it: what Model::ReduceVerts must match exactly, and
// the baseline its benchmark is timed against.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/Model.h"
#include "platform/MessageBox.h"

namespace geo_test {

// The welding written out as the pairwise loop it is defined by, with the
// cleanup beside it: what the hashed version must match exactly.
inline int DirectReduce(Model& m, double t) {
    const int32_t n = m.verts.count;
    std::vector<int32_t> map(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) map[i] = i;
    int count = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j) {
            if (m.verts.flags[j] & VertexFlag::Unused) continue;
            const Point& a = m.verts.location[i];
            const Point& b = m.verts.location[j];
            if (Point(a.x - b.x, a.y - b.y, a.z - b.z).Length() < t) {
                m.verts.flags[j] |= VertexFlag::Unused;
                map[j] = i;
                ++count;
            }
        }
    if (count > 0) {
        for (int32_t i = 0; i < m.polyCount; ++i)
            for (int k = 0; k < m.polys[i].count; ++k) m.polys[i].verts[k] = map[m.polys[i].verts[k]];
        char text[96];
        std::snprintf(text, sizeof text, "Reduced %d verts.\nThere are %d verts remaining.", count, n - count);
        ShowMessage(text, "Reduce Verts");
    }
    for (int32_t i = 0; i < m.polyCount; ++i) {
        Poly& p = m.polys[i];
        if (p.count == 0 || p.count == 1) {
            p.state |= PolyState::Deleted;
            continue;
        }
        int32_t old[8];
        std::copy(p.verts, p.verts + p.count, old);
        int kept = 1;
        for (int k = 1; k < p.count; ++k)
            if (old[k] != old[k - 1]) p.verts[kept++] = old[k];
        p.count = kept;
        if (kept < 3) p.state |= PolyState::Deleted;
    }
    return count;
}

}  // namespace geo_test
