// Reduce Verts: every vertex closer than a threshold to a lower-indexed one is
// welded into the lowest such vertex, then the polys that the welding made
// degenerate are cleaned up.
//
// The result is exactly that of comparing every pair in index order (for
// each i, every later unwelded j closer than t is welded into i): a vertex j
// ends up welded into the lowest i < j closer than t, unless it was marked
// unused before.  Instead of n^2 / 2 tests, vertices at the same position are
// taken together (they have the same partners), and the positions are hashed
// into cubic cells of the threshold's size, so only the 27 cells around a
// position can hold a partner.  The lowest partner of a position is found
// once for all the vertices there, so many vertices at a few points (an
// import that repeats every corner) cost no more than the points.

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include <limits>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"

namespace {

// Cells are a hair larger than the threshold.  A pair counts as close when
// the length of its single-precision difference is below t; rounding of
// that difference lets a pair whose exact distance is up to t * (1 + 2^-23)
// pass, and such a pair must still lie in neighbouring cells.
constexpr double kCellMargin = 1.001;
// Beyond this many cells from the origin the coordinate itself is used as
// the key: floats there are spaced more than 64 cells apart, so two
// vertices can only be close on that axis when the coordinates are equal.
constexpr double kLargeCell = 1073741824.0;  // 2^30
constexpr int64_t kLargeKeyBase = int64_t{1} << 32;

struct CellKey {
    int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
};

int64_t AxisKey(float coordinate, double cell) {
    const double q = coordinate / cell;
    if (std::fabs(q) < kLargeCell) return static_cast<int64_t>(std::floor(q));
    uint32_t bits;
    std::memcpy(&bits, &coordinate, sizeof bits);  // NaN and infinities land here too
    return kLargeKeyBase + bits;
}

uint64_t Hash(const CellKey& k) {
    uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h >> 31);
    return h ^ (h >> 32);
}

// The occupied cells: an open-addressing table from cell to bucket, and the
// vertices of each bucket in ascending index order (one array, sliced).
class CellGrid {
public:
    CellGrid(const std::vector<Point>& location, int32_t n, double cell) {
        size_t capacity = 16;
        while (capacity < static_cast<size_t>(n) * 2) capacity *= 2;
        mask_ = capacity - 1;
        slots_.assign(capacity, -1);

        std::vector<int32_t> bucketOf(static_cast<size_t>(n));
        for (int32_t v = 0; v < n; ++v) {
            const Point& p = location[static_cast<size_t>(v)];
            const CellKey key{AxisKey(p.x, cell), AxisKey(p.y, cell), AxisKey(p.z, cell)};
            int32_t b = Find(key);
            if (b < 0) {
                b = static_cast<int32_t>(keys_.size());
                keys_.push_back(key);
                slots_[Probe(key)] = b;
            }
            bucketOf[static_cast<size_t>(v)] = b;
        }
        start_.assign(keys_.size() + 1, 0);
        for (int32_t b : bucketOf) ++start_[static_cast<size_t>(b) + 1];
        for (size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
        members_.resize(static_cast<size_t>(n));
        std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
        for (int32_t v = 0; v < n; ++v) members_[static_cast<size_t>(fill[static_cast<size_t>(bucketOf[v])]++)] = v;

        aroundStart_.reserve(keys_.size() + 1);
        aroundStart_.push_back(0);
        for (const CellKey& k : keys_) {
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy)
                    for (int64_t dz = -1; dz <= 1; ++dz) {
                        const int32_t b = Find({k.x + dx, k.y + dy, k.z + dz});
                        if (b >= 0) around_.push_back(b);
                    }
            aroundStart_.push_back(static_cast<int32_t>(around_.size()));
        }
        bucketOf_ = std::move(bucketOf);
    }

    // The occupied buckets among the 27 cells around vertex v's cell,
    // looked up once per occupied cell rather than once per vertex.
    const int32_t* NeighboursBegin(int32_t v) const {
        return around_.data() + aroundStart_[static_cast<size_t>(bucketOf_[static_cast<size_t>(v)])];
    }
    const int32_t* NeighboursEnd(int32_t v) const {
        return around_.data() + aroundStart_[static_cast<size_t>(bucketOf_[static_cast<size_t>(v)]) + 1];
    }

    const int32_t* Begin(int32_t bucket) const { return members_.data() + start_[static_cast<size_t>(bucket)]; }
    const int32_t* End(int32_t bucket) const { return members_.data() + start_[static_cast<size_t>(bucket) + 1]; }

private:
    size_t Probe(const CellKey& key) const {
        size_t i = Hash(key) & mask_;
        while (slots_[i] >= 0 && !(keys_[static_cast<size_t>(slots_[i])] == key)) i = (i + 1) & mask_;
        return i;
    }
    int32_t Find(const CellKey& key) const { return slots_[Probe(key)]; }

    std::vector<CellKey> keys_;
    std::vector<int32_t> bucketOf_;
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
    std::vector<int32_t> start_;
    std::vector<int32_t> members_;
    std::vector<int32_t> aroundStart_;
    std::vector<int32_t> around_;
};

// The closeness test of the pairwise definition, to the last bit.
bool Closer(const Point& a, const Point& b, double threshold) {
    return Point(a.x - b.x, a.y - b.y, a.z - b.z).Length() < threshold;
}

// The distinct positions of the vertices, bit for bit, in the order of
// their lowest vertex; each vertex knows its position.
struct Positions {
    std::vector<Point> at;        // one per distinct position
    std::vector<int32_t> lowest;  // its lowest vertex
    std::vector<int32_t> of;      // the position of each vertex
};

uint64_t HashBits(const uint32_t bits[3]) {
    uint64_t h = bits[0] * 0x9E3779B97F4A7C15ull;
    h ^= bits[1] * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= bits[2] * 0x165667B19E3779F9ull + (h >> 31);
    return h ^ (h >> 32);
}

Positions DistinctPositions(const VertexList<Point>& location, int32_t n) {
    Positions out;
    out.of.resize(static_cast<size_t>(n));
    size_t capacity = 16;
    while (capacity < static_cast<size_t>(n) * 2) capacity *= 2;
    const size_t mask = capacity - 1;
    std::vector<int32_t> slots(capacity, -1);
    std::vector<std::array<uint32_t, 3>> keys;
    for (int32_t v = 0; v < n; ++v) {
        const Point& p = location[static_cast<size_t>(v)];
        std::array<uint32_t, 3> bits;
        std::memcpy(&bits[0], &p.x, 4);
        std::memcpy(&bits[1], &p.y, 4);
        std::memcpy(&bits[2], &p.z, 4);
        size_t i = HashBits(bits.data()) & mask;
        while (slots[i] >= 0 && keys[static_cast<size_t>(slots[i])] != bits) i = (i + 1) & mask;
        if (slots[i] < 0) {
            slots[i] = static_cast<int32_t>(keys.size());
            keys.push_back(bits);
            out.at.push_back(p);
            out.lowest.push_back(v);
        }
        out.of[static_cast<size_t>(v)] = slots[i];
    }
    return out;
}

// Marks every welded vertex unused and points its map entry at the vertex it
// is welded into; answers how many were welded.
int WeldClose(VertexSet& verts, double threshold, std::vector<int32_t>& map) {
    const int32_t n = verts.count;
    // A threshold of 0 or less (or NaN) lets no pair through.
    if (n < 2 || !(threshold > 0.0)) return 0;
    const Positions positions = DistinctPositions(verts.location, n);
    const int32_t count = static_cast<int32_t>(positions.at.size());
    const double cell = threshold * kCellMargin;
    const CellGrid grid(positions.at, count, std::isfinite(cell) ? cell : std::numeric_limits<double>::max());

    // The lowest vertex closer than t to each position.  A position is close
    // to itself unless it is not finite, so its own lowest vertex bounds the
    // search; buckets list positions by ascending lowest vertex.
    constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
    std::vector<int32_t> partner(static_cast<size_t>(count));
    for (int32_t g = 0; g < count; ++g) {
        const Point& pg = positions.at[static_cast<size_t>(g)];
        int32_t best = Closer(pg, pg, threshold) ? positions.lowest[static_cast<size_t>(g)] : kNone;
        for (const int32_t* c = grid.NeighboursBegin(g); c != grid.NeighboursEnd(g); ++c) {
            for (const int32_t* h = grid.Begin(*c); h != grid.End(*c); ++h) {
                const int32_t low = positions.lowest[static_cast<size_t>(*h)];
                if (low >= best) break;
                if (Closer(positions.at[static_cast<size_t>(*h)], pg, threshold)) {
                    best = low;
                    break;
                }
            }
        }
        partner[static_cast<size_t>(g)] = best;
    }

    int welded = 0;
    for (int32_t j = 0; j < n; ++j) {
        if (verts.flags[j] & VertexFlag::Unused) continue;  // marked before: never welded
        const int32_t best = partner[static_cast<size_t>(positions.of[static_cast<size_t>(j)])];
        if (best < j) {
            verts.flags[j] |= VertexFlag::Unused;
            map[static_cast<size_t>(j)] = best;
            ++welded;
        }
    }
    return welded;
}

// Drops corners equal to the corner before them (first and last are not
// compared) and marks deleted a poly left with fewer than 3.  Texture u and
// v keep their positions.  Answers true when the poly was marked deleted.
bool CleanUp(Poly& p) {
    if (p.count <= 1) {
        p.state |= PolyState::Deleted;
        return true;
    }
    const int n = p.Corners();
    int32_t old[kMaxPolyVerts];
    std::copy(p.verts, p.verts + n, old);
    int kept = 1;
    for (int k = 1; k < n; ++k)
        if (old[k] != old[k - 1]) p.verts[kept++] = old[k];
    p.count = kept;
    if (kept < 3) {
        p.state |= PolyState::Deleted;
        return true;
    }
    return false;
}

}  // namespace

int Model::ReduceVerts(Selection& selection, double threshold) {
    const int32_t n = verts.count;
    std::vector<int32_t> map(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) map[static_cast<size_t>(i)] = i;

    const int welded = WeldClose(verts, threshold, map);
    if (welded > 0) {
        // One step through the map: a vertex welded into one that was itself
        // welded keeps pointing at the middle one.
        for (int32_t i = 0; i < polyCount; ++i) {
            Poly& p = polys[i];
            for (int k = 0; k < p.Corners(); ++k)
                if (p.verts[k] >= 0 && p.verts[k] < n) p.verts[k] = map[static_cast<size_t>(p.verts[k])];
        }
    }

    bool removes = false;
    for (int32_t i = 0; i < polyCount; ++i) removes |= CleanUp(polys[i]);

    // The purge that follows renumbers vertices and slots, and a moved vertex
    // loses its mark, so no list or mark would still name what the user
    // picked: empty the selection, as Delete does.  A reduce that changes
    // nothing keeps it.
    bool unusedLeft = false;
    for (int32_t v = 0; v < n && !unusedLeft; ++v) unusedLeft = (verts.flags[v] & VertexFlag::Unused) != 0;
    if (removes || unusedLeft) {
        ClearMarks();
        selection.Clear();
    }
    return welded;
}

Outcome Model::ReduceVertsReport(int welded, int before) {
    if (welded <= 0) return Outcome::Done();
    return Outcome::Told(MessageId::VertsReduced, {std::to_string(welded), std::to_string(before - welded)});
}
