/*
 * Finds the edges and polys that a click or a region picks in one pane. Each query first projects
 * the model's vertices into arrays indexed by vertex number, then tests edges or polys against
 * those arrays, so a vertex shared by several edges is projected only once per query. An edge
 * needs free, projected ends and at least one pickable poly; a poly is judged by its own state and
 * its corners' pixels, not by its corners' flags. The edge index has to match the model, because
 * its vertex numbers go into the arrays without a range check.
 */
#include "views/tools/EdgePick.h"

#include <algorithm>

#include "model/EdgeIndex.h"
#include "model/Model.h"
#include "platform/Region.h"
#include "views/tools/Tool.h"

namespace {

bool Pickable(const Poly& p) { return (p.state & (PolyState::Hidden | PolyState::Locked)) == 0; }
bool Free(uint32_t flags) { return (flags & (VertexFlag::Hidden | VertexFlag::Locked)) == 0; }

// Each used vertex's pixel in the pane, and whether it has one.
struct Pixels {
    // Entry v of `at` means something only where `ok[v]` is 1; both arrays are as long as the
    // checked vertex count.
    std::vector<PixelPoint> at;
    std::vector<uint8_t> ok;
};

Pixels Project(const ToolContext& view, const Model& model) {
    const int32_t n = model.CheckedVertexCount();
    Pixels out{.at = std::vector<PixelPoint>(static_cast<size_t>(n)), .ok = std::vector<uint8_t>(static_cast<size_t>(n), 0)};
    for (int32_t v = 0; v < n; ++v)
        out.ok[static_cast<size_t>(v)] = view.ModelToPixel(model.verts.location[v], out.at[static_cast<size_t>(v)]) ? 1 : 0;
    return out;
}

// Whether the edge belongs to a poly a click may pick and both its ends can
// be picked and are shown.
bool EdgeOffered(const Model& model, const EdgeIndex& index, int32_t e, const Pixels& pixels) {
    const MeshEdge edge = index.Edge(e);
    if (!pixels.ok[static_cast<size_t>(edge.a)] || !pixels.ok[static_cast<size_t>(edge.b)]) return false;
    if (!Free(model.verts.flags[edge.a]) || !Free(model.verts.flags[edge.b])) return false;
    // One pickable poly is enough, so an edge between a hidden poly and a visible one is still
    // offered.
    for (const EdgeUse& use : index.Uses(e))
        if (Pickable(model.polys[use.poly])) return true;
    return false;
}

// The squared distance in pixels from p to the segment a-b.
double SquaredDistance(PixelPoint p, PixelPoint a, PixelPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    const double length = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment, and a segment of no length is measured
    // from a. With a (0,0), b (10,0) and p (13,4), t is 1.3 held to 1, leaving (3,4) and a result
    // of 25.
    const double t = length > 0.0 ? std::clamp((px * dx + py * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey;
}

}  // namespace

int32_t NearestEdge(const ToolContext& view, const Model& model, const EdgeIndex& index, PixelPoint p) {
    const Pixels pixels = Project(view, model);
    int32_t best = -1;
    double bestDistance = double(kEdgePickPixels) * kEdgePickPixels;
    for (int32_t e = 0; e < index.Count(); ++e) {
        if (!EdgeOffered(model, index, e, pixels)) continue;
        const MeshEdge edge = index.Edge(e);
        const double d =
            SquaredDistance(p, pixels.at[static_cast<size_t>(edge.a)], pixels.at[static_cast<size_t>(edge.b)]);
        // The first edge may lie exactly at the limit (25 for 5 pixels); later ones must be
        // strictly nearer, so ties keep the lower number.
        if (d <= bestDistance && (best < 0 || d < bestDistance)) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<int32_t> EdgesInside(const ToolContext& view, const Model& model, const EdgeIndex& index,
                                 const Region& region) {
    const Pixels pixels = Project(view, model);
    std::vector<uint8_t> inside(pixels.ok.size(), 0);
    for (size_t v = 0; v < inside.size(); ++v)
        inside[v] = pixels.ok[v] && region.Contains(pixels.at[v].x, pixels.at[v].y) ? 1 : 0;
    std::vector<int32_t> out;
    for (int32_t e = 0; e < index.Count(); ++e) {
        const MeshEdge edge = index.Edge(e);
        // Only the ends are tested, so an edge that crosses a notch in the region still counts.
        if (inside[static_cast<size_t>(edge.a)] && inside[static_cast<size_t>(edge.b)] &&
            EdgeOffered(model, index, e, pixels))
            out.push_back(e);
    }
    return out;
}

std::vector<int32_t> PolysInside(const ToolContext& view, const Model& model, const Region& region) {
    const Pixels pixels = Project(view, model);
    const int32_t vertexCount = model.CheckedVertexCount();
    std::vector<int32_t> out;
    for (int32_t i = 0; i < model.CheckedPolyCount(); ++i) {
        const Poly& p = model.polys[i];
        // The count is checked before any corner is read, which keeps k below kMaxPolyVerts.
        if (!Pickable(p) || p.count < 3 || p.count > kMaxPolyVerts) continue;
        bool all = true;
        for (int k = 0; k < p.count && all; ++k) {
            const int32_t v = p.verts[k];
            all = v >= 0 && v < vertexCount && pixels.ok[static_cast<size_t>(v)] &&
                  region.Contains(pixels.at[static_cast<size_t>(v)].x, pixels.at[static_cast<size_t>(v)].y);
        }
        if (all) out.push_back(i);
    }
    return out;
}
