#include "formats/ThreeDsNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The corner normals as the definition reads, with nothing shared between
// corners: every face of the mesh is looked at for every corner.
void PairwiseCornerNormals(ThreeDsMesh& mesh) {
    std::vector<Point> faceNormal;
    for (const ThreeDsTriangle& t : mesh.triangles) {
        const Point& a = mesh.vertices[t.index[0]];
        const Point& b = mesh.vertices[t.index[1]];
        const Point& c = mesh.vertices[t.index[2]];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        Point n(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
        n.Normalize();
        faceNormal.push_back(n);
    }
    for (size_t f = 0; f < mesh.triangles.size(); ++f) {
        ThreeDsTriangle& t = mesh.triangles[f];
        for (int k = 0; k < 3; ++k) {
            if (t.smoothing == 0) {
                t.normal[k] = faceNormal[f];
                continue;
            }
            std::vector<Point> seen;
            Point sum;
            for (size_t g = 0; g < mesh.triangles.size(); ++g) {
                for (uint16_t corner : mesh.triangles[g].index) {
                    if (corner != t.index[k] || (mesh.triangles[g].smoothing & t.smoothing) == 0) continue;
                    const Point& n = faceNormal[g];
                    bool same = false;
                    for (const Point& s : seen) same = same || s.x * n.x + s.y * n.y + s.z * n.z > 0.999999f;
                    if (same) continue;
                    if (seen.size() < 32) seen.push_back(n);
                    sum.x += n.x;
                    sum.y += n.y;
                    sum.z += n.z;
                }
            }
            sum.Normalize();
            t.normal[k] = sum;
        }
    }
}

// A small mesh built to meet every branch of the test of directions: many
// faces per vertex (more than 32 directions), faces repeated exactly, faces
// turned by less than the tolerance, faces with a repeated corner (zero
// normals), a vertex far out (normals of NaN), and overlapping words.
ThreeDsMesh RandomMesh(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::uniform_real_distribution<float> coord(-4.0f, 4.0f);
    ThreeDsMesh mesh;
    const int nv = 6 + pick(10);
    for (int v = 0; v < nv; ++v) {
        switch (pick(5)) {
            case 0: mesh.vertices.emplace_back(coord(rng), coord(rng), coord(rng)); break;
            case 1:  // just beside an earlier vertex: faces turned by a hair
                if (v > 0) {
                    const Point p = mesh.vertices[static_cast<size_t>(pick(v))];
                    mesh.vertices.emplace_back(p.x + 1e-4f, p.y, p.z - 1e-4f);
                    break;
                }
                [[fallthrough]];
            default:
                mesh.vertices.emplace_back(static_cast<float>(pick(3)), static_cast<float>(pick(3)),
                                           static_cast<float>(pick(2)));
        }
    }
    if (pick(4) == 0) mesh.vertices[0] = Point(std::numeric_limits<float>::max(), -3e38f, 1);
    const uint32_t words[] = {0, 1, 2, 3, 4, 6, 0x80000000u, 0xFFFFFFFFu};
    const int nf = 40 + pick(260);
    for (int f = 0; f < nf; ++f) {
        ThreeDsTriangle t;
        for (uint16_t& i : t.index) i = static_cast<uint16_t>(pick(nv));
        if (pick(8) == 0) t.index[1] = t.index[0];
        t.smoothing = pick(6) == 0 ? static_cast<uint32_t>(rng()) : words[pick(8)];
        mesh.triangles.push_back(t);
        if (pick(5) == 0) mesh.triangles.push_back(t);  // the same face again
    }
    return mesh;
}

TEST(ThreeDsNormalsTest, CornerNormalsAreBitForBitThoseOfThePairwiseWalk) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        ThreeDsMesh shared = RandomMesh(seed);
        ThreeDsMesh pairwise = shared;
        ComputeCornerNormals(shared);
        PairwiseCornerNormals(pairwise);
        for (size_t f = 0; f < shared.triangles.size(); ++f)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(std::memcmp(&shared.triangles[f].normal[k], &pairwise.triangles[f].normal[k], sizeof(Point)), 0)
                    << "seed " << seed << ", face " << f << ", corner " << k;
    }
}

}  // namespace
