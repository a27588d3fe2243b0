/*
 * Lists the distinct edges of a model's polys and answers which poly corners use an edge, which
 * edges meet at a vertex and which edge starts at a poly corner. Build gathers one half-edge per
 * usable corner, sorts them by key so that equal edges become neighbours, folds each run into one
 * edge, then lists edges by vertex. Each step reads the arrays the step before it left, so their
 * order is fixed. Refresh rebuilds only when the stored poly corners or counts no longer match the
 * model; the queries read the arrays of the last Build.
 */
#include "model/EdgeIndex.h"

#include <algorithm>

#include "model/Model.h"

namespace {

// One radix digit of an edge key: 16 bits, so two passes sort any key.
constexpr int kDigitBits = 16;
constexpr size_t kDigitValues = size_t{1} << kDigitBits;

// The corners of poly p that the index takes, or 0 when it passes the poly over.
int UsableCorners(const Poly& p, int32_t vertexCount) {
    // Tested first, as the loop below reads verts up to count. One vertex out of range drops the
    // whole poly, not just that corner.
    if (p.count < 3 || p.count > kMaxPolyVerts) return 0;
    for (int k = 0; k < p.count; ++k)
        if (p.verts[k] < 0 || p.verts[k] >= vertexCount) return 0;
    return p.count;
}

}  // namespace

// ---- building -------------------------------------------------------------------

void EdgeIndex::GatherHalfEdges(const Model& model) {
    polyCount_ = model.CheckedPolyCount();
    vertexCount_ = model.CheckedVertexCount();
    corners_.clear();
    keys_.clear();
    halfEdges_.clear();
    // Slots that get no edge keep -1: those past a poly's last corner, those of a poly passed
    // over, and corners whose next vertex is the same one.
    polyEdges_.assign(static_cast<size_t>(polyCount_) * kMaxPolyVerts, -1);
    for (int32_t i = 0; i < polyCount_; ++i) {
        const Poly& p = model.polys[i];
        const int n = p.Corners();
        // Recorded before the usability test, so that IsCurrent also notices changes in polys that
        // are passed over.
        corners_.push_back(p.count);
        corners_.insert(corners_.end(), p.verts, p.verts + n);
        if (UsableCorners(p, vertexCount_) == 0) continue;
        for (int k = 0; k < n; ++k) {
            const int32_t v = p.verts[k], w = p.verts[(k + 1) % n];
            // With corners 4, 4, 5, 6 the first is skipped and three half-edges remain. An edge
            // from a vertex to itself would be listed twice at that vertex.
            if (v == w) continue;
            keys_.push_back(MeshEdge::Of(v, w).Key());
            halfEdges_.push_back({.poly = i, .corner = k});
        }
    }
}

void EdgeIndex::SortHalfEdges() {
    // Least significant digit first, each pass stable: the half-edges end in
    // key order, and those of one key in poly and corner order.
    const size_t n = keys_.size();
    order_.resize(n);
    sorted_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<int32_t>(i);
    for (int shift = 0; shift < 32; shift += kDigitBits) {
        buckets_.assign(kDigitValues + 1, 0);
        // Counting one slot up makes the running sum below leave in each bucket the first position
        // of its digit. Digits 5, 3, 5 put the start of 3 at 0 and that of 5 at 1.
        for (size_t i = 0; i < n; ++i) ++buckets_[((keys_[i] >> shift) & (kDigitValues - 1)) + 1];
        for (size_t d = 0; d < kDigitValues; ++d) buckets_[d + 1] += buckets_[d];
        for (size_t i = 0; i < n; ++i) {
            const int32_t h = order_[i];
            const size_t digit = (keys_[static_cast<size_t>(h)] >> shift) & (kDigitValues - 1);
            sorted_[static_cast<size_t>(buckets_[digit]++)] = h;
        }
        order_.swap(sorted_);
    }
}

void EdgeIndex::MakeEdges() {
    edges_.clear();
    useStart_.clear();
    uses_.clear();
    uses_.reserve(order_.size());
    uint32_t last = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const size_t h = static_cast<size_t>(order_[i]);
        const uint32_t key = keys_[h];
        // The test on i lets the first key open an edge even when it equals the initial 0 in last.
        if (i == 0 || key != last) {
            edges_.push_back(MeshEdge::FromKey(key));
            useStart_.push_back(static_cast<int32_t>(uses_.size()));
            last = key;
        }
        const EdgeUse use = halfEdges_[h];
        uses_.push_back(use);
        polyEdges_[static_cast<size_t>(use.poly) * kMaxPolyVerts + static_cast<size_t>(use.corner)] =
            static_cast<int32_t>(edges_.size() - 1);
    }
    // A closing entry, so that Uses can take the end of the last edge from the next start. Sorted
    // keys 7, 7, 9 give starts 0, 2, 3.
    useStart_.push_back(static_cast<int32_t>(uses_.size()));
}

void EdgeIndex::MakeVertexLists() {
    vertexStart_.assign(static_cast<size_t>(vertexCount_) + 1, 0);
    for (const MeshEdge& e : edges_) {
        ++vertexStart_[static_cast<size_t>(e.a) + 1];
        ++vertexStart_[static_cast<size_t>(e.b) + 1];
    }
    for (size_t v = 0; v < static_cast<size_t>(vertexCount_); ++v) vertexStart_[v + 1] += vertexStart_[v];
    vertexEdges_.resize(edges_.size() * 2);
    // The starts serve as the write positions, then move back by one slot.
    std::vector<int32_t>& next = sorted_;
    // Borrows the sort's scratch array, whose contents are no longer needed, and leaves
    // vertexStart_ intact for EdgesAt.
    next.assign(vertexStart_.begin(), vertexStart_.end() - 1);
    for (size_t e = 0; e < edges_.size(); ++e) {
        vertexEdges_[static_cast<size_t>(next[static_cast<size_t>(edges_[e].a)]++)] = static_cast<int32_t>(e);
        vertexEdges_[static_cast<size_t>(next[static_cast<size_t>(edges_[e].b)]++)] = static_cast<int32_t>(e);
    }
}

void EdgeIndex::Build(const Model& model) {
    GatherHalfEdges(model);
    SortHalfEdges();
    MakeEdges();
    MakeVertexLists();
    ++builds_;
}

bool EdgeIndex::IsCurrent(const Model& model) const {
    // The stored counts are the checked ones, so a model whose own counts differ from them is
    // never current.
    if (builds_ == 0 || model.polyCount != polyCount_ || model.verts.count != vertexCount_) return false;
    size_t at = 0;
    for (int32_t i = 0; i < polyCount_; ++i) {
        const Poly& p = model.polys[i];
        if (at >= corners_.size() || corners_[at] != p.count) return false;
        const size_t n = static_cast<size_t>(p.Corners());
        // Only corner numbers are compared, so moving a vertex does not cause a rebuild.
        if (at + 1 + n > corners_.size() || !std::equal(p.verts, p.verts + n, corners_.begin() + at + 1))
            return false;
        at += 1 + n;
    }
    return true;
}

bool EdgeIndex::Refresh(const Model& model) {
    if (IsCurrent(model)) return false;
    Build(model);
    return true;
}

// ---- questions ---------------------------------------------------------------------

int32_t EdgeIndex::Find(int32_t v, int32_t w) const {
    if (v == w || v < 0 || w < 0 || v >= vertexCount_ || w >= vertexCount_) return -1;
    const MeshEdge want = MeshEdge::Of(v, w);
    const auto at = std::lower_bound(edges_.begin(), edges_.end(), want,
                                     [](const MeshEdge& x, const MeshEdge& y) { return x.Key() < y.Key(); });
    return at != edges_.end() && *at == want ? static_cast<int32_t>(at - edges_.begin()) : -1;
}

// The span points into the index's own array, so it must not be kept across a Build.
std::span<const EdgeUse> EdgeIndex::Uses(int32_t e) const {
    if (e < 0 || e >= Count()) return {};
    const size_t from = static_cast<size_t>(useStart_[static_cast<size_t>(e)]);
    const size_t to = static_cast<size_t>(useStart_[static_cast<size_t>(e) + 1]);
    return {uses_.data() + from, to - from};
}

std::span<const int32_t> EdgeIndex::EdgesAt(int32_t v) const {
    if (v < 0 || v >= vertexCount_) return {};
    const size_t from = static_cast<size_t>(vertexStart_[static_cast<size_t>(v)]);
    const size_t to = static_cast<size_t>(vertexStart_[static_cast<size_t>(v) + 1]);
    return {vertexEdges_.data() + from, to - from};
}

int32_t EdgeIndex::PolyEdge(int32_t p, int k) const {
    if (p < 0 || p >= polyCount_ || k < 0 || k >= kMaxPolyVerts) return -1;
    return polyEdges_[static_cast<size_t>(p) * kMaxPolyVerts + static_cast<size_t>(k)];
}
