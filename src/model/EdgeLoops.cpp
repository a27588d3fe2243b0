#include "model/EdgeLoops.h"

#include "model/EdgeIndex.h"
#include "model/Model.h"

namespace {

bool IsQuad(const Model& model, int32_t poly) { return model.polys[poly].count == 4; }

// Whether every poly along every edge at v is a quad.
bool OnlyQuadsAt(const Model& model, const EdgeIndex& index, int32_t v) {
    for (int32_t e : index.EdgesAt(v))
        for (const EdgeUse& use : index.Uses(e))
            if (!IsQuad(model, use.poly)) return false;
    return true;
}

bool SharePoly(const EdgeIndex& index, int32_t e, int32_t f) {
    for (const EdgeUse& a : index.Uses(e))
        for (const EdgeUse& b : index.Uses(f))
            if (a.poly == b.poly) return true;
    return false;
}

bool IsBorder(const EdgeIndex& index, int32_t e) { return index.Uses(e).size() == 1; }

int32_t OtherEnd(const EdgeIndex& index, int32_t e, int32_t v) {
    const MeshEdge edge = index.Edge(e);
    return edge.a == v ? edge.b : edge.a;
}

// The edge a loop takes on from `from` through vertex v, or -1 where it stops.
int32_t NextInLoop(const Model& model, const EdgeIndex& index, int32_t from, int32_t v) {
    const auto edges = index.EdgesAt(v);
    if (!OnlyQuadsAt(model, index, v)) return -1;
    if (IsBorder(index, from)) {
        // Along the border: two border edges and the inner edge between them.
        if (edges.size() != 3) return -1;
        for (int32_t e : edges)
            if (e != from && IsBorder(index, e)) return e;
        return -1;
    }
    if (edges.size() != 4) return -1;
    int32_t next = -1;
    for (int32_t e : edges) {
        if (e == from || SharePoly(index, e, from)) continue;
        if (next >= 0 || IsBorder(index, e)) return -1;
        next = e;
    }
    return next;
}

// The edge across quad `poly` from edge e, or -1 when the poly is no quad.
int32_t Opposite(const Model& model, const EdgeIndex& index, const EdgeUse& use) {
    if (!IsQuad(model, use.poly)) return -1;
    return index.PolyEdge(use.poly, (use.corner + 2) % 4);
}

// The use of e by a poly other than `poly`, or null when e has none (a border)
// or more than one other (an edge of three or more polys, where a ring stops).
const EdgeUse* OtherUse(const EdgeIndex& index, int32_t e, int32_t poly) {
    const EdgeUse* found = nullptr;
    for (const EdgeUse& use : index.Uses(e)) {
        if (use.poly == poly) continue;
        if (found) return nullptr;
        found = &use;
    }
    return found;
}

}  // namespace

std::vector<int32_t> EdgeLoop(const Model& model, const EdgeIndex& index, int32_t e) {
    if (e < 0 || e >= index.Count()) return {};
    std::vector<int32_t> loop{e};
    const MeshEdge start = index.Edge(e);
    // Each way from e; a loop that comes round to e again is closed, and its
    // other way adds nothing.  A walk is bounded by the edge count, so a
    // broken mesh cannot make it go on forever.
    for (const int32_t first : {start.b, start.a}) {
        int32_t from = e, v = first;
        for (int32_t steps = 0; steps < index.Count(); ++steps) {
            const int32_t next = NextInLoop(model, index, from, v);
            if (next < 0) break;
            if (next == e) return loop;
            loop.push_back(next);
            v = OtherEnd(index, next, v);
            from = next;
        }
    }
    return loop;
}

std::vector<int32_t> EdgeRing(const Model& model, const EdgeIndex& index, int32_t e) {
    if (e < 0 || e >= index.Count()) return {};
    std::vector<int32_t> ring{e};
    const auto uses = index.Uses(e);
    if (uses.size() > 2) return ring;
    for (const EdgeUse& through : uses) {
        EdgeUse use = through;
        for (int32_t steps = 0; steps < index.Count(); ++steps) {
            const int32_t across = Opposite(model, index, use);
            if (across < 0) break;
            if (across == e) return ring;
            ring.push_back(across);
            const EdgeUse* next = OtherUse(index, across, use.poly);
            if (!next) break;
            use = *next;
        }
    }
    return ring;
}
