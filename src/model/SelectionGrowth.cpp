/*
 * Changes what is selected by following the mesh: stepping across polys that share corners,
 * joining connected ones, comparing facings or walking edge loops. Vertex marks are copied into a
 * byte array, a changed copy is worked out from them, and ApplyMarks writes the differences back
 * through Selection. Work on polys and edges decides from a snapshot, or gathers ids into a list,
 * before it depends on what it has written, so the result does not hang on poly order. Where a
 * mode needs its lists brought in line, the Follow call comes after the last write.
 */
#include "model/SelectionGrowth.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "model/EdgeIndex.h"
#include "model/EdgeLoops.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

// Loops over corners elsewhere run to p.count with no other bound, so the upper limit here is what
// holds them to kMaxPolyVerts.
bool Pickable(const Poly& p) {
    return (p.state & (PolyState::Hidden | PolyState::Locked)) == 0 && p.count >= 3 && p.count <= kMaxPolyVerts;
}
bool Free(uint32_t flags) { return (flags & (VertexFlag::Hidden | VertexFlag::Locked)) == 0; }

// Calls f(poly) for each pickable poly whose corners all name used vertices.
template <typename F>
void ForEachPickablePoly(const Model& model, F&& f) {
    const int32_t vertexCount = model.CheckedVertexCount();
    for (int32_t i = 0; i < model.CheckedPolyCount(); ++i) {
        const Poly& p = model.polys[i];
        if (!Pickable(p)) continue;
        bool inRange = true;
        // Callbacks use corner indices directly as subscripts into arrays of CheckedVertexCount
        // entries, so a poly with even one index outside that range is skipped whole.
        for (int k = 0; k < p.count; ++k) inRange = inRange && p.verts[k] >= 0 && p.verts[k] < vertexCount;
        if (inRange) f(i, p);
    }
}

// A snapshot of the marks as 0 or 1, one per vertex. Callers decide from it while the live marks
// change.
std::vector<uint8_t> Marks(const Model& model) {
    std::vector<uint8_t> marks(static_cast<size_t>(model.CheckedVertexCount()));
    for (size_t v = 0; v < marks.size(); ++v) marks[v] = model.verts.selected[v] != 0 ? 1 : 0;
    return marks;
}

// Marks exactly the free vertices `marks` names and brings the lists in line.
void ApplyMarks(Model& model, Selection& selection, const EdgeIndex& index, const std::vector<uint8_t>& marks) {
    for (size_t v = 0; v < marks.size(); ++v) {
        const int32_t i = static_cast<int32_t>(v);
        const bool was = model.verts.selected[v] != 0;
        // Hidden and locked vertices keep their marks, as under a lasso.
        if (was != (marks[v] != 0) && Free(model.verts.flags[v])) selection.SelectVertex(model, i, marks[v] != 0);
    }
    // Runs even when no mark differed, and only once all of them are written.
    selection.FollowVertexMarksInMode(model, index);
}

// The root of v's set, halving the path on the way.
int32_t Root(std::vector<int32_t>& parent, int32_t v) {
    // A root is its own parent. With the chain 3 to 2 to 1 to 0, a call for 3 points 3 at 1, steps
    // to 1 and ends at 0, so later walks from 3 are shorter.
    while (parent[static_cast<size_t>(v)] != v) {
        parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        v = parent[static_cast<size_t>(v)];
    }
    return v;
}

// A cell of the grid the unit normals are sorted into.
struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};
// Different cells may share a hash, since the map settles it with ==. At the smallest width, 1e-6,
// coordinates reach about a million, so the products stay far inside int64_t.
struct CellHash {
    size_t operator()(const Cell& c) const {
        return static_cast<size_t>((c.x * 73856093) ^ (c.y * 19349663) ^ (c.z * 83492791));
    }
};

// The poly's unit normal, or false when it has none.
bool UnitNormal(const Poly& p, double n[3]) {
    n[0] = p.plane.n.x;
    n[1] = p.plane.n.y;
    n[2] = p.plane.n.z;
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Written as a negated comparison so that a NaN length fails too; infinity needs the second
    // test. On false, n holds the raw normal and must not be used.
    if (!(length > 1e-12) || !std::isfinite(length)) return false;
    for (int k = 0; k < 3; ++k) n[k] /= length;
    return true;
}

}  // namespace

// Every decision reads the marks taken on entry, which keeps the growth to a single step even
// though SelectPoly runs inside the loop in Face mode.
void GrowSelection(Model& model, Selection& selection, const EdgeIndex& index) {
    const std::vector<uint8_t> before = Marks(model);
    if (selection.Mode() == SelectionMode::Face) {
        // Face mode steps by polys: each one touching a selected poly's corner.
        ForEachPickablePoly(model, [&](int32_t i, const Poly& p) {
            for (int k = 0; k < p.count; ++k)
                if (before[static_cast<size_t>(p.verts[k])]) return selection.SelectPoly(model, i, true);
        });
        selection.FollowPolys(model);
        return;
    }
    std::vector<uint8_t> after = before;
    // Reads `before` and writes `after`. With quads 0,1,2,3 and 2,3,4,5 and only vertex 0 marked,
    // the first quad marks 1, 2 and 3, but the second still sees 2 and 3 clear and adds nothing.
    ForEachPickablePoly(model, [&](int32_t, const Poly& p) {
        bool touches = false;
        for (int k = 0; k < p.count && !touches; ++k) touches = before[static_cast<size_t>(p.verts[k])] != 0;
        if (!touches) return;
        for (int k = 0; k < p.count; ++k) after[static_cast<size_t>(p.verts[k])] = 1;
    });
    ApplyMarks(model, selection, index, after);
}

// Only pickable polys can push the selection back. A hidden neighbour or the open border of a mesh
// does not, so a mesh whose pickable polys are all fully marked keeps its marks.
void ShrinkSelection(Model& model, Selection& selection, const EdgeIndex& index) {
    const std::vector<uint8_t> before = Marks(model);
    if (selection.Mode() == SelectionMode::Face) {
        // Face mode drops the selected polys that touch an unselected one.
        std::vector<uint8_t> rim(before.size(), 0);
        // The rim must be complete before any poly is dropped: a poly deselected during this pass
        // would count as unselected and eat further inwards.
        ForEachPickablePoly(model, [&](int32_t i, const Poly& p) {
            if (selection.HasPoly(i)) return;
            for (int k = 0; k < p.count; ++k) rim[static_cast<size_t>(p.verts[k])] = 1;
        });
        ForEachPickablePoly(model, [&](int32_t i, const Poly& p) {
            if (!selection.HasPoly(i)) return;
            for (int k = 0; k < p.count; ++k)
                if (rim[static_cast<size_t>(p.verts[k])]) return selection.SelectPoly(model, i, false);
        });
        selection.FollowPolys(model);
        return;
    }
    std::vector<uint8_t> after = before;
    // One unmarked corner clears all corners of the poly. A marked vertex that no pickable poly
    // uses is never visited and stays marked.
    ForEachPickablePoly(model, [&](int32_t, const Poly& p) {
        bool whole = true;
        for (int k = 0; k < p.count && whole; ++k) whole = before[static_cast<size_t>(p.verts[k])] != 0;
        if (whole) return;
        for (int k = 0; k < p.count; ++k) after[static_cast<size_t>(p.verts[k])] = 0;
    });
    ApplyMarks(model, selection, index, after);
}

// Builds disjoint sets of vertices, one poly at a time, then marks each set that holds a marked
// vertex. Links also run through hidden or locked corners of pickable polys, though ApplyMarks
// leaves the marks of those corners alone.
void SelectLinked(Model& model, Selection& selection, const EdgeIndex& index) {
    std::vector<uint8_t> marks = Marks(model);
    std::vector<int32_t> parent(marks.size());
    std::iota(parent.begin(), parent.end(), 0);
    ForEachPickablePoly(model, [&](int32_t, const Poly& p) {
        // `first` stays a root throughout the loop, because only other roots are hung below it.
        // After polys 0,1,2 and 2,3,4 all five vertices have root 0, so a mark on 4 reaches 0.
        const int32_t first = Root(parent, p.verts[0]);
        for (int k = 1; k < p.count; ++k) {
            const int32_t r = Root(parent, p.verts[k]);
            if (r != first) parent[static_cast<size_t>(r)] = first;
        }
    });
    // Indexed by root, not by vertex: one flag answers for the whole set.
    std::vector<uint8_t> reached(marks.size(), 0);
    for (size_t v = 0; v < marks.size(); ++v)
        if (marks[v]) reached[static_cast<size_t>(Root(parent, static_cast<int32_t>(v)))] = 1;
    for (size_t v = 0; v < marks.size(); ++v)
        marks[v] = marks[v] || reached[static_cast<size_t>(Root(parent, static_cast<int32_t>(v)))];
    ApplyMarks(model, selection, index, marks);
}

int SelectSimilarNormal(Model& model, Selection& selection, const EdgeIndex& index, double degrees) {
    const double angle = std::clamp(degrees, 0.0, 180.0) * M_PI / 180.0;
    // Facings are floats: an angle a millionth of a radian past the limit
    // still counts, so that two faces of a box are 90 degrees apart.
    constexpr double kAngleSlack = 1e-6;
    // Two unit normals within the angle are at most this far apart, so a
    // grid of cells this wide holds each match in a cell next to its own:
    // every poly looks in 27 cells instead of at every selected normal.
    const double width = std::max(2.0 * std::sin(std::min(angle + kAngleSlack, M_PI) / 2.0), 1e-6);
    // For 60 degrees the width is just over 1, so components from -1 to 1 fall in cells -1 and 0.
    // Rounding down keeps cells below zero as wide as those above.
    auto cellOf = [&](const double n[3]) {
        return Cell{static_cast<int64_t>(std::floor(n[0] / width)), static_cast<int64_t>(std::floor(n[1] / width)),
                    static_cast<int64_t>(std::floor(n[2] / width))};
    };
    std::unordered_map<Cell, std::vector<int32_t>, CellHash> cells;
    std::vector<double> normals;
    selection.PolyList().ForEach([&](int32_t i) {
        double n[3];
        if (!Pickable(model.polys[i]) || !UnitNormal(model.polys[i], n)) return;
        // Taken before the insert, so it is the number of the triple about to be added. An index
        // stays valid when `normals` grows and moves; a pointer would not.
        cells[cellOf(n)].push_back(static_cast<int32_t>(normals.size() / 3));
        normals.insert(normals.end(), n, n + 3);
    });
    // Matches are measured against the facings listed at the start only, so a gently curved
    // surface is not followed from poly to poly.
    std::vector<int32_t> found;
    ForEachPickablePoly(model, [&](int32_t i, const Poly& p) {
        double n[3];
        if (selection.HasPoly(i) || !UnitNormal(p, n)) return;
        const Cell c = cellOf(n);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto at = cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
                    if (at == cells.end()) continue;
                    for (int32_t s : at->second) {
                        const double* m = &normals[static_cast<size_t>(s) * 3];
                        // Rounding can push the dot product of equal normals just above 1, where
                        // acos gives NaN and the comparison would reject a perfect match.
                        const double dot = std::clamp(n[0] * m[0] + n[1] * m[1] + n[2] * m[2], -1.0, 1.0);
                        if (std::acos(dot) <= angle + kAngleSlack) {
                            found.push_back(i);
                            // Leaves the callback at the first match, so a poly enters `found`
                            // once and the returned count is right.
                            return;
                        }
                    }
                }
    });
    for (int32_t i : found) {
        selection.SelectPoly(model, i, true);
        const Poly& p = model.polys[i];
        for (int k = 0; k < p.count; ++k)
            if (Free(model.verts.flags[p.verts[k]])) selection.SelectVertex(model, p.verts[k], true);
    }
    // The polys are what was chosen: in Edge mode their edges come with them.
    if (selection.Mode() == SelectionMode::Edge) {
        for (int32_t i : found)
            for (int k = 0; k < model.polys[i].count; ++k) {
                // A negative id means there is no edge to select for this side.
                const int32_t e = index.PolyEdge(i, k);
                if (e >= 0) selection.SelectEdge(model, index.Edge(e), true);
            }
        selection.FollowEdges(model, index);
    } else if (selection.Mode() == SelectionMode::Face) {
        selection.FollowPolys(model);
    }
    return static_cast<int>(found.size());
}

void SelectEdgeLoops(Model& model, Selection& selection, const EdgeIndex& index, bool ring) {
    if (selection.Mode() != SelectionMode::Edge) return;
    // Runs are gathered first, because SelectEdge would otherwise change the edge list while
    // ForEach is walking it. Ids may repeat here; a repeat is just selected again.
    std::vector<int32_t> edges;
    selection.EdgeList().ForEach([&](MeshEdge e) {
        const int32_t id = index.Find(e.a, e.b);
        if (id < 0) return;
        const std::vector<int32_t> run = ring ? EdgeRing(model, index, id) : EdgeLoop(model, index, id);
        edges.insert(edges.end(), run.begin(), run.end());
    });
    for (int32_t e : edges) selection.SelectEdge(model, index.Edge(e), true);
    selection.FollowEdges(model, index);
}
