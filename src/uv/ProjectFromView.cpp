/*
 * Works in two passes over the same polys, because no corner's u, v is known until every corner
 * has widened the shared ranges.
 */
#include "uv/ProjectFromView.h"

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "uv/UvIslands.h"

namespace {

struct Range {
    double lo = INFINITY, hi = -INFINITY;
    // The argument order matters: a NaN x fails both comparisons and leaves the range as it was.
    void Add(double x) { lo = std::min(lo, x), hi = std::max(hi, x); }
    // With lo 2 and hi 6, x = 3 gives 0.25; an infinite or NaN quotient becomes 0.
    double At(double x) const {
        const double t = hi > lo ? (x - lo) / (hi - lo) : 0.0;
        return std::isfinite(t) ? t : 0.0;
    }
};

}  // namespace

int32_t ProjectFromView(Model& model, const std::vector<int32_t>& polys, const Point4& right, const Point4& up) {
    Range across, down;
    int32_t written = 0;
    for (const int32_t i : polys) {
        if (!IsUnwrappable(model, i)) continue;
        const Poly& p = model.polys[static_cast<size_t>(i)];
        for (int k = 0; k < p.count; ++k) {
            const Point4 q(model.verts.location[static_cast<size_t>(p.verts[k])]);
            across.Add(Dot(q, right));
            down.Add(-Dot(q, up));
        }
    }
    for (const int32_t i : polys) {
        if (!IsUnwrappable(model, i)) continue;
        Poly& p = model.polys[static_cast<size_t>(i)];
        for (int k = 0; k < p.count; ++k) {
            const Point4 q(model.verts.location[static_cast<size_t>(p.verts[k])]);
            p.u[k] = static_cast<float>(across.At(Dot(q, right)));
            p.v[k] = static_cast<float>(down.At(-Dot(q, up)));
        }
        // A poly listed twice counts twice, though its second write repeats the same values.
        ++written;
    }
    return written;
}
