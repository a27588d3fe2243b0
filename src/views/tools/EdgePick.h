#pragma once
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

class EdgeIndex;
class Model;
class Region;
class ToolContext;

// How far from an edge's line, in pane pixels, a click still picks it.
constexpr int kEdgePickPixels = 5;

// The edge whose line on the pane passes nearest pixel p, at most
// kEdgePickPixels away, among the edges of visible, unlocked polys whose two
// ends are free vertices with a pixel in the pane; -1 when none is that
// near.  Of edges equally near, the lowest numbered.  `index` is current.
int32_t NearestEdge(const ToolContext& view, const Model& model, const EdgeIndex& index, PixelPoint p);

// The same edges whose two ends lie in the region, in edge order.
std::vector<int32_t> EdgesInside(const ToolContext& view, const Model& model, const EdgeIndex& index,
                                 const Region& region);

// The visible, unlocked polys whose every corner is a vertex with a pixel in
// the region, in slot order.
std::vector<int32_t> PolysInside(const ToolContext& view, const Model& model, const Region& region);
