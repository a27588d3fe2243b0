// Ready-made primitives appended to the model: a single poly, a cube, a cone,
// a cylinder and a sphere.  Every corner list is in winding order, so that the
// plane of the first three corners faces outwards.

#include <cmath>
#include <vector>

#include "geometry/Append.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

// The full and half turns that the angle steps are made of.  They are
// deliberately a little short of 2 pi and pi: existing models were built
// with these values, and a sphere's seam vertex must land where theirs does.
constexpr double kFullTurn = 6.283184;
constexpr double kHalfTurn = 3.141592;
// Texture u and v of a sphere use the exact value.
constexpr double kPi = 3.141592653589793;
// A new single poly is a square of this half side, whatever the size.
constexpr double kPolyHalfSide = 64.0;

Point At(double x, double y, double z) {
    return Point(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Writes vertex count and corners into a freshly reset slot.
void SetCorners(Model& model, int32_t slot, std::initializer_list<int32_t> corners) {
    Poly& p = model.polys[slot];
    p.count = static_cast<int32_t>(corners.size());
    int k = 0;
    for (int32_t c : corners) p.verts[k++] = c;
}

void AddPoly(Model& model, std::initializer_list<int32_t> corners) {
    SetCorners(model, AppendResetPoly(model), corners);
}

// Every vertex from `firstVertex` and every poly from `firstPoly` joins the
// selection: vertices first, then polys.
void SelectNew(Model& model, Selection& selection, int32_t firstVertex, int32_t firstPoly) {
    for (int32_t v = firstVertex; v < model.verts.count; ++v) selection.SelectVertex(model, v, true);
    for (int32_t p = firstPoly; p < model.polyCount; ++p) selection.SelectPoly(model, p, true);
}

// An angle step rounded once to single precision.
double Step(double turn, int count) { return static_cast<float>(turn / count); }

}  // namespace

Outcome Model::CreatePoly(Selection& selection, int sides, double lx, double ly, double lz) {
    if (sides != 3 && sides != 4) return Outcome::NotDone();
    if (Outcome room = ClaimRoom(*this, sides, 1, "Poly"); !room.Ok()) return room;
    const int32_t n = verts.count, first = polyCount;
    const double h = kPolyHalfSide;
    const int32_t c0 = AppendVertex(*this, At(lx - h, ly + h, lz));
    const int32_t c1 = AppendVertex(*this, At(lx + h, ly + h, lz));
    const int32_t c2 = AppendVertex(*this, At(lx + h, ly - h, lz));
    if (sides == 3) {
        AddPoly(*this, {c2, c1, c0});
    } else {
        const int32_t c3 = AppendVertex(*this, At(lx - h, ly - h, lz));
        AddPoly(*this, {c3, c2, c1, c0});
    }
    SelectNew(*this, selection, n, first);
    return Outcome::Done();
}

Outcome Model::CreateCube(Selection& selection, double sx, double sy, double sz, double lx, double ly, double lz) {
    if (Outcome room = ClaimRoom(*this, 8, 6, "Cube"); !room.Ok()) return room;
    const int32_t n = verts.count, first = polyCount;
    const double x0 = lx - sx, x1 = lx + sx, y0 = ly - sy, y1 = ly + sy, z0 = lz - sz, z1 = lz + sz;
    const Point corner[8] = {At(x0, y1, z1), At(x1, y1, z1), At(x1, y0, z1), At(x0, y0, z1),
                             At(x0, y1, z0), At(x1, y1, z0), At(x1, y0, z0), At(x0, y0, z0)};
    for (const Point& c : corner) AppendVertex(*this, c);
    AddPoly(*this, {n + 3, n + 2, n + 1, n + 0});
    AddPoly(*this, {n + 7, n + 6, n + 2, n + 3});
    AddPoly(*this, {n + 4, n + 5, n + 6, n + 7});
    AddPoly(*this, {n + 5, n + 4, n + 0, n + 1});
    AddPoly(*this, {n + 6, n + 5, n + 1, n + 2});
    AddPoly(*this, {n + 4, n + 7, n + 3, n + 0});
    SelectNew(*this, selection, n, first);
    return Outcome::Done();
}

Outcome Model::CreateCone(Selection& selection, int faces, double sx, double sy, double sz, double lx, double ly,
                      double lz) {
    if (faces < 3) return Outcome::NotDone();
    const int64_t f = faces;
    const int64_t basePolys = f <= 4 ? 1 : f - 2;
    if (Outcome room = ClaimRoom(*this, 1 + f, f + basePolys, "Cone"); !room.Ok()) return room;
    const int32_t n = verts.count, first = polyCount;

    // The square base starts half a step round, so that its edges run
    // along the axes.
    const double step = Step(kFullTurn, faces);
    double angle = faces == 4 ? step * 0.5 : 0.0;
    const int32_t apex = AppendVertex(*this, At(lx, ly, lz + sz));
    for (int i = 0; i < faces; ++i, angle += step)
        AppendVertex(*this, At(lx + sx * std::sin(angle), ly + sy * std::cos(angle), lz - sz));

    const auto base = [&](int i) { return n + 1 + i % faces; };
    for (int i = 0; i < faces; ++i) AddPoly(*this, {apex, base(i + 1), base(i)});
    if (faces == 3)
        AddPoly(*this, {base(0), base(1), base(2)});
    else if (faces == 4)
        AddPoly(*this, {base(0), base(1), base(2), base(3)});
    else
        for (int i = 0; i + 2 < faces; ++i) AddPoly(*this, {base(0), base(i + 1), base(i + 2)});
    SelectNew(*this, selection, n, first);
    return Outcome::Done();
}

Outcome Model::CreateCylinder(Selection& selection, int sectors, int rings, double sx, double sy, double sz,
                          double lx, double ly, double lz) {
    if (sectors < 3 || rings < 1) return Outcome::NotDone();
    const int64_t s = sectors, r = rings;
    const int64_t capPolys = (s == 3 || s == 4) ? 1 : s == 8 ? 3 : s - 2;
    if (Outcome room = ClaimRoom(*this, (r + 1) * s, r * s + 2 * capPolys, "Cylinder"); !room.Ok()) return room;
    const int32_t n = verts.count, first = polyCount;

    // The angle runs on from ring to ring rather than starting again, as the
    // vertices have always been laid out.
    const double step = Step(kFullTurn, sectors);
    double angle = step * 0.5;
    for (int j = 0; j <= rings; ++j) {
        const double y = ly + sy - 2.0 * j * sy / rings;
        for (int i = 0; i < sectors; ++i, angle += step)
            AppendVertex(*this, At(lx + sx * std::sin(angle), y, lz - sz * std::cos(angle)));
    }

    for (int j = 0; j < rings; ++j) {
        const int32_t c = n + j * sectors;
        for (int i = 0; i < sectors; ++i) {
            const int32_t i1 = (i + 1) % sectors;
            AddPoly(*this, {c + i, c + i1, c + sectors + i1, c + sectors + i});
        }
    }

    const int32_t t = n, u = n + rings * sectors;
    if (sectors == 3) {
        AddPoly(*this, {t, t + 2, t + 1});
        AddPoly(*this, {u, u + 1, u + 2});
    } else if (sectors == 4) {
        AddPoly(*this, {t, t + 3, t + 2, t + 1});
        AddPoly(*this, {u, u + 1, u + 2, u + 3});
    } else if (sectors == 8) {
        AddPoly(*this, {t, t + 7, t + 6, t + 1});
        AddPoly(*this, {t + 1, t + 6, t + 5, t + 2});
        AddPoly(*this, {t + 2, t + 5, t + 4, t + 3});
        AddPoly(*this, {u, u + 1, u + 6, u + 7});
        AddPoly(*this, {u + 1, u + 2, u + 5, u + 6});
        AddPoly(*this, {u + 2, u + 3, u + 4, u + 5});
    } else {
        for (int i = 0; i + 2 < sectors; ++i) AddPoly(*this, {t, t + sectors - 1 - i, t + sectors - 2 - i});
        for (int i = 0; i + 2 < sectors; ++i) AddPoly(*this, {u, u + 1 + i, u + 2 + i});
    }
    SelectNew(*this, selection, n, first);
    return Outcome::Done();
}

Outcome Model::CreateSphere(Selection& selection, int sectors, int rings, double sx, double sy, double sz, double lx,
                        double ly, double lz) {
    if (sectors < 3 || rings < 0) return Outcome::NotDone();
    const int64_t s = sectors, r = rings;
    const int64_t ringVerts = (r + 1) * (s + 1);
    if (Outcome room = ClaimRoom(*this, ringVerts + 2, (r + 2) * s, "Sphere"); !room.Ok()) return room;
    const int32_t n = verts.count, first = polyCount;

    // Texture coordinates are known per vertex while the sphere is built
    // and are handed to the corners afterwards.
    std::vector<float> tu(static_cast<size_t>(ringVerts + 2)), tv(tu.size());
    const auto add = [&](const Point& p, double u, double v) {
        const int32_t i = AppendVertex(*this, p) - n;
        tu[static_cast<size_t>(i)] = static_cast<float>(u);
        tv[static_cast<size_t>(i)] = static_cast<float>(v);
    };

    // The rings stop one polar step short of each pole; the last vertex of a
    // ring repeats the first, so that the texture seam has vertices of its own.
    const double polarStep = kHalfTurn / (rings + 2);
    const double step = Step(kFullTurn, sectors);
    add(At(lx, ly, lz + sz), 0.5, 0.0);
    for (int j = 0; j <= rings; ++j) {
        const double phi = (j + 1) * polarStep;
        double theta = 0.0;
        for (int i = 0; i <= sectors; ++i, theta += step)
            add(At(lx + sx * std::sin(phi) * std::sin(theta), ly + sy * std::sin(phi) * std::cos(theta),
                   lz + sz * std::cos(phi)),
                1.0 - theta / (2.0 * kPi), phi / kPi);
    }
    add(At(lx, ly, lz - sz), 0.5, 1.0);

    const int32_t north = n, south = verts.count - 1;
    const auto ring = [&](int j) { return n + 1 + j * (sectors + 1); };
    for (int i = 0; i < sectors; ++i) AddPoly(*this, {north, ring(0) + i + 1, ring(0) + i});
    for (int j = 0; j < rings; ++j)
        for (int i = 1; i <= sectors; ++i)
            AddPoly(*this, {ring(j) + i - 1, ring(j) + i, ring(j + 1) + i, ring(j + 1) + i - 1});
    for (int i = 0; i < sectors; ++i) AddPoly(*this, {south, south - 2 - i, south - 1 - i});

    for (int32_t p = first; p < polyCount; ++p) {
        Poly& poly = polys[p];
        for (int k = 0; k < poly.count; ++k) {
            poly.u[k] = tu[static_cast<size_t>(poly.verts[k] - n)];
            poly.v[k] = tv[static_cast<size_t>(poly.verts[k] - n)];
        }
    }
    SelectNew(*this, selection, n, first);
    return Outcome::Done();
}
