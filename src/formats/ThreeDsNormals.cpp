#include "formats/ThreeDsNormals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Neighbouring faces whose normals point the same way (within this cosine)
// count once, so a flat smoothing group keeps its face normal exactly.
constexpr float kSameDirection = 0.999999f;
// At most this many distinct directions are remembered per corner.
constexpr int kMaxDirections = 32;

// Normals are sorted into a grid of cells this many to the unit, so that a
// normal is tested only against the remembered directions in the cells next
// to its own.  Two unit vectors the same by kSameDirection lie less than
// 0.005 apart (allowing for the rounding of the test), less than a cell.
constexpr double kCellsPerUnit = 128;
// A normal whose squared length is this close to 1 is a unit vector for the
// grid.
constexpr double kUnitSlack = 1e-5;

Point FaceNormal(const ThreeDsMesh& mesh, const ThreeDsTriangle& t) {
    const Point& a = mesh.vertices[t.index[0]];
    const Point& b = mesh.vertices[t.index[1]];
    const Point& c = mesh.vertices[t.index[2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    Point n(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    n.Normalize();
    return n;
}

bool SameDirection(const Point& kept, const Point& n) {
    return kept.x * n.x + kept.y * n.y + kept.z * n.z > kSameDirection;
}

using Bits = std::array<uint32_t, 3>;

Bits BitsOf(const Point& p) {
    Bits b;
    std::memcpy(&b[0], &p.x, 4);
    std::memcpy(&b[1], &p.y, 4);
    std::memcpy(&b[2], &p.z, 4);
    return b;
}

struct BitsHash {
    size_t operator()(const Bits& b) const {
        uint64_t h = (uint64_t{b[0]} << 32 | b[1]) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 29) ^ (uint64_t{b[2]} * 0xC2B2AE3D27D4EB4Full));
    }
};

// The grid cell of a unit vector, its three coordinates packed in 27 bits.
uint32_t CellOf(const Point& n) {
    uint32_t packed = 0;
    for (const float c : {n.x, n.y, n.z})
        packed = packed << 9 | static_cast<uint32_t>(static_cast<int>(std::floor(c * kCellsPerUnit)) + 256);
    return packed;
}

// What the test of directions can make of a normal.  Normalize gives every
// face a unit vector, or zero, or one with a NaN; the last two are the same
// as nothing (their dot product is 0 or NaN).  Any other vector is tested
// against every remembered direction, though none is expected.
enum class Kind : uint8_t { Unit, Never, Other };

Kind KindOf(const Point& n) {
    const double x = n.x, y = n.y, z = n.z;
    const double length2 = x * x + y * y + z * z;
    if (std::fabs(length2 - 1.0) <= kUnitSlack) return Kind::Unit;
    if (length2 == 0.0 || std::isnan(length2)) return Kind::Never;
    return Kind::Other;
}

// Four floats side by side: x, y, z and a zero, added lane by lane exactly
// as three separate floats would be.
typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));

// The distinct normals of a mesh's smooth faces, bit for bit.  Faces in no
// smoothing group take part in no sum.
struct NormalTable {
    std::vector<uint32_t> idOfFace;  // UINT32_MAX for a face in no group
    std::vector<Point> normal;       // by id
    std::vector<Floats4> normal4;    // by id
    std::vector<Kind> kind;          // by id

    NormalTable(const ThreeDsMesh& mesh, const std::vector<Point>& faceNormal) {
        // Open addressing over a power of two at least twice the faces.
        size_t slots = 16;
        while (slots < 2 * faceNormal.size()) slots *= 2;
        std::vector<uint32_t> slot(slots, UINT32_MAX);  // an id, or free
        idOfFace.assign(faceNormal.size(), UINT32_MAX);
        for (size_t f = 0; f < faceNormal.size(); ++f) {
            if (mesh.triangles[f].smoothing == 0) continue;
            const Point& n = faceNormal[f];
            const Bits bits = BitsOf(n);
            size_t at = BitsHash()(bits) & (slots - 1);
            while (slot[at] != UINT32_MAX && BitsOf(normal[slot[at]]) != bits) at = (at + 1) & (slots - 1);
            if (slot[at] == UINT32_MAX) {
                slot[at] = static_cast<uint32_t>(normal.size());
                normal.push_back(n);
                normal4.push_back(Floats4{n.x, n.y, n.z, 0.0f});
                kind.push_back(KindOf(n));
            }
            idOfFace[f] = slot[at];
        }
    }
};

// A face at a vertex: its smoothing word and the id of its normal.
struct AroundEntry {
    uint32_t smoothing;
    uint32_t id;
};

// The smooth faces around each vertex, as one flat list with a start per
// vertex.  A face that names one vertex at two corners is listed there twice.
struct FacesAround {
    struct Corner {
        uint32_t smoothing;
        uint32_t corner;  // 3 * face + the corner of the face at the vertex
    };
    std::vector<uint32_t> start;  // vertex v's corners are corners[start[v] .. start[v + 1])
    std::vector<Corner> corners;

    explicit FacesAround(const ThreeDsMesh& mesh) : start(mesh.vertices.size() + 1, 0) {
        const size_t nv = mesh.vertices.size();
        for (const ThreeDsTriangle& t : mesh.triangles)
            if (t.smoothing != 0)
                for (uint16_t i : t.index) ++start[i + 1];
        for (size_t v = 0; v < nv; ++v) start[v + 1] += start[v];
        corners.resize(start[nv]);
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t f = 0; f < mesh.triangles.size(); ++f) {
            const ThreeDsTriangle& t = mesh.triangles[f];
            if (t.smoothing == 0) continue;
            for (uint32_t k = 0; k < 3; ++k) corners[fill[t.index[k]]++] = {t.smoothing, static_cast<uint32_t>(3 * f) + k};
        }
    }

    uint32_t VertexCount() const { return static_cast<uint32_t>(start.size() - 1); }
};

// The grid cells the unit normals fall in, numbered densely, each with its
// neighbours, and the distinct unit normals at each vertex by cell.  Only a
// vertex with many directions needs it, so it is made the first time one is
// met.
struct Grid {
    std::vector<int32_t> cell;        // by normal id: its cell, -1 when not a unit vector
    std::vector<uint32_t> nearStart;  // cell c's neighbours (itself too) are
    std::vector<uint32_t> nearCells;  //   nearCells[nearStart[c] .. nearStart[c + 1])
    // Vertex v's cells are cells[cellStart[v] .. cellStart[v + 1]), by
    // number; the normals of cells[k] are ids[idStart[k] .. idStart[k + 1]).
    std::vector<uint32_t> cellStart, cells, idStart, ids;
    std::vector<uint8_t> hasOther;    // by vertex: a normal of Kind::Other is there

    Grid(const NormalTable& table, const FacesAround& around) {
        std::unordered_map<uint32_t, int32_t> dense;
        std::vector<uint32_t> packedCell;
        for (size_t id = 0; id < table.normal.size(); ++id) {
            if (table.kind[id] != Kind::Unit) {
                cell.push_back(-1);
                continue;
            }
            const uint32_t packed = CellOf(table.normal[id]);
            const auto [c, added] = dense.try_emplace(packed, static_cast<int32_t>(packedCell.size()));
            if (added) packedCell.push_back(packed);
            cell.push_back(c->second);
        }
        nearStart.push_back(0);
        for (const uint32_t packed : packedCell) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        const uint32_t other = static_cast<uint32_t>(static_cast<int64_t>(packed) + (dx << 18) +
                                                                     (dy << 9) + dz);
                        const auto found = dense.find(other);
                        if (found != dense.end()) nearCells.push_back(static_cast<uint32_t>(found->second));
                    }
            nearStart.push_back(static_cast<uint32_t>(nearCells.size()));
        }
        ByVertex(table, around);
    }

    size_t CellCount() const { return nearStart.size() - 1; }

private:
    void ByVertex(const NormalTable& table, const FacesAround& around) {
        const uint32_t nv = around.VertexCount();
        hasOther.assign(nv, 0);
        std::vector<uint32_t> seenAt(table.normal.size(), UINT32_MAX);
        std::vector<std::pair<uint32_t, uint32_t>> byCell;  // (cell, id)
        cellStart.push_back(0);
        idStart.push_back(0);
        for (uint32_t v = 0; v < nv; ++v) {
            byCell.clear();
            for (uint32_t j = around.start[v]; j < around.start[v + 1]; ++j) {
                const uint32_t id = table.idOfFace[around.corners[j].corner / 3];
                if (seenAt[id] == v) continue;
                seenAt[id] = v;
                if (table.kind[id] == Kind::Other) hasOther[v] = 1;
                if (cell[id] >= 0) byCell.emplace_back(static_cast<uint32_t>(cell[id]), id);
            }
            std::sort(byCell.begin(), byCell.end());
            for (size_t k = 0; k < byCell.size(); ++k) {
                if (k == 0 || byCell[k].first != byCell[k - 1].first) {
                    if (k != 0) idStart.push_back(static_cast<uint32_t>(ids.size()));
                    cells.push_back(byCell[k].first);
                }
                ids.push_back(byCell[k].second);
            }
            if (!byCell.empty()) idStart.push_back(static_cast<uint32_t>(ids.size()));
            cellStart.push_back(static_cast<uint32_t>(cells.size()));
        }
    }
};

class LazyGrid {
public:
    LazyGrid(const NormalTable& table, const FacesAround& around) : table_(table), around_(around) {}
    const Grid& Get() {
        if (!grid_) grid_.emplace(table_, around_);
        return *grid_;
    }

private:
    const NormalTable& table_;
    const FacesAround& around_;
    std::optional<Grid> grid_;
};

// While a walk remembers no more directions than this, a normal is tested
// against each of them; past it, only against those in the cells next to
// its own.
constexpr int kFewDirections = 8;

// One walk: the faces around one vertex for one smoothing word, adding each
// face whose normal is not the same as one remembered.  The outcome of that
// test is the same for every face of one normal, so it is made once per
// distinct normal per walk: a normal found the same as a remembered one stays
// so (they only grow); one remembered is the same as itself from then on
// (unless it is zero or NaN); and one that was not the same as any
// remembered is not the same as any remembered after it either, since each of
// those was tested against it (and the test is symmetric).
//
// Once kMaxDirections are remembered nothing changes any more: the walk then
// marks, once, the normals at the vertex that are the same as one of them
// (only those in cells next to theirs can be), and every face after that is
// added unless its normal is marked.
class Walk {
public:
    Walk(const NormalTable& table, LazyGrid& grid) : table_(table), lazyGrid_(grid), status_(table.normal.size(), 0) {}

    void Start(uint32_t vertex, uint32_t word) {
        vertex_ = vertex;
        word_ = word;
        ++walk_;
        sameMark_ = walk_ << 1 | 1;
        keptCount_ = 0;
        keptOffGrid_ = 0;
        onGrid_ = false;
        frozen_ = false;
    }

    // Whether the face `e`, met now, adds its normal to the sum.
    bool Adds(const AroundEntry e) {
        const bool shares = (e.smoothing & word_) != 0;
        const uint32_t status = status_[e.id];
        if (frozen_) return shares && status != sameMark_;
        if (shares && (status >> 1 != walk_ || ((status & 1) == 0 && keptCount_ < kMaxDirections)))
            return Decide(e.id);
        return shares && (status & 1) == 0;
    }

private:
    // A face whose normal is first met in this walk, or is the same as
    // nothing while there is room to remember more.
    [[gnu::noinline]] bool Decide(uint32_t id) {
        const Point& n = table_.normal[id];
        uint32_t& status = status_[id];
        if (status >> 1 != walk_) status = walk_ << 1 | static_cast<uint32_t>(SameAsKept(id, n));
        if (status & 1) return false;
        if (keptCount_ < kMaxDirections) {
            Keep(id, n);
            status = walk_ << 1 | static_cast<uint32_t>(SameDirection(n, n));
            if (keptCount_ == kMaxDirections) Freeze();
        }
        return true;
    }

    void Keep(uint32_t id, const Point& n) {
        const int k = keptCount_++;
        kept_[k] = n;
        keptId_[k] = id;
        if (table_.kind[id] == Kind::Other) keptOffGrid_ |= 1u << k;
        if (onGrid_) {
            Register(k);
        } else if (keptCount_ > kFewDirections) {
            GoOnGrid();
            for (int i = 0; i < keptCount_; ++i) Register(i);
        }
    }

    void GoOnGrid() {
        grid_ = &lazyGrid_.Get();
        if (cellWalk_.size() != grid_->CellCount()) {
            cellWalk_.assign(grid_->CellCount(), 0);
            cellKept_.assign(grid_->CellCount(), 0);
        }
        onGrid_ = true;
    }

    void Register(int k) {
        const int32_t cell = grid_->cell[keptId_[k]];
        if (cell < 0) return;
        for (uint32_t i = grid_->nearStart[cell]; i < grid_->nearStart[cell + 1]; ++i) {
            const uint32_t c = grid_->nearCells[i];
            if (cellWalk_[c] != walk_) {
                cellWalk_[c] = walk_;
                cellKept_[c] = 0;
            }
            cellKept_[c] |= 1u << k;
        }
    }

    // Settles every normal at the vertex that can be the same as a
    // remembered one.  A walk that remembers or meets a normal of
    // Kind::Other goes on testing face by face instead.
    void Freeze() {
        const Grid& g = *grid_;
        if (keptOffGrid_ != 0 || g.hasOther[vertex_]) return;
        const uint32_t* cellsBegin = g.cells.data() + g.cellStart[vertex_];
        const uint32_t* cellsEnd = g.cells.data() + g.cellStart[vertex_ + 1];
        for (int k = 0; k < keptCount_; ++k) {
            const int32_t cell = g.cell[keptId_[k]];
            if (cell < 0) continue;
            for (uint32_t n = g.nearStart[cell]; n < g.nearStart[cell + 1]; ++n) {
                const uint32_t* at = std::lower_bound(cellsBegin, cellsEnd, g.nearCells[n]);
                if (at == cellsEnd || *at != g.nearCells[n]) continue;
                const size_t slot = static_cast<size_t>(at - g.cells.data());
                for (uint32_t i = g.idStart[slot]; i < g.idStart[slot + 1]; ++i) {
                    const uint32_t id = g.ids[i];
                    if (status_[id] >> 1 != walk_)
                        status_[id] = walk_ << 1 | static_cast<uint32_t>(SameAsKept(id, table_.normal[id]));
                }
            }
        }
        frozen_ = true;
    }

    // Whether `n` is the same as any remembered direction: the one answer
    // testing all of them in turn gives, from only those it can be.
    bool SameAsKept(uint32_t id, const Point& n) const {
        const Kind kind = table_.kind[id];
        if (kind == Kind::Never) return false;
        uint32_t candidates;
        if (onGrid_ && kind == Kind::Unit) {
            const int32_t cell = grid_->cell[id];
            candidates = keptOffGrid_ | (cellWalk_[cell] == walk_ ? cellKept_[cell] : 0);
        } else {
            candidates = keptCount_ == kMaxDirections ? ~0u : (1u << keptCount_) - 1;
        }
        for (; candidates != 0; candidates &= candidates - 1)
            if (SameDirection(kept_[__builtin_ctz(candidates)], n)) return true;
        return false;
    }

    static_assert(kMaxDirections <= 32, "the remembered directions are bits of a word");
    static_assert(kFewDirections < kMaxDirections, "a walk that remembers all it can is on the grid");

    const NormalTable& table_;
    LazyGrid& lazyGrid_;
    const Grid* grid_ = nullptr;
    std::vector<uint32_t> status_;    // by normal id: walk << 1 | same as one remembered
    std::vector<uint32_t> cellWalk_;  // by cell: the walk cellKept_ is of
    std::vector<uint32_t> cellKept_;  // by cell: the remembered directions near it, as bits
    uint32_t vertex_ = 0;
    uint32_t word_ = 0;
    uint32_t walk_ = 0;
    uint32_t sameMark_ = 1;  // the status of a normal the same as one remembered
    Point kept_[kMaxDirections];
    uint32_t keptId_[kMaxDirections] = {};
    int keptCount_ = 0;
    uint32_t keptOffGrid_ = 0;  // the remembered directions of Kind::Other
    bool onGrid_ = false;
    bool frozen_ = false;
};

// Walks of one vertex go side by side over its faces, so that their sums,
// each a chain of additions that must keep its order, overlap in time.
constexpr size_t kWalksAtOnce = 4;

// The normal of a face when `adds`, else zeros (which leave a sum as it is:
// a sum that starts at +0 never becomes -0).
Floats4 Term(const NormalTable& table, uint32_t id, bool adds) {
    const Ints4 mask = Ints4{} - static_cast<int32_t>(adds);
    return reinterpret_cast<Floats4>(__builtin_bit_cast(Ints4, table.normal4[id]) & mask);
}

Point Normalized(const Floats4& sum) {
    Point p(sum[0], sum[1], sum[2]);
    p.Normalize();
    return p;
}

// Up to kWalksAtOnce walks over the faces of one vertex, one per word.
void WalkTogether(const AroundEntry* begin, const AroundEntry* end, const NormalTable& table, uint32_t v,
                  const uint32_t* words, size_t count, Walk* walks, Point* sums) {
    for (size_t w = 0; w < count; ++w) walks[w].Start(v, words[w]);
    if (count == 4) {
        Floats4 s0{}, s1{}, s2{}, s3{};
        for (const AroundEntry* e = begin; e != end; ++e) {
            s0 += Term(table, e->id, walks[0].Adds(*e));
            s1 += Term(table, e->id, walks[1].Adds(*e));
            s2 += Term(table, e->id, walks[2].Adds(*e));
            s3 += Term(table, e->id, walks[3].Adds(*e));
        }
        sums[0] = Normalized(s0);
        sums[1] = Normalized(s1);
        sums[2] = Normalized(s2);
        sums[3] = Normalized(s3);
        return;
    }
    for (size_t w = 0; w < count; ++w) {
        Floats4 s{};
        for (const AroundEntry* e = begin; e != end; ++e) s += Term(table, e->id, walks[w].Adds(*e));
        sums[w] = Normalized(s);
    }
}

// A vertex with no more faces than this is walked as the definition reads,
// with no table of normals: it cannot remember more directions than it has.
constexpr uint32_t kFewFaces = 16;
static_assert(kFewFaces <= kMaxDirections, "a vertex of few faces never fills its directions");

// The walk of a vertex with few faces, testing each face against those kept.
Point PlainWalk(const FacesAround::Corner* begin, const FacesAround::Corner* end, uint32_t word,
                const std::vector<Point>& faceNormal) {
    Point kept[kFewFaces];
    uint32_t keptCount = 0;
    Point sum;
    for (const FacesAround::Corner* c = begin; c != end; ++c) {
        if ((c->smoothing & word) == 0) continue;
        const Point& n = faceNormal[c->corner / 3];
        bool same = false;
        for (uint32_t k = 0; k < keptCount && !same; ++k) same = SameDirection(kept[k], n);
        if (same) continue;
        kept[keptCount++] = n;
        sum.x += n.x;
        sum.y += n.y;
        sum.z += n.z;
    }
    sum.Normalize();
    return sum;
}

// The smooth corners of a mesh: one sum per vertex and distinct word there.
class SmoothSums {
public:
    SmoothSums(const ThreeDsMesh& mesh, const std::vector<Point>& faceNormal)
        : mesh_(mesh), faceNormal_(faceNormal), around_(mesh) {}

    void Fill(ThreeDsMesh& mesh) {
        std::vector<uint32_t> words;
        std::vector<Point> sums;
        for (uint32_t v = 0; v < around_.VertexCount(); ++v) {
            const FacesAround::Corner* begin = around_.corners.data() + around_.start[v];
            const FacesAround::Corner* end = around_.corners.data() + around_.start[v + 1];
            words.clear();
            for (const FacesAround::Corner* c = begin; c != end; ++c) words.push_back(c->smoothing);
            std::sort(words.begin(), words.end());
            words.erase(std::unique(words.begin(), words.end()), words.end());
            sums.resize(words.size());
            if (end - begin <= static_cast<ptrdiff_t>(kFewFaces))
                for (size_t w = 0; w < words.size(); ++w) sums[w] = PlainWalk(begin, end, words[w], faceNormal_);
            else
                ManyFaces(v, begin, end, words, sums);
            for (const FacesAround::Corner* c = begin; c != end; ++c) {
                const size_t w = words.size() == 1 ? 0
                                                   : static_cast<size_t>(std::lower_bound(words.begin(), words.end(),
                                                                                          c->smoothing) -
                                                                         words.begin());
                mesh.triangles[c->corner / 3].normal[c->corner % 3] = sums[w];
            }
        }
    }

private:
    // A vertex of many faces: its walks go kWalksAtOnce at a time over its
    // faces by the ids of their normals.
    void ManyFaces(uint32_t v, const FacesAround::Corner* begin, const FacesAround::Corner* end,
                   const std::vector<uint32_t>& words, std::vector<Point>& sums) {
        if (!table_) {
            table_.emplace(mesh_, faceNormal_);
            grid_.emplace(*table_, around_);
            walks_ = std::vector<Walk>(kWalksAtOnce, Walk(*table_, *grid_));
        }
        entries_.clear();
        for (const FacesAround::Corner* c = begin; c != end; ++c)
            entries_.push_back({c->smoothing, table_->idOfFace[c->corner / 3]});
        for (size_t first = 0; first < words.size(); first += kWalksAtOnce) {
            const size_t count = std::min(kWalksAtOnce, words.size() - first);
            WalkTogether(entries_.data(), entries_.data() + entries_.size(), *table_, v, words.data() + first, count,
                         walks_.data(), sums.data() + first);
        }
    }

    const ThreeDsMesh& mesh_;
    const std::vector<Point>& faceNormal_;
    const FacesAround around_;
    // Made at the first vertex of many faces.
    std::optional<NormalTable> table_;
    std::optional<LazyGrid> grid_;
    std::vector<Walk> walks_;
    std::vector<AroundEntry> entries_;
};

}  // namespace

void ComputeCornerNormals(ThreeDsMesh& mesh) {
    const size_t nf = mesh.triangles.size();
    std::vector<Point> faceNormal(nf);
    for (size_t f = 0; f < nf; ++f) {
        faceNormal[f] = FaceNormal(mesh, mesh.triangles[f]);
        for (Point& n : mesh.triangles[f].normal) n = faceNormal[f];
    }
    SmoothSums(mesh, faceNormal).Fill(mesh);
}
