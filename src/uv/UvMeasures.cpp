// Layout measures.  The map of one triangle from its own plane to the
// layout is linear, with a 2 x 2 Jacobian J; its singular values s1 >= s2
// are the largest and smallest stretch.  s1 / s2 is 1 for a conformal
// (angle-keeping) map, s1 * s2 the change of area.

#include "uv/UvMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "model/Model.h"
#include "uv/UvIslands.h"

namespace {

struct Triangle {
    std::array<Point4, 3> at;      // model
    std::array<double, 6> uv{};   // u0 v0 u1 v1 u2 v2
    size_t listIndex = 0;
};

std::vector<Triangle> Triangles(const Model& model, const std::vector<int32_t>& polys) {
    std::vector<Triangle> out;
    for (size_t i = 0; i < polys.size(); ++i) {
        if (!IsUnwrappable(model, polys[i])) continue;
        const Poly& p = model.polys[static_cast<size_t>(polys[i])];
        for (int k = 1; k + 1 < p.count; ++k) {
            Triangle t;
            t.listIndex = i;
            const int c[3] = {0, k, k + 1};
            for (int j = 0; j < 3; ++j) {
                t.at[static_cast<size_t>(j)] = Point4(model.verts.location[static_cast<size_t>(p.verts[c[j]])]);
                t.uv[static_cast<size_t>(2 * j)] = p.u[c[j]];
                t.uv[static_cast<size_t>(2 * j + 1)] = p.v[c[j]];
            }
            out.push_back(t);
        }
    }
    return out;
}

double ModelArea(const Triangle& t) { return 0.5 * Cross(t.at[1] - t.at[0], t.at[2] - t.at[0]).Length(); }

// Signed layout area, positive for a triangle that shows its front with v
// growing downwards.
double LayoutArea(const Triangle& t) {
    const double* q = t.uv.data();
    return -0.5 * ((q[2] - q[0]) * (q[5] - q[1]) - (q[3] - q[1]) * (q[4] - q[0]));
}

// The two stretches s1 >= s2 of the triangle's map, with the layout scaled
// by `scale` (layout area per model area made 1 on average).
void Stretches(const Triangle& t, double scale, double& s1, double& s2) {
    // The triangle in its own plane: corner 0 at the origin, corner 1 on x.
    const Point4 e1 = t.at[1] - t.at[0], e2 = t.at[2] - t.at[0];
    const double x1 = e1.Length();
    Point4 ex = e1;
    ex.Normalize();
    const double x2 = Dot(e2, ex);
    const double y2 = Cross(ex, e2).Length();
    const double* q = t.uv.data();
    const double du1 = (q[2] - q[0]) * scale, dv1 = -(q[3] - q[1]) * scale;
    const double du2 = (q[4] - q[0]) * scale, dv2 = -(q[5] - q[1]) * scale;
    // J maps (x1, 0) to (du1, dv1) and (x2, y2) to (du2, dv2).
    const double a = du1 / x1, c = dv1 / x1;
    const double b = (du2 - a * x2) / y2, d = (dv2 - c * x2) / y2;
    // Singular values of [[a, b], [c, d]].
    const double e = (a + d) / 2, f = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
    const double qq = std::sqrt(e * e + h * h), r = std::sqrt(f * f + g * g);
    s1 = qq + r;
    s2 = std::abs(qq - r);
}

// Separating-axis test of two layout triangles with a tolerance, so that
// triangles meeting along an edge or at a point do not count.
bool Overlap(const Triangle& x, const Triangle& y, double eps) {
    const Triangle* tri[2] = {&x, &y};
    for (const Triangle* owner : tri)
        for (int e = 0; e < 3; ++e) {
            const double* q = owner->uv.data();
            const int f = (e + 1) % 3;
            const double nx = -(q[2 * f + 1] - q[2 * e + 1]), ny = q[2 * f] - q[2 * e];
            const double len = std::hypot(nx, ny);
            if (len == 0.0) continue;
            double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
            for (int s = 0; s < 2; ++s)
                for (int j = 0; j < 3; ++j) {
                    const double d = (tri[s]->uv[static_cast<size_t>(2 * j)] * nx + tri[s]->uv[static_cast<size_t>(2 * j + 1)] * ny) / len;
                    lo[s] = std::min(lo[s], d), hi[s] = std::max(hi[s], d);
                }
            if (hi[0] <= lo[1] + eps || hi[1] <= lo[0] + eps) return false;
        }
    return true;
}

}  // namespace

DistortionReport MeasureDistortion(const Model& model, const std::vector<int32_t>& polys) {
    DistortionReport report;
    report.perPoly.resize(polys.size());
    const std::vector<Triangle> tris = Triangles(model, polys);
    double area3 = 0.0, areaUv = 0.0;
    for (const Triangle& t : tris) area3 += ModelArea(t), areaUv += std::abs(LayoutArea(t));
    if (!(area3 > 0.0) || !(areaUv > 0.0)) return report;
    const double scale = std::sqrt(area3 / areaUv);
    std::vector<double> weight(polys.size(), 0.0);
    double total = 0.0;
    for (const Triangle& t : tris) {
        const double w = ModelArea(t);
        if (!(w > 0.0)) continue;
        UvDistortion d{.angle = kFlippedDistortion, .area = kFlippedDistortion};
        double s1 = 0.0, s2 = 0.0;
        if (LayoutArea(t) > 0.0) {
            Stretches(t, scale, s1, s2);
            if (s2 > 0.0) d = {.angle = std::min(s1 / s2 - 1.0, kFlippedDistortion),
                               .area = std::min(std::max(s1 * s2, 1.0 / (s1 * s2)) - 1.0, kFlippedDistortion)};
        }
        UvDistortion& p = report.perPoly[t.listIndex];
        p.angle += d.angle * w, p.area += d.area * w;
        weight[t.listIndex] += w;
        report.mean.angle += d.angle * w, report.mean.area += d.area * w;
        total += w;
    }
    for (size_t i = 0; i < polys.size(); ++i)
        if (weight[i] > 0.0) report.perPoly[i].angle /= weight[i], report.perPoly[i].area /= weight[i];
    report.mean.angle /= total, report.mean.area /= total;
    return report;
}

double TexelDensity(const Model& model, const std::vector<int32_t>& polys, int width, int height) {
    double area3 = 0.0, areaUv = 0.0;
    for (const Triangle& t : Triangles(model, polys)) area3 += ModelArea(t), areaUv += std::abs(LayoutArea(t));
    if (!(area3 > 0.0) || !(areaUv > 0.0) || width <= 0 || height <= 0) return 0.0;
    return std::sqrt(areaUv * width * height / area3);
}

std::vector<uint8_t> OverlappingPolys(const Model& model, const std::vector<int32_t>& polys) {
    std::vector<uint8_t> out(polys.size(), 0);
    const std::vector<Triangle> tris = Triangles(model, polys);
    if (tris.empty()) return out;
    // A uniform grid of about one triangle per cell: each triangle is
    // tested against those sharing a cell with its bounding box.
    double lu = INFINITY, hu = -INFINITY, lv = INFINITY, hv = -INFINITY;
    for (const Triangle& t : tris)
        for (int j = 0; j < 3; ++j)
            lu = std::min(lu, t.uv[static_cast<size_t>(2 * j)]), hu = std::max(hu, t.uv[static_cast<size_t>(2 * j)]),
            lv = std::min(lv, t.uv[static_cast<size_t>(2 * j + 1)]), hv = std::max(hv, t.uv[static_cast<size_t>(2 * j + 1)]);
    if (!std::isfinite(lu) || !std::isfinite(hu) || !std::isfinite(lv) || !std::isfinite(hv)) return out;
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(tris.size()))), 1, 1024);
    const double cw = std::max(hu - lu, 1e-12) / side, ch = std::max(hv - lv, 1e-12) / side;
    const double eps = 1e-9 * std::max({hu - lu, hv - lv, 1e-12});
    std::unordered_map<int64_t, std::vector<uint32_t>> cells;
    const auto cellRange = [&](const Triangle& t, int& x0, int& x1, int& y0, int& y1) {
        const double u0 = std::min({t.uv[0], t.uv[2], t.uv[4]}), u1 = std::max({t.uv[0], t.uv[2], t.uv[4]});
        const double v0 = std::min({t.uv[1], t.uv[3], t.uv[5]}), v1 = std::max({t.uv[1], t.uv[3], t.uv[5]});
        x0 = std::clamp(static_cast<int>((u0 - lu) / cw), 0, side - 1), x1 = std::clamp(static_cast<int>((u1 - lu) / cw), 0, side - 1);
        y0 = std::clamp(static_cast<int>((v0 - lv) / ch), 0, side - 1), y1 = std::clamp(static_cast<int>((v1 - lv) / ch), 0, side - 1);
    };
    for (size_t i = 0; i < tris.size(); ++i) {
        int x0, x1, y0, y1;
        cellRange(tris[i], x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<uint32_t>& cell = cells[static_cast<int64_t>(y) * side + x];
                for (const uint32_t j : cell) {
                    const Triangle& a = tris[i];
                    const Triangle& b = tris[j];
                    if (a.listIndex == b.listIndex || (out[a.listIndex] && out[b.listIndex])) continue;
                    if (Overlap(a, b, eps)) out[a.listIndex] = out[b.listIndex] = 1;
                }
                cell.push_back(static_cast<uint32_t>(i));
            }
    }
    return out;
}
