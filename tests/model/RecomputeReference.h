#pragma once
// Model::Recompute written the plain way, as its definition reads: for every
// vertex, a scan of the whole poly table.  Far too slow for the editor (about
// 10^9 steps at capacity), it is the yardstick that the fast one-pass
// version must match bit for bit; the tests compare the two and the
// benchmark times them side by side.

#include <algorithm>
#include <cstdio>

#include "math/Plane.h"
#include "model/Model.h"
#include "platform/MessageBox.h"

inline bool ReferencePolyUses(const Poly& p, int32_t v) {
    for (int k = 0; k < std::min(p.count, kMaxPolyVerts); ++k)
        if (p.verts[k] == v) return true;
    return false;
}

inline void RecomputeReference(Model& m) {
    // 1. Plane from the first three corners, centroid the mean of all.
    for (int32_t i = 0; i < m.polyCount; ++i) {
        Poly& p = m.polys[i];
        const int n = std::clamp(p.count, 0, kMaxPolyVerts);
        if (n >= 3) {
            p.plane.FromPoints(Point4(m.verts.location[p.verts[0]]), Point4(m.verts.location[p.verts[1]]),
                               Point4(m.verts.location[p.verts[2]]));
        } else {
            p.plane.Clear();
        }
        if (n == 0) continue;
        double x = 0, y = 0, z = 0;
        for (int k = 0; k < n; ++k) {
            x += m.verts.location[p.verts[k]].x;
            y += m.verts.location[p.verts[k]].y;
            z += m.verts.location[p.verts[k]].z;
        }
        p.centroid = Point(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
    }

    // 2. Each vertex in index order: the polys that have it among their
    // corners, in poly order, each counted once.
    int unused = 0;
    for (int32_t v = 0; v < m.verts.count; ++v) {
        int found = 0;
        int32_t only = -1;
        Point sum(0, 0, 0);
        for (int32_t i = 0; i < m.polyCount; ++i) {
            if (!ReferencePolyUses(m.polys[i], v)) continue;
            const Point nrm(m.polys[i].plane.n);
            sum.x += nrm.x;
            sum.y += nrm.y;
            sum.z += nrm.z;
            only = i;
            ++found;
        }
        if (found == 0) {
            m.verts.flags[v] |= VertexFlag::Unused;
            ++unused;
        } else if (found == 1) {
            m.verts.normal[v] = Point(m.polys[only].plane.n);
        } else {
            sum.x /= static_cast<float>(found);
            sum.y /= static_cast<float>(found);
            sum.z /= static_cast<float>(found);
            sum.Normalize();
            m.verts.normal[v] = sum;
        }
    }

    // 3. The prompt.
    if (unused > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Model: %d unused verts found.\nPress OK to delete.", unused);
        if (ShowMessage(text, "WARNING", MessageButtons::OkCancel) == MessageAnswer::Ok) {
            m.Purge();
            RecomputeReference(m);
        } else {
            for (int32_t v = 0; v < m.verts.count; ++v) m.verts.flags[v] &= ~VertexFlag::Unused;
        }
    }
}
