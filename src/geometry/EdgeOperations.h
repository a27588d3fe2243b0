#pragma once
// The edge and face operations: each takes the model and explicit inputs
// (poly slots, or edges as vertex pairs), changes the model or refuses with
// nothing changed, and answers an Outcome for the command to show.
//
// Every operation leaves the model purged (no poly marked deleted, no vertex
// it freed left behind) and the selected marks on exactly what it made or
// kept as its result, so the caller rebuilds the selection's lists from the
// marks.  Materials, surfaces, flags and texture coordinates follow the polys
// they come from; a vertex made on an edge interpolates u and v along it.

#include <cstdint>
#include <span>

#include "base/Outcome.h"
#include "model/EdgeIndex.h"

class Model;

// An edge as its two vertex indices, a < b (the model's MeshEdge).
using EdgePair = MeshEdge;

// The edge between v and w whichever way round they are given.
inline EdgePair MakeEdgePair(int32_t v, int32_t w) { return MeshEdge::Of(v, w); }

// Splits every listed edge at `fraction` of its length and cuts each quad
// in which two opposite edges are split into two quads across it.  Other
// polys on a split edge take the new vertex as a corner.  The fraction is
// carried across the quads so that a cut loop stays parallel.
Outcome ConnectEdges(Model& model, std::span<const EdgePair> edges, double fraction);

// Extends every listed edge to its ring (through quads, both ways, until a
// border, a non-quad or the start) and cuts the ring as ConnectEdges does:
// a new loop all the way round.
Outcome LoopCut(Model& model, std::span<const EdgePair> edges, double fraction);

// Chamfers every listed edge (each between two polys) into a quad `distance`
// wide: the polys beside it shrink, the polys at its ends take the new
// corners, and where three or more new corners surround an old vertex a
// cap poly closes the corner.
Outcome BevelEdges(Model& model, std::span<const EdgePair> edges, double distance);

// How Inset Faces treats several listed polys.
enum class InsetKind { Region = 0, EachFace = 1 };

// Insets the listed polys by `distance` (each on its own, or the outline of
// the region they form) and moves the inset corners `depth` along the
// normal: a ring of quads joins the old outline to the new one.
Outcome InsetFaces(Model& model, std::span<const int32_t> polys, InsetKind kind, double distance, double depth);

// Removes two polys of the same corner count and joins their outlines with
// quads, pairing the corners that lie closest.
Outcome BridgeFaces(Model& model, int32_t first, int32_t second);

// Joins two closed border loops of the same length (the listed edges, each
// on exactly one poly) with quads.
Outcome BridgeEdgeLoops(Model& model, std::span<const EdgePair> edges);

// Merges the two polys either side of each listed edge into one poly (with
// at most 8 corners); a vertex left between just two edges goes as well.
Outcome DissolveEdges(Model& model, std::span<const EdgePair> edges);

// Removes each listed vertex: the polys round it merge into one, and a
// vertex between just two edges simply leaves both polys' corners.
Outcome DissolveVertices(Model& model, std::span<const int32_t> vertices);

// Collapses each connected group of listed edges to one vertex at the mean
// of its vertices; polys left with fewer than 3 corners go.
Outcome CollapseEdges(Model& model, std::span<const EdgePair> edges);

// Grows a quad out of every listed border edge (an edge of exactly one
// poly), `distance` outwards in the plane of its poly; neighbouring listed
// edges share their new vertex.
Outcome ExtrudeEdges(Model& model, std::span<const EdgePair> edges, double distance);
