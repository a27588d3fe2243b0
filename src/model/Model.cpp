#include "model/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>


Model::Model() : textures(new Material[kMaxTextures]) {}

Model::Model(NoSlots) : Model() {}

bool Model::HasSlots() const {
    return verts.HasSlots() && polys.size() >= static_cast<size_t>(std::max(polyCount, 0));
}

void Model::MakeSlots() { MakeRoom(0, 0); }

void Model::MakeRoom(int32_t moreVerts, int32_t morePolys) {
    verts.MakeRoom(moreVerts);
    polys.MakeRoom(static_cast<size_t>(std::clamp(polyCount + std::max(morePolys, 0), 0, kMaxPolys)));
}

void Model::TakeSlots(std::vector<Point>&& location, std::vector<Point>&& normal, std::vector<uint32_t>&& flags,
                      std::vector<Poly>&& polyList) {
    const size_t nv = std::min(location.size(), static_cast<size_t>(kMaxVertices));
    const size_t np = std::min(polyList.size(), static_cast<size_t>(kMaxPolys));
    // Everything that may allocate comes first, so that running out of
    // memory leaves the model as it was.  A file holds no selection: the
    // marks start at 0, not as the last model left them.
    VertexList<int32_t> marks;
    marks.resize(nv);
    location.resize(nv);
    normal.resize(nv);
    flags.resize(nv);
    polyList.resize(np);

    verts.location.Adopt(std::move(location));
    verts.normal.Adopt(std::move(normal));
    verts.flags.Adopt(std::move(flags));
    std::swap(verts.selected, marks);
    polys.Adopt(std::move(polyList));
    verts.count = static_cast<int32_t>(nv);
    polyCount = static_cast<int32_t>(np);
}

void Model::Clear() {
    verts.count = 0;
    polyCount = 0;
    textureCount = 0;
    for (int i = 0; i < kMaxTextures; ++i) {
        std::memset(textures[i].name, 0, kNameSize);
        textures[i].image.Clear();
    }
}

void Model::CopyFrom(const Model& other) {
    if (&other == this) return;
    const int32_t n = other.CheckedVertexCount();
    const int32_t np = other.CheckedPolyCount();
    verts.count = n;
    polyCount = np;
    MakeSlots();
    for (int32_t v = 0; v < n; ++v) {
        verts.location[v] = other.verts.location[v];
        verts.normal[v] = other.verts.normal[v];
        verts.selected[v] = other.verts.selected[v];
    }
    for (int32_t i = 0; i < np; ++i) polys[i] = other.polys[i];
    const int32_t texturesUsed = other.CheckedTextureCount();
    for (int i = 0; i < kMaxTextures; ++i) {
        if (i < texturesUsed) {
            std::memcpy(textures[i].name, other.textures[i].name, kNameSize);
            textures[i].image.CopyFrom(other.textures[i].image);
        } else if (i < textureCount) {
            std::memset(textures[i].name, 0, kNameSize);
            textures[i].image.Clear();
        }
    }
    textureCount = texturesUsed;
}

void Model::ClearMarks() {
    // Only the marks that are set are written, so that the lists see no
    // change where there is none (slots not made read as new, unselected).
    const VertexSet& current = verts;
    const PolyList& held = polys;
    for (size_t v = 0; v < current.selected.size(); ++v)
        if (current.selected[v]) verts.selected[v] = 0;
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i].selected) polys[i].selected = 0;
}

void Model::Purge() {
    // 1. Close the gaps left by deleted polys, keeping their order.
    const int32_t polysBefore = polyCount;
    int32_t kept = 0;
    for (int32_t i = 0; i < polyCount; ++i) {
        if (polys[i].state & PolyState::Deleted) continue;
        if (kept != i) polys[kept].CopyFrom(polys[i]);
        ++kept;
    }
    polyCount = kept;

    // 2. A vertex marked unused stays only when a remaining poly uses it.
    const int32_t n = verts.count;
    std::vector<uint8_t> used(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < polyCount; ++i) {
        const Poly& p = polys[i];
        for (int k = 0; k < p.Corners(); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < n) used[static_cast<size_t>(p.verts[k])] = 1;
    }

    // 3. Stayers take the indices 0, 1, 2, ... in their old order.  The move
    // is done here rather than through VertexSet::CopyVertex, which refuses
    // when the set is full and would leave a full model half renumbered.
    std::vector<int32_t> newIndex(static_cast<size_t>(n), -1);
    int32_t next = 0;
    for (int32_t v = 0; v < n; ++v) {
        const bool unused = (verts.flags[v] & VertexFlag::Unused) != 0;
        if (unused && !used[static_cast<size_t>(v)]) continue;
        if (unused) verts.flags[v] &= ~VertexFlag::Unused;
        if (next != v) {
            verts.location[next] = verts.location[v];
            verts.flags[next] = verts.flags[v];
            verts.selected[next] = 0;
        }
        newIndex[static_cast<size_t>(v)] = next++;
    }
    verts.count = next;

    // 4. Renumber the corners.
    for (int32_t i = 0; i < polyCount; ++i) {
        Poly& p = polys[i];
        for (int k = 0; k < p.Corners(); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < n) p.verts[k] = newIndex[static_cast<size_t>(p.verts[k])];
    }
    if (kept != polysBefore || next != n) ++renumberings;
}

namespace {

// A corner's location.  Corners always name used vertices; one that does not
// (a broken invariant) reads as the origin rather than outside the arrays.
Point4 Corner(const VertexSet& verts, int32_t v) {
    return v >= 0 && v < kMaxVertices ? Point4(verts.location[static_cast<size_t>(v)]) : Point4();
}

// The plane and centroid of p into `plane` and `centroid`, which start as
// p's own: fewer than three corners clear the plane, none keeps the centroid.
void PlaneAndCentroid(const VertexSet& verts, const Poly& p, Plane& plane, Point& centroid) {
    const int n = p.Corners();
    if (n >= 3) {
        plane.FromPoints(Corner(verts, p.verts[0]), Corner(verts, p.verts[1]), Corner(verts, p.verts[2]));
    } else {
        plane.Clear();
    }
    double x = 0, y = 0, z = 0;
    for (int k = 0; k < n; ++k) {
        const Point4 q = Corner(verts, p.verts[k]);
        x += q.x;
        y += q.y;
        z += q.z;
    }
    if (n > 0) centroid = Point(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

template <typename F>
bool SameBits(const F& a, const F& b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

}  // namespace

void ComputePlaneAndCentroid(const VertexSet& verts, Poly& p) { PlaneAndCentroid(verts, p, p.plane, p.centroid); }

namespace {

// True when corner k names the same vertex as an earlier corner of the poly.
bool NamedBefore(const Poly& p, int k) {
    for (int j = 0; j < k; ++j)
        if (p.verts[j] == p.verts[k]) return true;
    return false;
}

}  // namespace

RecomputeReport Model::Recompute() {
    // One pass over the polys: each one's plane and centroid, then its normal
    // added to the sums of its vertices.  Sums run in poly order, and a poly
    // naming a vertex twice counts once, so the result is the per-vertex
    // definition's bit for bit.  Every value is written only where it
    // changes: the lists then tell the undo history which blocks changed,
    // and a small edit of a large model costs the history a few blocks.
    const int32_t n = verts.count;
    verts.MakeSlots();
    const VertexSet& current = verts;
    const PolyList& held = polys;
    static thread_local std::vector<Point> sums;
    sums.resize(static_cast<size_t>(n));
    std::vector<int32_t> uses(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < polyCount; ++i) {
        const Poly& p = held[i];
        Plane plane = p.plane;
        Point centroid = p.centroid;
        PlaneAndCentroid(current, p, plane, centroid);
        if (!SameBits(plane, p.plane) || !SameBits(centroid, p.centroid)) {
            Poly& w = polys[i];
            w.plane = plane;
            w.centroid = centroid;
        }
        const Point nrm(plane.n);
        for (int k = 0; k < p.Corners(); ++k) {
            const int32_t v = p.verts[k];
            if (v < 0 || v >= n || NamedBefore(p, k)) continue;
            Point& s = sums[static_cast<size_t>(v)];
            // A vertex's sum starts at its first normal, which is then also
            // the one poly's normal as it stands when no other follows.
            if (uses[static_cast<size_t>(v)]++ == 0) {
                s = nrm;
                continue;
            }
            s.x += nrm.x;
            s.y += nrm.y;
            s.z += nrm.z;
        }
    }
    int unused = 0;
    for (int32_t v = 0; v < n; ++v) {
        const int32_t c = uses[static_cast<size_t>(v)];
        if (c == 0) {
            if (!(current.flags[v] & VertexFlag::Unused)) verts.flags[v] |= VertexFlag::Unused;
            ++unused;
            continue;
        }
        Point s = sums[static_cast<size_t>(v)];
        if (c > 1) {
            // The definition sums from zero, whose sum is never a negative
            // zero: adding zero turns the one a sum from the first normal can
            // give (all of them negative zeros) positive, and changes nothing
            // else.
            s.x = (s.x + 0.0f) / static_cast<float>(c);
            s.y = (s.y + 0.0f) / static_cast<float>(c);
            s.z = (s.z + 0.0f) / static_cast<float>(c);
            s.Normalize();
        }
        if (!SameBits(s, current.normal[v])) verts.normal[v] = s;
    }

    return RecomputeReport{.unused = unused};
}

void Model::KeepUnusedVerts() {
    const VertexSet& current = verts;
    for (int32_t v = 0; v < verts.count; ++v)
        if (current.flags[v] & VertexFlag::Unused) verts.flags[v] &= ~VertexFlag::Unused;
}

double Model::Radius() const {
    // The largest squared length, then its root: the same value as the
    // largest length (the root is correctly rounded and keeps order, and
    // lengths that are not numbers are passed over alike), at one square
    // root per model instead of one per vertex.
    double largest = 0.0;
    for (int32_t v = 0; v < verts.count; ++v) {
        const double x = verts.location[v].x, y = verts.location[v].y, z = verts.location[v].z;
        largest = std::max(largest, x * x + y * y + z * z);
    }
    return std::sqrt(largest);
}

void Model::Scale(float factor) {
    for (int32_t v = 0; v < verts.count; ++v) {
        Point& p = verts.location[v];
        p.x *= factor;
        p.y *= factor;
        p.z *= factor;
    }
}

const Bitmap* Model::TextureImage(int32_t index) const {
    if (index < 0 || index >= textureCount) return nullptr;
    const Bitmap& b = textures[index].image;
    return b.HasIndexed() ? &b : nullptr;
}
