#include "dialogs/PolyTools.h"

#include <cstdio>

#include "document/QuarnDoc.h"
#include "math/Plane.h"
#include "model/Model.h"
#include "platform/MessageBox.h"

namespace {

// Below this length the mean normal of a poly's corner planes names no
// direction (the corners fold back onto each other).
constexpr double kDegenerateNormal = 1e-9;

bool UsedPoly(const Model& model, int32_t poly) {
    if (poly < 0 || poly >= model.polyCount) return false;
    const Poly& p = model.polys[static_cast<size_t>(poly)];
    if (p.count < 3 || p.count > kMaxPolyVerts) return false;
    for (int i = 0; i < p.count; ++i)
        if (p.verts[i] < 0 || p.verts[i] >= model.verts.count) return false;
    return true;
}

// The poly's corner locations as computation points (w = 1).
int Corners(const Model& model, int32_t poly, Point4 out[kMaxPolyVerts]) {
    const Poly& p = model.polys[static_cast<size_t>(poly)];
    for (int i = 0; i < p.count; ++i) out[i] = Point4(model.verts.location[static_cast<size_t>(p.verts[i])]);
    return p.count;
}

}  // namespace

std::string SurfaceNameFor(const QuarnDoc& doc, uint32_t surface) {
    const int index = doc.FindSurface(surface);
    if (index < 0 || index >= static_cast<int>(doc.surfaces.size())) return "(unknown)";
    return doc.surfaces[static_cast<size_t>(index)]->name;
}

std::string TextureNameFor(const Model& model, int32_t texture) {
    if (texture < 0 || texture >= model.textureCount) return "(none)";
    return model.textures[texture].name;
}

std::string CurvatureText(const Model& model, int32_t poly) {
    double curvature = 0.0;
    if (UsedPoly(model, poly)) {
        Point4 corners[kMaxPolyVerts];
        const int n = Corners(model, poly, corners);
        curvature = PolygonCurvature(corners, n);
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7.5f", curvature);
    return buf;
}

int TrianglesNeeded(const Model& model, const std::vector<int32_t>& polys) {
    int needed = 0;
    for (int32_t p : polys)
        if (UsedPoly(model, p) && model.polys[static_cast<size_t>(p)].count >= 4)
            needed += model.polys[static_cast<size_t>(p)].count - 3;
    return needed;
}

int TriangulatePoly(Model& model, int32_t poly) {
    if (!UsedPoly(model, poly)) return 0;
    const int n = model.polys[static_cast<size_t>(poly)].count;
    if (n < 4 || model.RoomForPolys() < n - 3) return 0;
    // The triangles' slots are made first, so that the reference below
    // stays valid while they are written.
    model.MakeRoom(0, n - 3);
    Poly& p = model.polys[static_cast<size_t>(poly)];
    for (int k = 0; k + 3 < n; ++k) {
        Poly& t = model.polys[static_cast<size_t>(model.polyCount + k)];
        t.CopyFrom(p);
        t.count = 3;
        // Corners 0, k + 2, k + 3 of the old poly, each with its own u and v.
        const int from[3] = {0, k + 2, k + 3};
        for (int i = 0; i < 3; ++i) {
            t.verts[i] = p.verts[from[i]];
            t.u[i] = p.u[from[i]];
            t.v[i] = p.v[from[i]];
        }
        for (int i = 3; i < kMaxPolyVerts; ++i) {
            t.verts[i] = 0;
            t.u[i] = t.v[i] = 0.0f;
        }
        // The new triangles do not join the Selection, so their marks stay
        // off as well and marks and lists keep agreeing.
        t.selected = 0;
    }
    model.polyCount += n - 3;
    p.count = 3;
    return n - 3;
}

int TriangulatePolys(Model& model, const std::vector<int32_t>& polys) {
    if (TrianglesNeeded(model, polys) > model.RoomForPolys()) {
        ShowMessage("Not enough room to triangulate: a model holds at most 16384 polys", "ERROR");
        return 0;
    }
    for (int32_t p : polys) TriangulatePoly(model, p);
    return 1;
}

void FlattenPoly(Model& model, int32_t poly) {
    if (!UsedPoly(model, poly)) return;
    Point4 corners[kMaxPolyVerts];
    const int n = Corners(model, poly, corners);
    // The mean plane's normal is shorter than 1 for a warped poly, and a
    // projection along a short normal stops short of the plane; scaled to
    // unit length it describes the same plane and lands the corners on it.
    Plane plane = PolygonPlane(corners, n);
    const double length = plane.n.Length();
    if (!(length > kDegenerateNormal)) return;  // folded flat: no plane to put it on
    plane.n = Point4(plane.n.x / length, plane.n.y / length, plane.n.z / length, 1.0);
    plane.d /= length;
    const Poly& p = model.polys[static_cast<size_t>(poly)];
    for (int i = 0; i < n; ++i) {
        // Read again: an earlier corner at the same place has moved it.
        const Point corner = model.verts.location[static_cast<size_t>(p.verts[i])];
        const Point onPlane(plane.Project(Point4(corner)));
        for (int32_t v = 0; v < model.verts.count; ++v) {
            Point& location = model.verts.location[static_cast<size_t>(v)];
            if (location == corner) location = onPlane;
        }
    }
}
