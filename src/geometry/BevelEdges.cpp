// Bevel Edges (a chamfer of one segment): every listed edge becomes a quad
// `distance` wide.  Round each end vertex, in the order of its fan of polys,
// every edge that is not bevelled gets a new vertex slid along it, and every
// poly between two bevelled edges a new vertex where the two offset edges
// meet; the polys round the vertex take these in its place, each bevelled
// edge's quad joins the new vertices either side of it, and where three or
// more new vertices surround the old one a cap poly closes the corner.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "geometry/Append.h"
#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

constexpr const char* kWhat = "Bevel Edges";
// Below this sine two edges count as lying in a line.
constexpr double kLeastSine = 1e-6;

// A new corner a poly takes in place of the old vertex.
struct NewCorner {
    size_t made;  // index into the planned new vertices
    TexCoord tex;
};

// What a poly takes at one of its corners: one or two new corners.
using Replacement = std::vector<NewCorner>;

uint64_t CornerKey(CornerRef c) { return static_cast<uint64_t>(c.poly) * kMaxPolyVerts + static_cast<uint64_t>(c.corner); }

// One poly of the fan round a vertex: its corner there and its neighbours.
struct FanFace {
    CornerRef corner;
    int32_t prev, next;
};

struct Plan {
    std::unordered_set<uint64_t> bevelled;
    std::vector<Vec3> placed;                           // the new vertices
    std::unordered_map<uint64_t, Replacement> replace;  // by CornerKey
    std::unordered_map<uint64_t, double> slide;         // directed (v, w) -> slide from v
    std::vector<std::pair<CornerRef, std::vector<NewCorner>>> caps;  // material source, corners
};

uint64_t DirectedKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The polys round v in order (each followed by the one across its edge
// v -> next), starting after a border when there is one; false when they do
// not form one fan.
bool WalkFan(const Model& model, const CornerIndex& index, int32_t v, std::vector<FanFace>& fan, bool& closed) {
    std::vector<FanFace> round;
    for (const CornerRef& c : index.At(v)) round.push_back({c, PrevCorner(model, c), NextCorner(model, c)});
    std::unordered_map<int32_t, size_t> byPrev;
    std::unordered_set<int32_t> nexts;
    for (size_t i = 0; i < round.size(); ++i) {
        if (!byPrev.emplace(round[i].prev, i).second || !nexts.insert(round[i].next).second) return false;
    }
    size_t start = 0;
    closed = true;
    for (size_t i = 0; i < round.size(); ++i)
        if (!nexts.contains(round[i].prev)) {
            start = i;
            closed = false;
            break;
        }
    size_t at = start;
    while (true) {
        fan.push_back(round[at]);
        const auto it = byPrev.find(round[at].next);
        if (it == byPrev.end() || it->second == start || fan.size() > round.size()) break;
        at = it->second;
    }
    return fan.size() == round.size();
}

double Sine(Vec3 a, Vec3 b) { return Length(Cross(Unit(a), Unit(b))); }

// Plans the new vertices round one end vertex.
Outcome PlanVertex(const Model& model, const CornerIndex& index, int32_t v, double distance, Plan& plan) {
    std::vector<FanFace> fan;
    bool closed = true;
    if (!WalkFan(model, index, v, fan, closed)) return Outcome::Refused(MessageId::NeedsOneFan, {kWhat});
    const size_t m = fan.size();
    // Edge i runs from v to fan[i].prev; an open fan has one more, its last
    // poly's edge to next.
    std::vector<int32_t> ends;
    for (const FanFace& f : fan) ends.push_back(f.prev);
    if (!closed) ends.push_back(fan.back().next);
    const size_t edgeCount = ends.size();
    auto isBevelled = [&](size_t i) { return plan.bevelled.contains(PairKey(v, ends[i])); };
    const Vec3 here = Location(model, v);
    auto dir = [&](size_t i) { return Location(model, ends[i]) - here; };

    // A new vertex on each edge not bevelled, slid so that it lies on the
    // offset of a bevelled edge next to it (the mean of both when it has two).
    std::vector<size_t> onEdge(edgeCount, SIZE_MAX);
    for (size_t i = 0; i < edgeCount; ++i) {
        if (isBevelled(i)) continue;
        double sum = 0;
        int count = 0;
        const bool hasBefore = closed || i > 0, hasAfter = closed ? true : i + 1 < edgeCount;
        for (const auto& [has, j] : {std::pair{hasBefore, (i + edgeCount - 1) % edgeCount},
                                     std::pair{hasAfter, (i + 1) % edgeCount}}) {
            if (!has || !isBevelled(j)) continue;
            const double s = Sine(dir(i), dir(j));
            if (s < kLeastSine) return Outcome::Refused(MessageId::EdgesInALine, {kWhat});
            sum += distance / s;
            ++count;
        }
        const double slide = count > 0 ? sum / count : distance;
        plan.slide[DirectedKey(v, ends[i])] = slide;
        onEdge[i] = plan.placed.size();
        plan.placed.push_back(here + Unit(dir(i)) * slide);
    }

    // What each poly of the fan takes at v: the new vertices on its two
    // edges there, or the meeting point of both edges' offsets.
    std::vector<NewCorner> ring;
    for (size_t i = 0; i < m; ++i) {
        const Poly& poly = model.polys[fan[i].corner.poly];
        const int k = fan[i].corner.corner;
        const TexCoord atV = CornerTex(poly, k);
        const TexCoord atPrev = CornerTex(poly, (k + poly.count - 1) % poly.count);
        const TexCoord atNext = CornerTex(poly, (k + 1) % poly.count);
        const size_t in = i, out = (i + 1) % edgeCount;
        Replacement r;
        if (onEdge[in] != SIZE_MAX)
            r.push_back({onEdge[in], Lerp(atV, atPrev, plan.slide[DirectedKey(v, ends[in])] / Length(dir(in)))});
        if (onEdge[out] != SIZE_MAX)
            r.push_back({onEdge[out], Lerp(atV, atNext, plan.slide[DirectedKey(v, ends[out])] / Length(dir(out)))});
        if (r.empty()) {
            const double s = Sine(dir(in), dir(out));
            if (s < kLeastSine) return Outcome::Refused(MessageId::EdgesInALine, {kWhat});
            const double t = distance / s;
            const Vec3 at = here + (Unit(dir(in)) + Unit(dir(out))) * t;
            const double ti = t / Length(dir(in)), to = t / Length(dir(out));
            const TexCoord tex{static_cast<float>(atV.u + ti * (atPrev.u - atV.u) + to * (atNext.u - atV.u)),
                               static_cast<float>(atV.v + ti * (atPrev.v - atV.v) + to * (atNext.v - atV.v))};
            r.push_back({plan.placed.size(), tex});
            plan.placed.push_back(at);
        }
        for (const NewCorner& c : r)
            if (ring.empty() || ring.back().made != c.made) ring.push_back(c);
        plan.replace[CornerKey(fan[i].corner)] = std::move(r);
    }
    if (closed && ring.size() > 1 && ring.front().made == ring.back().made) ring.pop_back();
    if (ring.size() >= 3) {
        if (!closed) return Outcome::Refused(MessageId::NeedsOneFan, {kWhat});
        if (ring.size() > static_cast<size_t>(kMaxPolyVerts)) return TooManyCorners(kWhat);
        std::reverse(ring.begin(), ring.end());
        plan.caps.emplace_back(fan[0].corner, std::move(ring));
    }
    return Outcome::Done();
}

// Refused when the new vertices slid along an edge from both its ends would
// pass each other (or one from one end would pass the other).
bool SlidesFit(const Model& model, const Plan& plan) {
    for (const auto& [key, s] : plan.slide) {
        const auto v = static_cast<int32_t>(key >> 32), w = static_cast<int32_t>(key & 0xFFFFFFFFu);
        const auto back = plan.slide.find(DirectedKey(w, v));
        const double used = s + (back == plan.slide.end() ? 0.0 : back->second);
        if (used >= Length(Location(model, w) - Location(model, v))) return false;
    }
    return true;
}

// The new outline of a poly with corners on bevelled vertices.
std::vector<NewCorner> NewOutline(const Poly& poly, int32_t slot, const Plan& plan, size_t base,
                                  std::vector<int32_t>& oldVerts) {
    std::vector<NewCorner> out;
    oldVerts.clear();
    for (int k = 0; k < poly.count; ++k) {
        const auto it = plan.replace.find(CornerKey({slot, k}));
        if (it == plan.replace.end()) {
            out.push_back({SIZE_MAX, CornerTex(poly, k)});
            oldVerts.push_back(poly.verts[k]);
            continue;
        }
        for (const NewCorner& c : it->second) {
            out.push_back({base + c.made, c.tex});
            oldVerts.push_back(-1);
        }
    }
    return out;
}

void WriteCorner(Poly& poly, int k, int32_t vertex, TexCoord tex) {
    poly.verts[k] = vertex;
    poly.u[k] = tex.u;
    poly.v[k] = tex.v;
}

}  // namespace

Outcome BevelEdges(Model& model, std::span<const EdgePair> listed, double distance) {
    const CornerIndex index(model);
    const std::vector<EdgePair> edges = CleanEdges(model, index, listed);
    if (edges.empty()) return Outcome::NotDone();
    Plan plan;
    // Each bevelled edge's poly that runs a -> b, and the one that runs b -> a.
    std::vector<std::pair<CornerRef, CornerRef>> sides;
    std::vector<int32_t> ends;
    for (const EdgePair& e : edges) {
        const std::vector<CornerRef> ab = index.DirectedUses(e.a, e.b), ba = index.DirectedUses(e.b, e.a);
        if (ab.size() != 1 || ba.size() != 1 || ab[0].poly == ba[0].poly)
            return Outcome::Refused(MessageId::NeedsInnerEdges, {kWhat});
        sides.emplace_back(ab[0], ba[0]);
        plan.bevelled.insert(PairKey(e.a, e.b));
        ends.push_back(e.a);
        ends.push_back(e.b);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (int32_t v : ends)
        if (Outcome planned = PlanVertex(model, index, v, distance, plan); !planned.Ok()) return planned;
    if (!SlidesFit(model, plan)) return Outcome::Refused(MessageId::DistanceTooLarge, {kWhat});

    // Every poly with a corner on an end vertex, and its new outline.
    std::vector<int32_t> touched;
    for (int32_t v : ends)
        for (const CornerRef& c : index.At(v)) touched.push_back(c.poly);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    const size_t base = static_cast<size_t>(model.verts.count);
    std::vector<int32_t> oldVerts;
    for (int32_t p : touched)
        if (NewOutline(model.polys[p], p, plan, base, oldVerts).size() > static_cast<size_t>(kMaxPolyVerts))
            return TooManyCorners(kWhat);
    if (Outcome room = ClaimRoom(model, static_cast<int64_t>(plan.placed.size()),
                               static_cast<int64_t>(edges.size() + plan.caps.size()), kWhat);
        !room.Ok())
        return room;
    if (Outcome finite = CheckFinite(plan.placed, kWhat); !finite.Ok()) return finite;

    BeginResult(model);
    for (const Vec3& p : plan.placed) MarkResultVertex(model, AppendVertex(model, ToPoint(p)));
    // The chamfer quads first, while the polys still have their old corners.
    for (const auto& [ab, ba] : sides) {
        const Replacement& la = plan.replace.at(CornerKey(ab));
        const Replacement& lb = plan.replace.at(CornerKey({ab.poly, (ab.corner + 1) % model.polys[ab.poly].count}));
        const Replacement& rb = plan.replace.at(CornerKey(ba));
        const Replacement& ra = plan.replace.at(CornerKey({ba.poly, (ba.corner + 1) % model.polys[ba.poly].count}));
        const int32_t q = AppendPolyCopy(model, ab.poly);
        Poly& quad = model.polys[q];
        quad.count = 4;
        WriteCorner(quad, 0, static_cast<int32_t>(base + lb.front().made), lb.front().tex);
        WriteCorner(quad, 1, static_cast<int32_t>(base + la.back().made), la.back().tex);
        WriteCorner(quad, 2, static_cast<int32_t>(base + ra.front().made), ra.front().tex);
        WriteCorner(quad, 3, static_cast<int32_t>(base + rb.back().made), rb.back().tex);
        quad.selected = 1;
    }
    for (const auto& [source, corners] : plan.caps) {
        const int32_t q = AppendPolyCopy(model, source.poly);
        Poly& cap = model.polys[q];
        cap.count = static_cast<int32_t>(corners.size());
        for (size_t k = 0; k < corners.size(); ++k)
            WriteCorner(cap, static_cast<int>(k), static_cast<int32_t>(base + corners[k].made), corners[k].tex);
        cap.selected = 1;
    }
    for (int32_t p : touched) {
        Poly& poly = model.polys[p];
        const std::vector<NewCorner> outline = NewOutline(poly, p, plan, base, oldVerts);
        poly.count = static_cast<int32_t>(outline.size());
        for (size_t k = 0; k < outline.size(); ++k)
            WriteCorner(poly, static_cast<int>(k), oldVerts[k] >= 0 ? oldVerts[k] : static_cast<int32_t>(outline[k].made),
                        outline[k].tex);
    }
    for (int32_t v : ends) model.verts.flags[static_cast<size_t>(v)] |= VertexFlag::Unused;
    FinishTopologyEdit(model);
    return Outcome::Done();
}
