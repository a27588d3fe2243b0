#include "geometry/Symmetry.h"

#include <algorithm>
#include <cmath>

#include "model/Limits.h"
#include "model/VertexSet.h"

namespace {

// Coordinates past this have no cell: no counterpart is looked for (their
// cell numbers would not fit, and no model is built that far out).
constexpr float kLargestPaired = 1e12f;

// A point's cell on a grid of the tolerance.  Rounding is symmetric about
// zero, so an image's cell is the mirrored cell.
struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};

Cell CellOf(const Point& p);

uint64_t HashOf(const Cell& c) {
    uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h ^ (h >> 29);
}

// The vertices by cell, open addressing in one flat table of vertex
// numbers (a press at capacity fills it with tens of thousands of entries:
// node allocations, or cells stored beside the numbers, would cost more than
// the rest of the drag).  A slot's cell is worked out again from its
// vertex.  The first vertex of a cell keeps it.
class CellTable {
public:
    CellTable(const Point* location, size_t entries) : location_(location) {
        size_t size = 16;
        while (size < entries * 2) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, -1);
    }
    void Insert(const Cell& cell, int32_t vertex) {
        for (size_t i = HashOf(cell) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] < 0) {
                slots_[i] = vertex;
                return;
            }
            if (CellOf(location_[slots_[i]]) == cell) return;
        }
    }
    // The vertex of a cell, or -1.
    int32_t Find(const Cell& cell) const {
        for (size_t i = HashOf(cell) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] < 0) return -1;
            if (CellOf(location_[slots_[i]]) == cell) return slots_[i];
        }
    }

private:
    const Point* location_;
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
};

bool HasCell(const Point& p) {
    return std::fabs(p.x) < kLargestPaired && std::fabs(p.y) < kLargestPaired && std::fabs(p.z) < kLargestPaired;
}

// The nearest whole number of tolerances, halves away from zero (so that
// the image's is the negative), without the library's rounding call: a press
// at capacity rounds a hundred thousand coordinates.
int64_t Steps(float v) {
    const double t = static_cast<double>(v) * (1.0 / kMirrorTolerance);
    return static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5);
}

Cell CellOf(const Point& p) { return {Steps(p.x), Steps(p.y), Steps(p.z)}; }

bool Near(const Point& a, const Point& b) {
    return std::fabs(a.x - b.x) <= kMirrorTolerance && std::fabs(a.y - b.y) <= kMirrorTolerance &&
           std::fabs(a.z - b.z) <= kMirrorTolerance;
}

}  // namespace

void MirrorPairs::Clear() {
    leaders_.clear();
    followers_.clear();
    seam_.clear();
}

void MirrorPairs::Find(const VertexSet& verts) {
    Clear();
    // Straight through the lists' storage: a vertex without its slots made
    // yet has no place to pair.
    const int n = static_cast<int>(std::min({static_cast<size_t>(std::clamp(verts.count, 0, kMaxVertices)),
                                             verts.location.size(), verts.selected.size()}));
    const Point* location = verts.location.data();
    const int32_t* selected = verts.selected.data();
    int marked = 0;
    for (int i = 0; i < n; ++i) marked += selected[i] ? 1 : 0;
    if (marked == 0) return;
    // The unmarked vertices off the plane, by cell (none when everything
    // is marked: then there is only the seam to find).
    CellTable unmarked(location, static_cast<size_t>(n - marked));
    bool anyUnmarked = false;
    for (int i = 0; i < n; ++i) {
        const Point& p = location[i];
        if (selected[i] || !HasCell(p) || std::fabs(p.x) <= kMirrorTolerance) continue;
        unmarked.Insert(CellOf(p), i);
        anyUnmarked = true;
    }
    // A follower answers to one leader: the first marked vertex to claim it.
    std::vector<uint8_t> taken(anyUnmarked ? static_cast<size_t>(n) : 0, 0);
    for (int i = 0; i < n; ++i) {
        if (!selected[i]) continue;
        const Point& p = location[i];
        if (std::fabs(p.x) <= kMirrorTolerance) {
            seam_.push_back(i);
            continue;
        }
        if (!anyUnmarked || !HasCell(p)) continue;
        const Point image = MirroredInX(p);
        const int32_t w = unmarked.Find(CellOf(image));
        if (w < 0 || taken[w] || !Near(location[w], image)) continue;
        taken[w] = 1;
        leaders_.push_back(i);
        followers_.push_back(w);
    }
}

void MirrorPairs::Apply(VertexSet& verts) const {
    // Every pair was found among slots made, and a drag makes no vertex go.
    Point* location = verts.location.data();
    const size_t slots = verts.location.size();
    for (size_t k = 0; k < followers_.size(); ++k) {
        const auto w = static_cast<size_t>(followers_[k]), v = static_cast<size_t>(leaders_[k]);
        if (w < slots && v < slots) location[w] = MirroredInX(location[v]);
    }
    for (const int32_t s : seam_)
        if (static_cast<size_t>(s) < slots) location[s].x = 0.0f;
}
