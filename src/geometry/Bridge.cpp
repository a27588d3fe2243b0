// Bridge: two outlines of the same length (two faces, which go, or two
// closed borders) joined by a band of quads.

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "geometry/Append.h"
#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

constexpr const char* kWhat = "Bridge";
// Up to this many corners every pairing is tried; longer loops pair the
// corner nearest the first one, which costs only linear time.
constexpr size_t kTryEveryPairingUpTo = 256;

// Step i of an outline: its vertex, the poly whose edge i -> i+1 it is and
// the u, v that poly gives the edge's two ends.  The band's quad on edge i
// walks it from i to i+1.
struct Step {
    int32_t vertex;
    int32_t poly;
    TexCoord atStart, atEnd;
};
using Outline = std::vector<Step>;

double SquaredDistance(const Model& model, int32_t a, int32_t b) {
    const Vec3 d = Location(model, a) - Location(model, b);
    return Dot(d, d);
}

// The turn k that pairs corner i of `a` with corner k - i of `b` (the
// outlines face each other, so they run opposite ways) at the least total
// squared distance.
size_t BestTurn(const Model& model, const Outline& a, const Outline& b) {
    const size_t n = a.size();
    auto cost = [&](size_t k) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) sum += SquaredDistance(model, a[i].vertex, b[(k + n - i) % n].vertex);
        return sum;
    };
    size_t best = 0;
    double bestCost = std::numeric_limits<double>::infinity();
    if (n <= kTryEveryPairingUpTo) {
        for (size_t k = 0; k < n; ++k)
            if (const double c = cost(k); c < bestCost) bestCost = c, best = k;
        return best;
    }
    for (size_t k = 0; k < n; ++k)
        if (const double c = SquaredDistance(model, a[0].vertex, b[k].vertex); c < bestCost) bestCost = c, best = k;
    return best;
}

// Writes quad i of the band into slot q (already a copy of the poly it takes
// its material from).
void WriteQuad(Poly& quad, const Step& a, const Step& aNext, const Step& b, const Step& bNext) {
    quad.count = 4;
    const int32_t corners[4] = {a.vertex, aNext.vertex, b.vertex, bNext.vertex};
    const TexCoord tex[4] = {a.atStart, a.atEnd, b.atStart, b.atEnd};
    for (int k = 0; k < 4; ++k) {
        quad.verts[k] = corners[k];
        quad.u[k] = tex[k].u;
        quad.v[k] = tex[k].v;
    }
    quad.selected = 1;
}

// Joins the two outlines; `reuse` lists slots (of removed faces) to take
// before appending.  The caller has checked the room.
void Join(Model& model, const Outline& a, const Outline& b, std::vector<int32_t> reuse) {
    const size_t n = a.size();
    const size_t k = BestTurn(model, a, b);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (k + 2 * n - i - 1) % n;
        int32_t q;
        if (i < reuse.size()) {
            q = reuse[i];
            if (q != a[i].poly) model.polys[q].CopyFrom(model.polys[a[i].poly]);
            model.polys[q].state &= ~PolyState::Deleted;
        } else {
            q = AppendPolyCopy(model, a[i].poly);
        }
        WriteQuad(model.polys[q], a[i], a[(i + 1) % n], b[j], b[(j + 1) % n]);
        MarkResultVertex(model, a[i].vertex);
        MarkResultVertex(model, b[j].vertex);
    }
}

Outline FaceOutline(const Model& model, int32_t slot) {
    const Poly& poly = model.polys[slot];
    Outline out;
    for (int k = 0; k < poly.count; ++k)
        out.push_back({.vertex = poly.verts[k], .poly = slot, .atStart = CornerTex(poly, k),
                       .atEnd = CornerTex(poly, (k + 1) % poly.count)});
    return out;
}

// The closed loops the edges form, each vertex on exactly two of them;
// empty when they form anything else.
std::vector<std::vector<int32_t>> Cycles(const std::vector<EdgePair>& edges) {
    std::unordered_map<int32_t, std::vector<int32_t>> next;
    for (const EdgePair& e : edges) {
        next[e.a].push_back(e.b);
        next[e.b].push_back(e.a);
    }
    for (const auto& [v, ends] : next)
        if (ends.size() != 2) return {};
    std::vector<std::vector<int32_t>> cycles;
    std::unordered_set<int32_t> walked;
    for (const EdgePair& e : edges) {
        if (walked.contains(e.a)) continue;
        std::vector<int32_t> cycle;
        int32_t prev = -1, at = e.a;
        while (walked.insert(at).second) {
            cycle.push_back(at);
            const auto& ends = next[at];
            const int32_t to = ends[0] != prev ? ends[0] : ends[1];
            prev = at;
            at = to;
        }
        cycles.push_back(std::move(cycle));
    }
    return cycles;
}

// A border loop as the band must walk it: against the way its polys walk
// each edge.  Empty when the polys along it do not all run one way.
Outline BorderOutline(const Model& model, const CornerIndex& index, std::vector<int32_t> cycle) {
    if (!index.DirectedUses(cycle[0], cycle[1]).empty()) std::reverse(cycle.begin(), cycle.end());
    Outline out;
    const size_t n = cycle.size();
    for (size_t i = 0; i < n; ++i) {
        const int32_t s = cycle[i], t = cycle[(i + 1) % n];
        const std::vector<CornerRef> uses = index.DirectedUses(t, s);
        if (uses.size() != 1) return {};
        const Poly& poly = model.polys[uses[0].poly];
        out.push_back({.vertex = s, .poly = uses[0].poly,
                       .atStart = CornerTex(poly, (uses[0].corner + 1) % poly.count),
                       .atEnd = CornerTex(poly, uses[0].corner)});
    }
    return out;
}

// How many of the poly's edges lie on a second poly.
int InnerEdges(const Model& model, const CornerIndex& index, int32_t slot) {
    const Poly& poly = model.polys[slot];
    int inner = 0;
    for (int k = 0; k < poly.count; ++k)
        inner += index.EdgeUseCount(poly.verts[k], poly.verts[(k + 1) % poly.count]) == 2;
    return inner;
}

// A face that stays, as the band walks its border: against its own winding.
Outline LooseFaceOutline(const Model& model, int32_t slot) {
    const Poly& poly = model.polys[slot];
    Outline out;
    for (int k = poly.count - 1; k >= 0; --k) {
        const int before = (k + poly.count - 1) % poly.count;
        out.push_back({.vertex = poly.verts[k], .poly = slot, .atStart = CornerTex(poly, k),
                       .atEnd = CornerTex(poly, before)});
    }
    return out;
}

// True when the two outlines already share an edge between them at the
// pairing the band would take: the band would lie on polys that are there.
bool AlreadyJoined(const Model& model, const CornerIndex& index, const Outline& a, const Outline& b) {
    const size_t n = a.size(), k = BestTurn(model, a, b);
    for (size_t i = 0; i < n; ++i)
        if (index.EdgeUseCount(a[i].vertex, b[(k + n - i) % n].vertex) > 0) return true;
    return false;
}

}  // namespace

Outcome BridgeFaces(Model& model, int32_t first, int32_t second) {
    if (!IsWorkablePoly(model, first) || !IsWorkablePoly(model, second) || first == second ||
        model.polys[first].count != model.polys[second].count)
        return Outcome::Refused(MessageId::BridgeNeedsPair);
    for (int k = 0; k < model.polys[first].count; ++k)
        if (model.polys[second].Uses(model.polys[first].verts[k])) return Outcome::Refused(MessageId::BridgeNeedsPair);
    const CornerIndex index(model);
    // A face set in a surface (each of its edges on a second poly) goes and
    // the band takes its place; a loose face stays and the band joins its
    // border, so that no edge is left without a poly.  A face between the
    // two would leave edges on three polys.
    std::vector<int32_t> removed;
    Outline outlines[2];
    const int32_t faces[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const int inner = InnerEdges(model, index, faces[i]);
        if (inner != 0 && inner != model.polys[faces[i]].count) return Outcome::Refused(MessageId::BridgeHalfBorder);
        if (inner != 0) {
            outlines[i] = FaceOutline(model, faces[i]);
            removed.push_back(faces[i]);
        } else {
            outlines[i] = LooseFaceOutline(model, faces[i]);
        }
    }
    if (AlreadyJoined(model, index, outlines[0], outlines[1])) return Outcome::Refused(MessageId::BridgeJoined);
    const auto extra = static_cast<int64_t>(outlines[0].size()) - static_cast<int64_t>(removed.size());
    if (Outcome room = ClaimRoom(model, 0, extra, kWhat); !room.Ok()) return room;

    BeginResult(model);
    Join(model, outlines[0], outlines[1], removed);
    FinishTopologyEdit(model);
    return Outcome::Done();
}

Outcome BridgeEdgeLoops(Model& model, std::span<const EdgePair> listed) {
    const CornerIndex index(model);
    const std::vector<EdgePair> edges = CleanEdges(model, index, listed);
    for (const EdgePair& e : edges)
        if (index.EdgeUseCount(e.a, e.b) != 1) return Outcome::Refused(MessageId::NeedsBorderEdges, {kWhat});
    const std::vector<std::vector<int32_t>> cycles = Cycles(edges);
    if (cycles.size() != 2 || cycles[0].size() != cycles[1].size() || cycles[0].size() < 3)
        return Outcome::Refused(MessageId::BridgeNeedsPair);
    const Outline a = BorderOutline(model, index, cycles[0]), b = BorderOutline(model, index, cycles[1]);
    if (a.empty() || b.empty()) return Outcome::Refused(MessageId::NotOneOutline, {kWhat});
    if (AlreadyJoined(model, index, a, b)) return Outcome::Refused(MessageId::BridgeJoined);
    if (Outcome room = ClaimRoom(model, 0, static_cast<int64_t>(a.size()), kWhat); !room.Ok()) return room;

    BeginResult(model);
    Join(model, a, b, {});
    FinishTopologyEdit(model);
    return Outcome::Done();
}
