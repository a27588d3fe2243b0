// Merge Selection: listed triangle pairs that share an edge and face nearly the
// same way become quads, and listed duplicates of a poly go.
//
// The walk looks, for each listed poly s, at the later listed polys p in list
// order and acts on the first that qualifies.  Only a poly of s's corner
// count sharing at least two of s's corners (all four, for quads) can
// qualify, so the later polys are found through the vertices of s rather
// than by scanning the whole list for every s; they are still tried in list
// order, and only as far as the first that qualifies, so the result is that
// of the full scan at a cost that does not grow with the polys around s.

#include <algorithm>
#include <vector>

#include "geometry/Append.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

// Unit normals that differ by less than about 36.4 degrees: |na + nb| > 1.9.
constexpr double kSameFacing = 1.9;

bool NearlySameFacing(const Poly& a, const Poly& b) {
    return (a.plane.n + b.plane.n).Length() > kSameFacing;
}

bool Deleted(const Poly& p) { return (p.state & PolyState::Deleted) != 0; }

int SharedCorners(const Poly& s, const Poly& p) {
    int k = 0;
    for (int i = 0; i < s.count; ++i) k += p.Uses(s.verts[i]) ? 1 : 0;
    return k;
}

// For every vertex, the list positions of the listed polys of one corner
// count (the triangles or the quads) that use it, ascending.  Triangles and
// quads are indexed apart, so that a triangle's search never walks past the
// quads around it, nor a quad's past the triangles.
class CornerIndex {
public:
    CornerIndex(const Model& model, const std::vector<int32_t>& list, int corners)
        : start_(static_cast<size_t>(model.verts.count) + 1, 0) {
        ForCorners(model, list, corners, [&](int32_t v, int32_t) { ++start_[static_cast<size_t>(v) + 1]; });
        for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        positions_.resize(static_cast<size_t>(start_.back()));
        std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
        ForCorners(model, list, corners, [&](int32_t v, int32_t pos) {
            positions_[static_cast<size_t>(fill[static_cast<size_t>(v)]++)] = pos;
        });
    }

    int32_t Size(int32_t v) const { return start_[static_cast<size_t>(v) + 1] - start_[static_cast<size_t>(v)]; }
    const int32_t* Begin(int32_t v) const { return positions_.data() + start_[static_cast<size_t>(v)]; }
    const int32_t* End(int32_t v) const { return positions_.data() + start_[static_cast<size_t>(v) + 1]; }

private:
    // Each distinct vertex of each poly of the count once, in list order.
    template <typename F>
    static void ForCorners(const Model& model, const std::vector<int32_t>& list, int corners, F&& f) {
        for (int32_t pos = 0; pos < static_cast<int32_t>(list.size()); ++pos) {
            const Poly& p = model.polys[list[static_cast<size_t>(pos)]];
            if (p.count != corners) continue;
            for (int k = 0; k < p.count; ++k)
                if (std::find(p.verts, p.verts + k, p.verts[k]) == p.verts + k) f(p.verts[k], pos);
        }
    }

    std::vector<int32_t> start_;
    std::vector<int32_t> positions_;
};

// The later positions that can qualify as partners of the poly at `pos`,
// ascending and without repeats: those using one of s's corners other than
// its most used one (a triangle partner needs two of s's corners, so it uses
// one of any two of them), or, for a quad, its least used corner.  They are
// handed out one at a time, so that the search stops at the first partner
// without gathering the rest.
class Partners {
public:
    Partners(const Poly& s, int32_t pos, const CornerIndex& index) {
        int skip = 0;
        for (int k = 1; k < s.count; ++k) {
            const bool better = s.count == 4 ? index.Size(s.verts[k]) < index.Size(s.verts[skip])
                                             : index.Size(s.verts[k]) > index.Size(s.verts[skip]);
            if (better) skip = k;
        }
        for (int k = 0; k < s.count; ++k) {
            if ((s.count == 4) != (k == skip)) continue;
            const int32_t* end = index.End(s.verts[k]);
            ranges_[count_++] = {std::upper_bound(index.Begin(s.verts[k]), end, pos), end};
        }
    }

    // The next position, or -1 when there is none.
    int32_t Next() {
        int32_t next = -1;
        for (int r = 0; r < count_; ++r)
            if (ranges_[r].at != ranges_[r].end && (next < 0 || *ranges_[r].at < next)) next = *ranges_[r].at;
        for (int r = 0; r < count_; ++r)
            if (ranges_[r].at != ranges_[r].end && *ranges_[r].at == next) ++ranges_[r].at;
        return next;
    }

private:
    struct Range {
        const int32_t* at;
        const int32_t* end;
    };
    Range ranges_[2] = {};
    int count_ = 0;
};

}  // namespace

void Model::MergeTriangles(int32_t s, int32_t p) {
    if (!IsWorkablePoly(*this, s) || !IsWorkablePoly(*this, p) || s == p) return;
    Poly& a = polys[s];
    Poly& b = polys[p];
    if (a.count != 3 || b.count != 3 || !NearlySameFacing(a, b)) return;

    // The corner of p that s lacks, and where the shared corners sit in s.
    int x = -1, noted = 0, h[2] = {-1, -1};
    for (int k = 0; k < 3; ++k) {
        const int32_t* at = std::find(a.verts, a.verts + 3, b.verts[k]);
        if (at == a.verts + 3) {
            if (x >= 0) return;  // shares a single corner: no edge to join along
            x = k;
        } else if (noted < 2) {
            h[noted++] = static_cast<int>(at - a.verts);
        }
    }
    // A pair with no outside corner or no two distinct shared corners (a
    // degenerate triangle) has no edge to join along.
    if (x < 0 || noted < 2 || h[0] == h[1]) return;

    // x goes in between the two ends of the shared edge.
    const int lo = std::min(h[0], h[1]), hi = std::max(h[0], h[1]);
    const int insertAt = (lo == 0 && hi == 2) ? 3 : hi;
    for (int k = 3; k > insertAt; --k) {
        a.verts[k] = a.verts[k - 1];
        a.u[k] = a.u[k - 1];
        a.v[k] = a.v[k - 1];
    }
    a.verts[insertAt] = b.verts[x];
    a.u[insertAt] = b.u[x];
    a.v[insertAt] = b.v[x];
    a.count = 4;
    b.state |= PolyState::Deleted;
}

void Model::MergeSelection(Selection& selection) {
    const std::vector<int32_t> list = WorkablePolys(*this, selection);
    const CornerIndex triangles(*this, list, 3), quads(*this, list, 4);
    bool merged = false;

    for (int32_t pos = 0; pos < static_cast<int32_t>(list.size()); ++pos) {
        const int32_t si = list[static_cast<size_t>(pos)];
        Poly& s = polys[si];
        if (Deleted(s) || (s.count != 3 && s.count != 4)) continue;
        Partners partners(s, pos, s.count == 3 ? triangles : quads);
        for (int32_t q = partners.Next(); q >= 0; q = partners.Next()) {
            const int32_t pi = list[static_cast<size_t>(q)];
            Poly& p = polys[pi];
            if (Deleted(p) || p.count != s.count) continue;
            const int shared = SharedCorners(s, p);
            if (s.count == 3 && shared == 2) {
                // Stops the search for s whether or not the pair was merged.
                MergeTriangles(si, pi);
                merged = merged || Deleted(p);
                break;
            }
            if (shared == s.count && NearlySameFacing(s, p)) {
                p.state |= PolyState::Deleted;
                merged = true;
                break;
            }
        }
    }

    // The absorbed polys go now rather than later, so that the selection can
    // be rebuilt from the marks, which move with the polys; its lists would
    // otherwise name slots the purge refilled.
    if (merged) {
        Purge();
        selection.Rebuild(*this);
    }
}
