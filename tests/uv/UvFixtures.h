#pragma once
// Shapes for the unwrap tests and benchmarks, built straight into a model
// with shared vertices and outward-facing corners, with the seams that cut
// each into one or two pieces that lie flat.

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/Model.h"
#include "uv/UvIslands.h"

namespace uv_test {

inline void AddCorners(Model& m, std::initializer_list<int32_t> corners) {
    Poly& p = m.polys[static_cast<size_t>(m.polyCount++)];
    p.Reset();
    p.count = static_cast<int32_t>(corners.size());
    int k = 0;
    for (const int32_t c : corners) p.verts[k++] = c;
}

inline std::vector<int32_t> AllPolys(const Model& m) {
    std::vector<int32_t> out(static_cast<size_t>(m.polyCount));
    for (int32_t i = 0; i < m.polyCount; ++i) out[static_cast<size_t>(i)] = i;
    return out;
}

// An n x n sheet of unit quads in the z = 0 plane, facing +z.
inline void AddSheet(Model& m, int n) {
    const int32_t first = m.verts.count;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) m.verts.Add(Point(float(x), float(y), 0.0f));
    const auto at = [&](int x, int y) { return first + y * (n + 1) + x; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) AddCorners(m, {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
}

// A cube of side 2 on 8 shared corners; answers the 7 edges that cut it to
// a cross.
inline std::vector<SeamEdge> AddCube(Model& m) {
    const int32_t n = m.verts.count;
    for (int i = 0; i < 8; ++i) m.verts.Add(Point(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
    AddCorners(m, {n + 0, n + 2, n + 3, n + 1});  // -z
    AddCorners(m, {n + 4, n + 5, n + 7, n + 6});  // +z
    AddCorners(m, {n + 0, n + 1, n + 5, n + 4});  // -y
    AddCorners(m, {n + 2, n + 6, n + 7, n + 3});  // +y
    AddCorners(m, {n + 0, n + 4, n + 6, n + 2});  // -x
    AddCorners(m, {n + 1, n + 3, n + 7, n + 5});  // +x
    // The cross: the -y face in the middle of a row -x, -y, +x, +y, with
    // -z and +z hanging off -y; cut everything else.
    return {{n + 4, n + 6}, {n + 6, n + 7}, {n + 7, n + 5}, {n + 0, n + 2}, {n + 2, n + 3}, {n + 3, n + 1},
            {n + 2, n + 6}};
}

// An open tube of `sectors` quads about z, radius 1, height `height`;
// answers the one vertical edge that cuts it open.
inline std::vector<SeamEdge> AddTube(Model& m, int sectors, float height) {
    const int32_t n = m.verts.count;
    for (int i = 0; i < sectors; ++i) {
        const double a = 2 * M_PI * i / sectors;
        m.verts.Add(Point(float(std::cos(a)), float(std::sin(a)), 0.0f));
        m.verts.Add(Point(float(std::cos(a)), float(std::sin(a)), height));
    }
    for (int i = 0; i < sectors; ++i) {
        const int j = (i + 1) % sectors;
        AddCorners(m, {n + 2 * i, n + 2 * j, n + 2 * j + 1, n + 2 * i + 1});
    }
    return {{n, n + 1}};
}

// A ball of radius `radius` with `sectors` x `rings` faces: quads, and
// triangles round the two poles; answers the equator's edges, which cut
// it in halves.
inline std::vector<SeamEdge> AddBall(Model& m, int sectors, int rings, float radius) {
    const int32_t north = m.verts.count;
    m.verts.Add(Point(0, 0, radius));
    for (int r = 1; r < rings; ++r) {
        const double phi = M_PI * r / rings;
        for (int s = 0; s < sectors; ++s) {
            const double theta = 2 * M_PI * s / sectors;
            m.verts.Add(Point(float(radius * std::sin(phi) * std::cos(theta)),
                              float(radius * std::sin(phi) * std::sin(theta)), float(radius * std::cos(phi))));
        }
    }
    const int32_t south = m.verts.Add(Point(0, 0, -radius));
    const auto at = [&](int r, int s) { return north + 1 + (r - 1) * sectors + (s % sectors); };
    for (int s = 0; s < sectors; ++s) AddCorners(m, {north, at(1, s), at(1, s + 1)});
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < sectors; ++s) AddCorners(m, {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)});
    for (int s = 0; s < sectors; ++s) AddCorners(m, {at(rings - 1, s), south, at(rings - 1, s + 1)});
    std::vector<SeamEdge> equator;
    for (int s = 0; s < sectors; ++s) equator.push_back({at(rings / 2, s), at(rings / 2, s + 1)});
    return equator;
}

}  // namespace uv_test
