// The conformal layout through CGAL's surface mesh parameterization, which
// solves the least-squares system on a CGAL surface mesh built from the
// island; the held corners are given to it as an already parameterized
// border.

#include "uv/LayFlat.h"

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_parameterization/Error_code.h>
#include <CGAL/Surface_mesh_parameterization/LSCM_parameterizer_3.h>
#include <CGAL/Surface_mesh_parameterization/Two_vertices_parameterizer_3.h>

#include <array>
#include <cmath>
#include <numeric>

#include "model/Model.h"

namespace {

using Kernel = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
using VertexIndex = Mesh::Vertex_index;
namespace SMP = CGAL::Surface_mesh_parameterization;

// The border parameterizer when the caller holds corners: they are already
// written and marked, so there is nothing left to place.
class HeldBorder {
public:
    using Triangle_mesh = Mesh;
    using TriangleMesh = Mesh;
    using halfedge_descriptor = Mesh::Halfedge_index;

    template <typename UvMap, typename IndexMap, typename DoneMap>
    SMP::Error_code parameterize(const Mesh&, halfedge_descriptor, UvMap, IndexMap, DoneMap) {
        return SMP::OK;
    }
    bool is_border_convex() const { return false; }
};

// The island as a triangle mesh.  Only island vertices that some triangle
// uses become mesh vertices (meshVertex[i], -1 for the others), numbered
// densely, as the solver sizes its system by the vertices it reaches and
// indexes it by their numbers.  Nothing when a triangle cannot join (the
// island is not an oriented surface) or the triangles fall apart into
// parts that no triangle joins.
std::optional<Mesh> IslandMesh(const Model& model, const UvIsland& island, std::vector<int32_t>& meshVertex) {
    std::vector<std::array<int32_t, 3>> triangles;
    triangles.reserve(island.polys.size() * 2);
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 1; k + 1 < p.count; ++k) {
            const int32_t a = island.VertexOf(n, 0), b = island.VertexOf(n, k), c = island.VertexOf(n, k + 1);
            if (a != b && b != c && a != c) triangles.push_back({a, b, c});
        }
    }
    meshVertex.assign(island.modelVertex.size(), -1);
    Mesh mesh;
    mesh.reserve(island.modelVertex.size(), triangles.size() * 3, triangles.size());
    for (const auto& t : triangles)
        for (const int32_t i : t)
            if (meshVertex[static_cast<size_t>(i)] < 0) {
                const Point& q = model.verts.location[static_cast<size_t>(island.modelVertex[static_cast<size_t>(i)])];
                meshVertex[static_cast<size_t>(i)] = static_cast<int32_t>(mesh.add_vertex(Kernel::Point_3(q.x, q.y, q.z)));
            }
    std::vector<int32_t> part(mesh.number_of_vertices());
    std::iota(part.begin(), part.end(), 0);
    const auto find = [&](int32_t x) {
        while (part[static_cast<size_t>(x)] != x) x = part[static_cast<size_t>(x)] = part[static_cast<size_t>(part[static_cast<size_t>(x)])];
        return x;
    };
    int32_t parts = static_cast<int32_t>(part.size());
    for (const auto& t : triangles) {
        const auto at = [&](int j) { return VertexIndex(static_cast<uint32_t>(meshVertex[static_cast<size_t>(t[static_cast<size_t>(j)])])); };
        if (mesh.add_face(at(0), at(1), at(2)) == Mesh::null_face()) return std::nullopt;
        for (int j = 1; j < 3; ++j) {
            const int32_t x = find(static_cast<int32_t>(at(0))), y = find(static_cast<int32_t>(at(j)));
            if (x != y) part[static_cast<size_t>(std::max(x, y))] = std::min(x, y), --parts;
        }
    }
    if (parts != 1) return std::nullopt;
    return mesh;
}

// A poly's own plane: two unit axes from its Newell normal.
void PolyAxes(const Model& model, const Poly& p, Point4& x, Point4& y) {
    Point4 n(0, 0, 0);
    for (int k = 0; k < p.count; ++k) {
        const Point& a = model.verts.location[static_cast<size_t>(p.verts[k])];
        const Point& b = model.verts.location[static_cast<size_t>(p.verts[(k + 1) % p.count])];
        n.x += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        n.y += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        n.z += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
    }
    n.Normalize();
    if (n.Length() == 0.0) n = Point4(0, 0, 1);
    // The first edge direction, or any axis across the normal for a poly
    // whose first edge has no length.
    x = Point4(model.verts.location[static_cast<size_t>(p.verts[1])]) -
        Point4(model.verts.location[static_cast<size_t>(p.verts[0])]);
    x = x - Point4(n.x * Dot(x, n), n.y * Dot(x, n), n.z * Dot(x, n));
    if (x.Length() < 1e-12) x = std::abs(n.x) < 0.9 ? Cross(n, Point4(1, 0, 0)) : Cross(n, Point4(0, 1, 0));
    x.Normalize();
    y = Cross(n, x);
}

}  // namespace

std::optional<std::vector<UvPoint>> LayFlatConformal(const Model& model, const UvIsland& island,
                                                     const std::vector<std::optional<UvPoint>>& held) {
    if (!island.hasBorder || island.modelVertex.size() < 3) return std::nullopt;
    std::vector<int32_t> meshVertex;
    std::optional<Mesh> built = IslandMesh(model, island, meshVertex);
    if (!built) return std::nullopt;
    Mesh& mesh = *built;
    Mesh::Halfedge_index border;
    for (const Mesh::Halfedge_index h : mesh.halfedges())
        if (mesh.is_border(h)) {
            border = h;
            break;
        }
    if (border == Mesh::null_halfedge()) return std::nullopt;

    auto uvMap = mesh.add_property_map<VertexIndex, Kernel::Point_2>("v:uv").first;
    auto doneMap = mesh.add_property_map<VertexIndex, bool>("v:held", false).first;
    int heldCount = 0;
    for (size_t i = 0; i < held.size() && i < meshVertex.size(); ++i)
        if (held[i] && meshVertex[i] >= 0) {
            // Held v goes in upside down, as the solver's layout is turned
            // the other way up below.
            const VertexIndex vi(static_cast<uint32_t>(meshVertex[i]));
            put(uvMap, vi, Kernel::Point_2(held[i]->u, -held[i]->v));
            put(doneMap, vi, true);
            ++heldCount;
        }
    // Every vertex held: nothing is left to solve for.
    if (heldCount == static_cast<int>(mesh.number_of_vertices())) {
        std::vector<UvPoint> out(island.modelVertex.size());
        for (size_t i = 0; i < meshVertex.size(); ++i)
            if (held[i]) out[i] = *held[i];
        return out;
    }
    auto indexMap = get(CGAL::vertex_index, mesh);
    SMP::Error_code status = SMP::OK;
    if (heldCount >= 2) {
        SMP::LSCM_parameterizer_3<Mesh, HeldBorder> solver;
        status = solver.parameterize(mesh, border, uvMap, indexMap, doneMap);
    } else {
        for (const VertexIndex vi : mesh.vertices()) put(doneMap, vi, false);
        SMP::LSCM_parameterizer_3<Mesh> solver;
        status = solver.parameterize(mesh, border, uvMap, indexMap, doneMap);
    }
    if (status != SMP::OK) return std::nullopt;

    std::vector<UvPoint> solved(mesh.number_of_vertices());
    for (const VertexIndex vi : mesh.vertices()) {
        const Kernel::Point_2& q = get(uvMap, vi);
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return std::nullopt;
        // The solver lays triangles counter-clockwise with v up; image rows
        // grow downwards, so v turns over to keep the front unmirrored.
        solved[vi] = {.u = q.x(), .v = -q.y()};
    }
    // An island vertex that only collapsed triangles use sits with the
    // first vertex of the mesh: its polys have no area to show.
    std::vector<UvPoint> out(island.modelVertex.size(), solved[0]);
    for (size_t i = 0; i < meshVertex.size(); ++i)
        if (meshVertex[i] >= 0) out[i] = solved[static_cast<size_t>(meshVertex[i])];
    return out;
}

std::vector<UvPoint> LayFlatPerPoly(const Model& model, const UvIsland& island) {
    std::vector<UvPoint> out(island.polys.size() * kMaxPolyVerts);
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        Point4 x, y;
        PolyAxes(model, p, x, y);
        for (int k = 0; k < p.count; ++k) {
            const Point4 q(model.verts.location[static_cast<size_t>(p.verts[k])]);
            out[n * kMaxPolyVerts + static_cast<size_t>(k)] = {.u = Dot(q, x), .v = -Dot(q, y)};
        }
    }
    return out;
}
