/*
 * Turns triangles read from a glTF file back into polys of three or more corners. The two Read
 * functions take the poly lists and the surface list out of JSON extras, checking each number
 * before it is converted. RebuildGltfPolys later checks those lists against the triangles and
 * positions actually read, walks the triangles fan by fan, and merges positions that share a model
 * vertex number. It builds in local vectors and touches its output only after the last check has
 * passed.
 */
#include "formats/GltfPolys.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/Limits.h"

namespace {

// A whole number from 0 to `max`, or false.
bool WholeNumber(const tinygltf::Value& v, double max, uint32_t& out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetNumberAsDouble();
    // Written as a negated range test so that NaN fails too. The range must be settled before the
    // cast below, because converting an out-of-range double to uint32_t is undefined.
    if (!(d >= 0 && d <= max) || d != std::floor(d)) return false;
    out = static_cast<uint32_t>(d);
    return true;
}

// On false, `out` may already be resized and partly filled, so callers must go by the answer.
bool NumberList(const tinygltf::Value& object, const char* key, double max, std::vector<uint32_t>& out) {
    if (!object.IsObject() || !object.Has(key)) return false;
    const tinygltf::Value& list = object.Get(key);
    if (!list.IsArray()) return false;
    out.resize(list.ArrayLen());
    for (size_t i = 0; i < out.size(); ++i)
        if (!WholeNumber(list.Get(static_cast<int>(i)), max, out[i])) return false;
    return true;
}

constexpr double kAnyWord = std::numeric_limits<uint32_t>::max();

// The fan that starts at triangle `t` makes a poly of `n` corners: each
// triangle after the first turns about the first corner from the last
// edge of the one before.  False when the triangles are not such a fan.
bool FanCorners(const std::vector<GltfTriangle>& tris, size_t t, int n, int32_t (&position)[kMaxPolyVerts],
                float (&u)[kMaxPolyVerts], float (&v)[kMaxPolyVerts]) {
    const GltfTriangle& first = tris[t];
    for (int k = 0; k < 3; ++k) {
        position[k] = first.corner[static_cast<size_t>(k)];
        u[k] = first.u[static_cast<size_t>(k)];
        v[k] = first.v[static_cast<size_t>(k)];
    }
    // Corner k comes from triangle t + k - 2. For n = 5, corners 3 and 4 are the last corners of
    // triangles t + 1 and t + 2. The caller must ensure that n - 2 triangles exist from `t` on.
    for (int k = 3; k < n; ++k) {
        const GltfTriangle& tri = tris[t + static_cast<size_t>(k - 2)];
        if (tri.corner[0] != position[0] || tri.corner[1] != position[k - 1] || tri.texture != first.texture)
            return false;
        position[k] = tri.corner[2];
        u[k] = tri.u[2];
        v[k] = tri.v[2];
    }
    return true;
}

// Compares bytes, not values, so 0.0 and -0.0 count as different points.
bool SamePoint(const Point& a, const Point& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

bool ReadGltfPolyRun(const tinygltf::Value& extras, GltfPolyRun& run) {
    if (!extras.IsObject() || !extras.Has(kPolysExtra)) return false;
    const tinygltf::Value& polys = extras.Get(kPolysExtra);
    std::vector<uint32_t> corners;
    if (!NumberList(polys, "corners", kMaxPolyVerts, corners) || !NumberList(polys, "flags", kAnyWord, run.flags) ||
        !NumberList(polys, "colours", 0xFFFFFF, run.colours) || !NumberList(polys, "surfaces", kAnyWord, run.surfaces))
        return false;
    const size_t n = corners.size();
    if (run.flags.size() != n || run.colours.size() != n || run.surfaces.size() != n) return false;
    run.corners.assign(corners.begin(), corners.end());
    // RebuildGltfPolys relies on this minimum: c - 2 is then at least 1, so no poly takes zero
    // triangles or wraps the sum.
    return std::all_of(corners.begin(), corners.end(), [](uint32_t c) { return c >= 3; });
}

bool ReadGltfSurfaces(const tinygltf::Value& extras, std::vector<SurfaceRecord>& out) {
    if (!extras.IsObject() || !extras.Has(kSurfacesExtra)) return false;
    const tinygltf::Value& list = extras.Get(kSurfacesExtra);
    if (!list.IsArray() || list.ArrayLen() > static_cast<size_t>(kMaxPolys)) return false;
    out.clear();
    for (size_t i = 0; i < list.ArrayLen(); ++i) {
        const tinygltf::Value& s = list.Get(static_cast<int>(i));
        SurfaceRecord r;
        if (!s.IsObject() || !s.Has("id") || !s.Has("name") || !s.Has("colour") || !s.Has("props")) return false;
        if (!WholeNumber(s.Get("id"), kAnyWord, r.id) || !WholeNumber(s.Get("colour"), kAnyWord, r.colour) ||
            !WholeNumber(s.Get("props"), kAnyWord, r.props) || !s.Get("name").IsString())
            return false;
        const std::string& name = s.Get("name").Get<std::string>();
        std::memcpy(r.name, name.data(), std::min(name.size(), static_cast<size_t>(kNameSize)));
        out.push_back(r);
    }
    return true;
}

bool RebuildGltfPolys(const GltfContents& g, int32_t slots, ModelRecords& out) {
    if (g.polyRuns.empty() || g.modelVertex.size() != g.positions.size()) return false;
    // The runs must cover every triangle, in order.
    size_t next = 0, polyCount = 0;
    for (const GltfPolyRun& run : g.polyRuns) {
        if (run.firstTriangle != next) return false;
        size_t made = 0;
        // A poly of c corners takes c - 2 triangles: corners 4, 3, 5 need 2 + 1 + 3 = 6.
        for (int32_t c : run.corners) made += static_cast<size_t>(c - 2);
        if (made != run.triangles) return false;
        next += run.triangles;
        polyCount += run.corners.size();
    }
    // Catches triangles left over after the last run. With this equality, the fan walk below
    // cannot index past the triangle list.
    if (next != g.triangles.size() || polyCount > static_cast<size_t>(kMaxPolys)) return false;

    // The model's vertex numbers, in their order, become the vertex list;
    // every position written for one of them must be the same point.
    std::vector<int32_t> numbers;
    for (int32_t n : g.modelVertex) {
        // The reader stores -1 where a position has no usable number; one such position refuses
        // the whole rebuild.
        if (n < 0) return false;
        numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    // Gaps close here: numbers 7, 2, 7, 9 become 2, 7, 9, and both positions numbered 7 map to
    // vertex 1.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.size() > static_cast<size_t>(kMaxVertices)) return false;
    std::vector<int32_t> vertexOf(g.positions.size());
    std::vector<Point> location(numbers.size());
    std::vector<bool> placed(numbers.size(), false);
    for (size_t i = 0; i < g.positions.size(); ++i) {
        // The search always finds an exact match, since `numbers` was built from these same
        // values.
        const size_t at = static_cast<size_t>(std::lower_bound(numbers.begin(), numbers.end(), g.modelVertex[i]) - numbers.begin());
        if (placed[at] && !SamePoint(location[at], g.positions[i])) return false;
        location[at] = g.positions[i];
        placed[at] = true;
        vertexOf[i] = static_cast<int32_t>(at);
    }

    std::vector<Poly> polys;
    polys.reserve(polyCount);
    for (const GltfPolyRun& run : g.polyRuns) {
        size_t t = run.firstTriangle;
        for (size_t i = 0; i < run.corners.size(); ++i) {
            const int n = run.corners[i];
            int32_t position[kMaxPolyVerts];
            Poly& p = polys.emplace_back();
            if (!FanCorners(g.triangles, t, n, position, p.u, p.v)) return false;
            p.count = n;
            for (int k = 0; k < n; ++k) p.verts[k] = vertexOf[static_cast<size_t>(position[k])];
            // The first triangle speaks for the whole fan, because FanCorners refuses one whose
            // texture changes.
            const int32_t texture = g.triangles[t].texture;
            p.texture = texture >= 0 && texture < slots ? texture : -1;
            p.flags = run.flags[i];
            p.colour = run.colours[i];
            // Without a valid surface list the run's ids would refer to nothing, so they are
            // dropped.
            p.surface = g.surfaceList ? run.surfaces[i] : 0;
            t += static_cast<size_t>(n - 2);
        }
    }
    // Nothing below answers false, which keeps `out` unchanged on every refusal. The sizes that
    // follow come from `out.location`, as the local vector has been moved from.
    out.location = std::move(location);
    out.normal.assign(out.location.size(), Point());
    out.flags.assign(out.location.size(), 0);
    out.polys = std::move(polys);
    if (g.surfaceList) out.surfaces = g.surfaces;
    return true;
}
