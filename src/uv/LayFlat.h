#pragma once
#include <optional>
#include <vector>

#include "uv/UvIslands.h"
#include "uv/UvPoint.h"

class Model;

// Lays one island flat by least-squares conformal mapping: the angles of
// its triangles (each poly cut into a fan from its first corner) are kept
// as well as a flat layout allows.  `held` names a u, v for every island
// vertex that must keep it (at least two, or none); with none, the layout
// has an arbitrary scale, rotation and place.  v grows as image rows do, so
// a poly seen from its front is not mirrored.  Answers one UvPoint per
// island vertex, or nothing when the island cannot be laid flat (it has no
// border, it is not a surface the solver accepts, or the solve fails).
std::optional<std::vector<UvPoint>> LayFlatConformal(const Model& model, const UvIsland& island,
                                                     const std::vector<std::optional<UvPoint>>& held);

// Lays each poly of the island flat on its own plane (for islands the
// conformal map refused): answers one UvPoint per corner, kMaxPolyVerts per
// poly, in model units.
std::vector<UvPoint> LayFlatPerPoly(const Model& model, const UvIsland& island);
