/*
 * Builds a table from vertices to the poly corners on them in two passes over the polys, then
 * answers edge queries from it. The entries hold slots and corner numbers, so the queries read the
 * neighbouring vertices from the live model. An index therefore fits only the polys it was built
 * from, and queries belong before an edit rewrites them.
 */
#include "geometry/CornerIndex.h"

#include "geometry/Append.h"
#include "model/Limits.h"
#include "model/Model.h"

namespace {

bool Indexed(const Model& model, int32_t p) {
    return IsWorkablePoly(model, p) && (model.polys[p].state & PolyState::Deleted) == 0;
}

}  // namespace

CornerIndex::CornerIndex(const Model& model) : model_(model) {
    const int32_t n = model.CheckedVertexCount();
    // Counts go in one place up, so that the running sum turns start_[v] into the first corner of
    // v and start_[v + 1] into its end. With 2, 0 and 3 corners on three vertices, 0 2 0 3 becomes
    // 0 2 2 5.
    start_.assign(static_cast<size_t>(n) + 1, 0);
    const int32_t polyCount = model.CheckedPolyCount();
    for (int32_t p = 0; p < polyCount; ++p) {
        if (!Indexed(model, p)) continue;
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) ++start_[static_cast<size_t>(poly.verts[k]) + 1];
    }
    for (size_t v = 0; v < static_cast<size_t>(n); ++v) start_[v + 1] += start_[v];
    refs_.resize(static_cast<size_t>(start_[static_cast<size_t>(n)]));
    // Write positions that move on as corners are placed, leaving start_ intact. Both passes must
    // accept the same polys, or a corner would land in another vertex's range.
    std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
    for (int32_t p = 0; p < polyCount; ++p) {
        if (!Indexed(model, p)) continue;
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k)
            refs_[static_cast<size_t>(fill[static_cast<size_t>(poly.verts[k])]++)] = {.poly = p, .corner = k};
    }
}

std::span<const CornerRef> CornerIndex::At(int32_t v) const {
    if (v < 0 || static_cast<size_t>(v) + 1 >= start_.size()) return {};
    const auto s = static_cast<size_t>(start_[static_cast<size_t>(v)]);
    const auto e = static_cast<size_t>(start_[static_cast<size_t>(v) + 1]);
    return std::span<const CornerRef>(refs_.data() + s, e - s);
}

// Both look through the shorter of the two vertices' corner lists, so that
// asking about every edge at a pole costs what the edges' other ends hold.
std::vector<CornerRef> CornerIndex::DirectedUses(int32_t v, int32_t w) const {
    std::vector<CornerRef> out;
    if (At(v).size() <= At(w).size()) {
        for (const CornerRef& c : At(v))
            if (NextCorner(model_, c) == w) out.push_back(c);
        return out;
    }
    for (const CornerRef& c : At(w))
        if (PrevCorner(model_, c) == v) {
            // c stands at w, so the edge starts one corner back; adding count first takes corner 0
            // of a quad to 3, not -1.
            const int count = model_.polys[c.poly].count;
            out.push_back({.poly = c.poly, .corner = (c.corner + count - 1) % count});
        }
    return out;
}

int CornerIndex::EdgeUseCount(int32_t v, int32_t w) const {
    const bool fromV = At(v).size() <= At(w).size();
    const int32_t from = fromV ? v : w, to = fromV ? w : v;
    int n = 0;
    for (const CornerRef& c : At(from))
        if (NextCorner(model_, c) == to || PrevCorner(model_, c) == to) ++n;
    return n;
}

int32_t NextCorner(const Model& model, CornerRef c) {
    const Poly& p = model.polys[c.poly];
    return p.verts[(c.corner + 1) % p.count];
}

int32_t PrevCorner(const Model& model, CornerRef c) {
    const Poly& p = model.polys[c.poly];
    return p.verts[(c.corner + p.count - 1) % p.count];
}
