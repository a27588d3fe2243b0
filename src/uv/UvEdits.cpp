/*
 * Edits listed polys in place: one edit reflects their coordinates in two passes, the first
 * finding the extent that the second turns about, and the other rewrites their pin masks.
 */
#include "uv/UvEdits.h"

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "uv/UvIslands.h"

int32_t MirrorLayout(Model& model, const std::vector<int32_t>& polys, UvDirection direction) {
    const auto coordinate = [direction](Poly& p, int k) -> float& { return direction == UvDirection::U ? p.u[k] : p.v[k]; };
    double lo = INFINITY, hi = -INFINITY;
    for (const int32_t i : polys) {
        if (!IsUnwrappable(model, i)) continue;
        Poly& p = model.polys[static_cast<size_t>(i)];
        for (int k = 0; k < p.count; ++k) lo = std::min(lo, double(coordinate(p, k))), hi = std::max(hi, double(coordinate(p, k)));
    }
    // With no usable poly lo stays above hi, and an infinite corner leaves the sum not finite;
    // either way nothing has been written yet.
    if (!(hi >= lo) || !std::isfinite(lo + hi)) return 0;
    const double sum = lo + hi;
    int32_t changed = 0;
    for (const int32_t i : polys) {
        if (!IsUnwrappable(model, i)) continue;
        Poly& p = model.polys[static_cast<size_t>(i)];
        // For an extent of 0.2 to 0.6 the sum is 0.8, so 0.2 becomes 0.6 and 0.5 becomes 0.3.
        for (int k = 0; k < p.count; ++k) coordinate(p, k) = static_cast<float>(sum - coordinate(p, k));
        ++changed;
    }
    return changed;
}

int32_t PinCorners(Model& model, const std::vector<int32_t>& polys, bool on) {
    int32_t changed = 0;
    for (const int32_t i : polys) {
        if (!IsUnwrappable(model, i)) continue;
        Poly& p = model.polys[static_cast<size_t>(i)];
        // One bit per corner: 4 corners give 15, and 8 give 255, which just fills the byte.
        const auto all = static_cast<uint8_t>((1u << p.count) - 1u);
        const uint8_t pins = on ? all : 0;
        if (p.pinnedCorners != pins) p.pinnedCorners = pins, ++changed;
    }
    return changed;
}
