// Unwrap: islands, a conformal layout for each, one texel density, packing.

#include "uv/Unwrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>

#include "model/Model.h"
#include "uv/LayFlat.h"
#include "uv/UvPack.h"

namespace {

// Rounds of cutting closed islands: a closed surface is cut in two, and a
// half that is still closed (a torus cut across) is cut again.
constexpr int kCutRounds = 3;
// The share of an island's layout area that may lie turned over before the
// island counts as folded: rounding lets a sliver of a collapsed poly turn.
constexpr double kFoldShare = 1e-9;

struct Laid {
    const UvIsland* island = nullptr;
    std::vector<UvPoint> cornerUv;  // kMaxPolyVerts per poly
    std::optional<UvPoint> pin;     // the one pinned corner's u, v and
    UvPoint pinnedAt;               // where the layout put it
    bool held = false;
};

Point4 Location(const Model& model, int32_t v) { return Point4(model.verts.location[static_cast<size_t>(v)]); }

// The edges of an island that join polys whose centres lie on opposite
// sides of the mid plane across its longest extent.
void CutAcross(const Model& model, const UvIsland& island, std::vector<SeamEdge>& seams) {
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    std::vector<std::array<double, 3>> centre(island.polys.size());
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        std::array<double, 3> c{0, 0, 0};
        for (int k = 0; k < p.count; ++k) {
            const Point4 q = Location(model, p.verts[k]);
            c[0] += q.x / p.count, c[1] += q.y / p.count, c[2] += q.z / p.count;
        }
        centre[n] = c;
        for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
    const double mid = 0.5 * (lo[axis] + hi[axis]);
    std::vector<uint8_t> side(island.modelVertex.size(), 0);
    // An edge is cut when its two ends belong to polys of both sides: each
    // island vertex records which sides' polys use it.
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const uint8_t bit = centre[n][static_cast<size_t>(axis)] < mid ? 1 : 2;
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 0; k < p.count; ++k) side[static_cast<size_t>(island.VertexOf(n, k))] |= bit;
    }
    for (size_t n = 0; n < island.polys.size(); ++n) {
        if (centre[n][static_cast<size_t>(axis)] >= mid) continue;
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 0; k < p.count; ++k) {
            const int32_t a = island.VertexOf(n, k), b = island.VertexOf(n, (k + 1) % p.count);
            if (side[static_cast<size_t>(a)] == 3 && side[static_cast<size_t>(b)] == 3)
                seams.push_back({.a = p.verts[k], .b = p.verts[(k + 1) % p.count]});
        }
    }
}

// Islands with every closed one cut until it has a border (or the rounds
// are spent; the conformal map then refuses it).
std::vector<UvIsland> IslandsWithBorders(const Model& model, const std::vector<int32_t>& polys,
                                         std::vector<SeamEdge> seams) {
    std::vector<UvIsland> islands = FindIslands(model, polys, seams);
    for (int round = 0; round < kCutRounds; ++round) {
        const size_t before = seams.size();
        for (const UvIsland& island : islands)
            if (!island.hasBorder) CutAcross(model, island, seams);
        if (seams.size() == before) break;
        islands = FindIslands(model, polys, seams);
    }
    return islands;
}

double Area3(const Model& model, const UvIsland& island) {
    double area = 0.0;
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        const Point4 a = Location(model, p.verts[0]);
        for (int k = 1; k + 1 < p.count; ++k)
            area += 0.5 * Cross(Location(model, p.verts[k]) - a, Location(model, p.verts[k + 1]) - a).Length();
    }
    return area;
}

double AreaUv(const Model& model, const Laid& laid) {
    double area = 0.0;
    const UvIsland& island = *laid.island;
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const int count = model.polys[static_cast<size_t>(island.polys[n])].count;
        const UvPoint* c = &laid.cornerUv[n * kMaxPolyVerts];
        for (int k = 1; k + 1 < count; ++k)
            area += 0.5 * std::abs((c[k].u - c[0].u) * (c[k + 1].v - c[0].v) - (c[k].v - c[0].v) * (c[k + 1].u - c[0].u));
    }
    return area;
}

// The island's pinned corners by island vertex (the first pinned corner of
// a vertex gives its u, v) and how many there are.
std::vector<std::optional<UvPoint>> PinnedVertices(const Model& model, const UvIsland& island, int& count) {
    std::vector<std::optional<UvPoint>> held(island.modelVertex.size());
    count = 0;
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 0; k < p.count; ++k) {
            auto& slot = held[static_cast<size_t>(island.VertexOf(n, k))];
            if (((p.pinnedCorners >> k) & 1u) && !slot) {
                slot = UvPoint{.u = p.u[k], .v = p.v[k]};
                ++count;
            }
        }
    }
    return held;
}

// Whether the layout turns some of the island's triangles over: the map
// then folds, and the texture would show through itself.
bool Folds(const Model& model, const UvIsland& island, const std::vector<UvPoint>& flat) {
    double total = 0.0, over = 0.0;
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const int count = model.polys[static_cast<size_t>(island.polys[n])].count;
        const UvPoint& a = flat[static_cast<size_t>(island.VertexOf(n, 0))];
        for (int k = 1; k + 1 < count; ++k) {
            const UvPoint& b = flat[static_cast<size_t>(island.VertexOf(n, k))];
            const UvPoint& c = flat[static_cast<size_t>(island.VertexOf(n, k + 1))];
            // Front-facing triangles run clockwise with v growing downwards.
            const double front = -0.5 * ((b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u));
            total += std::abs(front);
            if (front < 0.0) over -= front;
        }
    }
    return over > kFoldShare * total;
}

// One island laid flat: conformally when the solver takes it; one whose
// layout folds is cut in two across its longest extent and its parts go
// back to `pending`; what cannot be laid out so is laid poly by poly (each
// then its own island for the packer).
void LayIsland(const Model& model, const UvIsland& island, const UnwrapOptions& options,
               std::deque<UvIsland>& pending, std::vector<Laid>& laid, std::vector<UvIsland>& perPolyIslands,
               UnwrapReport& report) {
    int pinned = 0;
    std::vector<std::optional<UvPoint>> held = PinnedVertices(model, island, pinned);
    std::optional<UvPoint> onePin;
    int32_t onePinVertex = -1;
    if (pinned == 1)
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i]) onePin = held[i], onePinVertex = static_cast<int32_t>(i), held[i].reset();
    const std::optional<std::vector<UvPoint>> flat = LayFlatConformal(model, island, held);
    if (flat && pinned < 2 && island.polys.size() > 1 && Folds(model, island, *flat)) {
        std::vector<SeamEdge> seams = options.seams;
        CutAcross(model, island, seams);
        std::vector<UvIsland> parts = FindIslands(model, island.polys, seams);
        if (parts.size() > 1) {
            for (UvIsland& part : parts) pending.push_back(std::move(part));
            return;
        }
    }
    if (!flat) {
        // Each refused poly becomes an island of its own, with corners of
        // its own, so that the packer places it whole.
        for (const int32_t poly : island.polys) {
            UvIsland& single = perPolyIslands.emplace_back();
            single.polys = {poly};
            single.cornerVertex.assign(kMaxPolyVerts, -1);
            const Poly& p = model.polys[static_cast<size_t>(poly)];
            for (int k = 0; k < p.count; ++k) single.cornerVertex[static_cast<size_t>(k)] = k, single.modelVertex.push_back(p.verts[k]);
        }
        report.perPoly += static_cast<int32_t>(island.polys.size());
        return;
    }
    Laid& out = laid.emplace_back();
    out.island = &island;
    out.held = pinned >= 2;
    out.cornerUv.resize(island.polys.size() * kMaxPolyVerts);
    for (size_t n = 0; n < island.polys.size(); ++n) {
        const Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 0; k < p.count; ++k) {
            const int32_t v = island.VertexOf(n, k);
            out.cornerUv[n * kMaxPolyVerts + static_cast<size_t>(k)] = (*flat)[static_cast<size_t>(v)];
            if (v == onePinVertex) out.pin = onePin;
        }
    }
    if (onePinVertex >= 0) out.pinnedAt = (*flat)[static_cast<size_t>(onePinVertex)];
}

// Every island at one density (layout units per model unit): the layout's
// area made equal to the model's.
void EvenDensity(const Model& model, Laid& laid) {
    const double area3 = Area3(model, *laid.island), areaUv = AreaUv(model, laid);
    if (!(areaUv > 0.0) || !(area3 > 0.0)) return;
    const double factor = std::sqrt(area3 / areaUv);
    for (UvPoint& c : laid.cornerUv) c.u *= factor, c.v *= factor;
    laid.pinnedAt.u *= factor, laid.pinnedAt.v *= factor;
}

// The u, v of the corners the island's polys have, in poly order.
std::vector<UvPoint> UsedCorners(const Model& model, const Laid& laid) {
    std::vector<UvPoint> out;
    out.reserve(laid.island->polys.size() * 4);
    for (size_t n = 0; n < laid.island->polys.size(); ++n) {
        const int count = model.polys[static_cast<size_t>(laid.island->polys[n])].count;
        for (int k = 0; k < count; ++k) out.push_back(laid.cornerUv[n * kMaxPolyVerts + static_cast<size_t>(k)]);
    }
    return out;
}

void SetUsedCorners(const Model& model, const std::vector<UvPoint>& used, Laid& laid) {
    size_t next = 0;
    for (size_t n = 0; n < laid.island->polys.size(); ++n) {
        const int count = model.polys[static_cast<size_t>(laid.island->polys[n])].count;
        for (int k = 0; k < count; ++k) laid.cornerUv[n * kMaxPolyVerts + static_cast<size_t>(k)] = used[next++];
    }
}

void WriteCorners(Model& model, const Laid& laid) {
    const UvIsland& island = *laid.island;
    for (size_t n = 0; n < island.polys.size(); ++n) {
        Poly& p = model.polys[static_cast<size_t>(island.polys[n])];
        for (int k = 0; k < p.count; ++k) {
            const UvPoint& c = laid.cornerUv[n * kMaxPolyVerts + static_cast<size_t>(k)];
            p.u[k] = static_cast<float>(c.u);
            p.v[k] = static_cast<float>(c.v);
        }
    }
}

}  // namespace

UnwrapReport Unwrap(Model& model, const std::vector<int32_t>& polys, const UnwrapOptions& options) {
    std::vector<int32_t> listed;
    listed.reserve(polys.size());
    for (const int32_t p : polys)
        if (IsUnwrappable(model, p)) listed.push_back(p);
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    UnwrapReport report{.polys = static_cast<int32_t>(listed.size())};
    if (listed.empty()) return report;

    // A deque, so that the layouts' islands keep their place as folded
    // islands add their parts.
    std::deque<UvIsland> islands;
    for (UvIsland& island : IslandsWithBorders(model, listed, options.seams)) islands.push_back(std::move(island));
    std::vector<UvIsland> perPoly;
    perPoly.reserve(listed.size());  // kept in place: the layouts point at them
    std::vector<Laid> laid;
    laid.reserve(2 * listed.size());
    for (size_t i = 0; i < islands.size(); ++i) LayIsland(model, islands[i], options, islands, laid, perPoly, report);
    for (const UvIsland& single : perPoly) {
        Laid& out = laid.emplace_back();
        out.island = &single;
        out.cornerUv = LayFlatPerPoly(model, single);
    }

    // Free islands go to the packer as their corners' points; the packer
    // keeps each island's shape, so the corners come back in place.
    std::vector<std::vector<UvPoint>> points;
    std::vector<size_t> packedIndex;
    for (size_t i = 0; i < laid.size(); ++i) {
        if (laid[i].held) continue;
        EvenDensity(model, laid[i]);
        if (laid[i].pin) continue;
        points.push_back(UsedCorners(model, laid[i]));
        packedIndex.push_back(i);
    }
    const double scale = PackIslands(points, options.margin);
    for (size_t j = 0; j < packedIndex.size(); ++j) SetUsedCorners(model, points[j], laid[packedIndex[j]]);
    // An island on one pin takes the packed islands' density and goes
    // where its pin is.
    for (Laid& l : laid)
        if (l.pin) {
            const double s = scale > 0.0 ? scale : 1.0;
            for (UvPoint& c : l.cornerUv)
                c = {.u = l.pin->u + (c.u - l.pinnedAt.u) * s, .v = l.pin->v + (c.v - l.pinnedAt.v) * s};
        }
    for (const Laid& l : laid) {
        WriteCorners(model, l);
        report.held += l.held ? 1 : 0;
    }
    report.islands = static_cast<int32_t>(laid.size());
    return report;
}
