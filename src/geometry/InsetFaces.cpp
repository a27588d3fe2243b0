// Inset Faces: the outline of each region (the listed polys together, or
// each poly on its own) moves inwards by a distance across the region, a
// ring of quads joins the old outline to the new one, and an optional depth
// lifts the region along its normal.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "geometry/Append.h"
#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

constexpr const char* kWhat = "Inset Faces";
// Polys whose facings differ by less than this (1 - cosine) count as one plane.
constexpr double kFlat = 1e-6;

uint64_t DirectedKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// An edge of a region's outline, as its poly walks it.
struct OutlineEdge {
    CornerRef corner;
    int32_t from, to;
};

// One region and what the inset makes of it, planned before anything changes.
struct RegionPlan {
    int32_t id = 0;
    std::vector<int32_t> polys;
    std::unordered_set<uint64_t> directed;  // every edge of its polys, as walked
    std::vector<OutlineEdge> outline;
    std::unordered_map<int32_t, size_t> inner;  // outline vertex -> its place in `placed`
    std::vector<int32_t> innerOf;               // the outline vertices in that order
    std::vector<Vec3> placed;                   // their inset (and lifted) locations
    std::vector<std::pair<int32_t, Vec3>> lifted;  // region vertices inside the outline, and where they go
};

bool InRegion(const std::vector<int32_t>& regionOf, int32_t poly, int32_t id) {
    return regionOf[static_cast<size_t>(poly)] == id;
}

// The mean facing of the region's polys round v.
Vec3 RegionNormalAt(const Model& model, const CornerIndex& index, const std::vector<int32_t>& regionOf, int32_t id,
                    int32_t v) {
    Vec3 sum;
    for (const CornerRef& c : index.At(v))
        if (InRegion(regionOf, c.poly, id)) sum = sum + PolyNormal(model, model.polys[c.poly]);
    return Unit(sum);
}

// The region's edges from v to the inside (walked both ways in the region).
std::vector<int32_t> InnerEdgeEnds(const Model& model, const CornerIndex& index, const RegionPlan& plan,
                                   const std::vector<int32_t>& regionOf, int32_t v) {
    std::vector<int32_t> ends;
    for (const CornerRef& c : index.At(v)) {
        if (!InRegion(regionOf, c.poly, plan.id)) continue;
        const int32_t w = NextCorner(model, c);
        if (plan.directed.contains(DirectedKey(w, v)) && std::find(ends.begin(), ends.end(), w) == ends.end())
            ends.push_back(w);
    }
    return ends;
}

// Where outline vertex v goes, between its outline edges p -> v and v -> q
// (inward sides inP, inQ, in polys facing nP, nQ).  Where the region bends at
// v and one edge leads into it, the vertex slides along that edge until it
// is `distance` from the outline; otherwise it goes to the point `distance`
// from both outline edges, (inP + inQ) d / (1 + inP.inQ).
bool InsetPoint(const Model& model, int32_t v, const std::vector<int32_t>& innerEnds, Vec3 inP, Vec3 inQ, Vec3 nP,
                Vec3 nQ, double distance, Vec3& at) {
    const Vec3 here = Location(model, v);
    if (innerEnds.size() == 1 && Dot(nP, nQ) < 1.0 - kFlat) {
        const Vec3 along = Unit(Location(model, innerEnds[0]) - here);
        const double rate = 0.5 * (Dot(along, inP) + Dot(along, inQ));
        if (rate < 1e-6) return false;
        at = here + along * (distance / rate);
        return true;
    }
    const double c = 1.0 + Dot(inP, inQ);
    if (c < 1e-6) return false;
    at = here + (inP + inQ) * (distance / c);
    return true;
}

// Fills the plan's outline and new locations; refused when the outline
// passes a vertex more than once or a corner cannot be placed.
Outcome Plan(const Model& model, const CornerIndex& index, const std::vector<int32_t>& regionOf, double distance,
             double depth, RegionPlan& plan) {
    for (int32_t p : plan.polys) {
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) plan.directed.insert(DirectedKey(poly.verts[k], poly.verts[(k + 1) % poly.count]));
    }
    std::unordered_map<int32_t, size_t> outOf, intoOf;  // outline edges leaving / reaching each vertex
    for (int32_t p : plan.polys) {
        const Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) {
            const int32_t a = poly.verts[k], b = poly.verts[(k + 1) % poly.count];
            if (plan.directed.contains(DirectedKey(b, a))) continue;
            if (!outOf.emplace(a, plan.outline.size()).second || !intoOf.emplace(b, plan.outline.size()).second)
                return Outcome::Refused(MessageId::NotOneOutline, {kWhat});
            plan.outline.push_back({.corner = {.poly = p, .corner = k}, .from = a, .to = b});
        }
    }
    for (const OutlineEdge& out : plan.outline) {
        const int32_t v = out.from;
        const OutlineEdge& into = plan.outline[intoOf.at(v)];
        const Vec3 nP = PolyNormal(model, model.polys[into.corner.poly]);
        const Vec3 nQ = PolyNormal(model, model.polys[out.corner.poly]);
        const Vec3 inP = Unit(Cross(nP, Location(model, v) - Location(model, into.from)));
        const Vec3 inQ = Unit(Cross(nQ, Location(model, out.to) - Location(model, v)));
        Vec3 at;
        if (!InsetPoint(model, v, InnerEdgeEnds(model, index, plan, regionOf, v), inP, inQ, nP, nQ, distance, at))
            return Outcome::Refused(MessageId::EdgesInALine, {kWhat});
        plan.inner.emplace(v, plan.placed.size());
        plan.innerOf.push_back(v);
        plan.placed.push_back(at + RegionNormalAt(model, index, regionOf, plan.id, v) * depth);
    }
    if (depth == 0) return Outcome::Done();
    std::unordered_set<int32_t> seen;
    for (int32_t p : plan.polys)
        for (int k = 0; k < model.polys[p].count; ++k) {
            const int32_t v = model.polys[p].verts[k];
            if (plan.inner.contains(v) || !seen.insert(v).second) continue;
            plan.lifted.emplace_back(v, Location(model, v) + RegionNormalAt(model, index, regionOf, plan.id, v) * depth);
        }
    return Outcome::Done();
}

// Moves the region onto its new outline and adds the ring of quads.
void Apply(Model& model, const RegionPlan& plan) {
    std::vector<int32_t> made(plan.placed.size());
    for (size_t i = 0; i < plan.placed.size(); ++i) {
        made[i] = AppendVertex(model, ToPoint(plan.placed[i]));
        MarkResultVertex(model, made[i]);
    }
    for (const OutlineEdge& e : plan.outline) {
        const Poly& source = model.polys[e.corner.poly];
        const TexCoord atFrom = CornerTex(source, e.corner.corner);
        const TexCoord atTo = CornerTex(source, (e.corner.corner + 1) % source.count);
        const int32_t q = AppendPolyCopy(model, e.corner.poly);
        Poly& quad = model.polys[q];
        quad.count = 4;
        const int32_t corners[4] = {e.from, e.to, made[plan.inner.at(e.to)], made[plan.inner.at(e.from)]};
        const TexCoord tex[4] = {atFrom, atTo, atTo, atFrom};
        for (int k = 0; k < 4; ++k) {
            quad.verts[k] = corners[k];
            quad.u[k] = tex[k].u;
            quad.v[k] = tex[k].v;
        }
        quad.selected = 0;
    }
    for (const auto& [v, at] : plan.lifted) model.verts.location[static_cast<size_t>(v)] = ToPoint(at);
    for (int32_t p : plan.polys) {
        Poly& poly = model.polys[p];
        for (int k = 0; k < poly.count; ++k) {
            const auto it = plan.inner.find(poly.verts[k]);
            if (it != plan.inner.end()) poly.verts[k] = made[it->second];
            else MarkResultVertex(model, poly.verts[k]);
        }
        poly.selected = 1;
    }
}

}  // namespace

Outcome InsetFaces(Model& model, std::span<const int32_t> polys, InsetKind kind, double distance, double depth) {
    const CornerIndex index(model);
    std::vector<int32_t> regionOf(static_cast<size_t>(model.CheckedPolyCount()), -1);
    std::vector<RegionPlan> plans;
    for (int32_t p : polys) {
        if (!IsWorkablePoly(model, p) || regionOf[static_cast<size_t>(p)] >= 0) continue;
        if (kind == InsetKind::EachFace || plans.empty()) {
            const auto id = static_cast<int32_t>(plans.size());
            plans.emplace_back().id = id;
        }
        regionOf[static_cast<size_t>(p)] = plans.back().id;
        plans.back().polys.push_back(p);
    }
    if (plans.empty()) return Outcome::NotDone();

    int64_t needVerts = 0, needPolys = 0;
    std::vector<Vec3> all;
    for (RegionPlan& plan : plans) {
        if (Outcome planned = Plan(model, index, regionOf, distance, depth, plan); !planned.Ok()) return planned;
        needVerts += static_cast<int64_t>(plan.placed.size());
        needPolys += static_cast<int64_t>(plan.outline.size());
        all.insert(all.end(), plan.placed.begin(), plan.placed.end());
        for (const auto& lifted : plan.lifted) all.push_back(lifted.second);
    }
    if (Outcome room = ClaimRoom(model, needVerts, needPolys, kWhat); !room.Ok()) return room;
    if (Outcome finite = CheckFinite(all, kWhat); !finite.Ok()) return finite;

    BeginResult(model);
    for (const RegionPlan& plan : plans) Apply(model, plan);
    FinishTopologyEdit(model);
    return Outcome::Done();
}
