// Extrude for border edges: each listed edge of exactly one poly grows a
// quad outwards in the plane of that poly.

#include <algorithm>
#include <unordered_map>

#include "geometry/Append.h"
#include "geometry/CornerIndex.h"
#include "geometry/EdgeEditSupport.h"
#include "geometry/EdgeOperations.h"
#include "model/Model.h"

namespace {

// A listed border edge as its poly walks it: from `from` to `to` at corner.
struct BorderEdge {
    CornerRef corner;
    int32_t from, to;
    Vec3 outward;  // unit, in the poly's plane, away from the poly
};

// Where the new vertex beside `v` goes: the point `distance` from every
// listed edge at v along their outward sides.  Two outward directions u and w
// meet at distance (u + w) / (1 + u.w); a fold back has no such point.
bool Offset(const std::vector<Vec3>& outs, double distance, Vec3& offset) {
    if (outs.size() == 1) {
        offset = outs[0] * distance;
        return true;
    }
    Vec3 u = outs[0], w = outs[1];
    if (outs.size() > 2) {  // a vertex where borders cross: the mean direction
        Vec3 sum;
        for (const Vec3& o : outs) sum = sum + o;
        offset = Unit(sum) * distance;
        return true;
    }
    const double c = 1.0 + Dot(u, w);
    if (c < 1e-6) return false;
    offset = (u + w) * (distance / c);
    return true;
}

}  // namespace

Outcome ExtrudeEdges(Model& model, std::span<const EdgePair> listed, double distance) {
    const char* what = "Extrude Edges";
    const CornerIndex index(model);
    const std::vector<EdgePair> edges = CleanEdges(model, index, listed);
    if (edges.empty()) return Outcome::NotDone();

    std::vector<BorderEdge> borders;
    std::unordered_map<int32_t, std::vector<Vec3>> outsAt;
    std::vector<int32_t> order;  // the new vertices' old vertices, first seen first
    for (const EdgePair& e : edges) {
        if (index.EdgeUseCount(e.a, e.b) != 1) return Outcome::Refused(MessageId::NeedsBorderEdges, {what});
        std::vector<CornerRef> uses = index.DirectedUses(e.a, e.b);
        int32_t from = e.a, to = e.b;
        if (uses.empty()) {
            uses = index.DirectedUses(e.b, e.a);
            std::swap(from, to);
        }
        const Vec3 n = PolyNormal(model, model.polys[uses[0].poly]);
        const Vec3 out = Unit(Cross(Location(model, to) - Location(model, from), n));
        borders.push_back({.corner = uses[0], .from = from, .to = to, .outward = out});
        for (int32_t v : {from, to}) {
            auto [it, fresh] = outsAt.try_emplace(v);
            if (fresh) order.push_back(v);
            it->second.push_back(out);
        }
    }
    if (Outcome room = ClaimRoom(model, static_cast<int64_t>(order.size()), static_cast<int64_t>(borders.size()), what);
        !room.Ok())
        return room;
    std::vector<Vec3> placed;
    for (int32_t v : order) {
        Vec3 offset;
        if (!Offset(outsAt[v], distance, offset)) return Outcome::Refused(MessageId::EdgesInALine, {what});
        placed.push_back(Location(model, v) + offset);
    }
    if (Outcome finite = CheckFinite(placed, what); !finite.Ok()) return finite;

    BeginResult(model);
    std::unordered_map<int32_t, int32_t> made;
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t v = AppendVertex(model, ToPoint(placed[i]));
        made.emplace(order[i], v);
        MarkResultVertex(model, v);
    }
    for (const BorderEdge& b : borders) {
        const Poly& source = model.polys[b.corner.poly];
        const int nextCorner = (b.corner.corner + 1) % source.count;
        const TexCoord atFrom = CornerTex(source, b.corner.corner), atTo = CornerTex(source, nextCorner);
        const int32_t q = AppendPolyCopy(model, b.corner.poly);
        Poly& quad = model.polys[q];
        quad.count = 4;
        const int32_t corners[4] = {b.to, b.from, made[b.from], made[b.to]};
        const TexCoord tex[4] = {atTo, atFrom, atFrom, atTo};
        for (int k = 0; k < 4; ++k) {
            quad.verts[k] = corners[k];
            quad.u[k] = tex[k].u;
            quad.v[k] = tex[k].v;
        }
        quad.selected = 1;
    }
    FinishTopologyEdit(model);
    return Outcome::Done();
}
