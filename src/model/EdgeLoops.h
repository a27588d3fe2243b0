#pragma once
#include <cstdint>
#include <vector>

class EdgeIndex;
class Model;

// The edges of the loop through edge e, e first and then its run each way,
// each edge once.  Away from a border a loop goes on through a vertex only
// where four edges meet between four quads, taking the edge that shares no
// poly with the one it came along; it stops at any other vertex (a pole, a
// border, a corner of a poly that is no quad).  A border edge's loop follows
// the border through the vertices where two border edges and one inner edge
// meet between two quads, so it stops at a corner of the border.  A loop
// that comes back to e is closed.  `index` is current; -1 or an edge beyond
// it gives nothing.
std::vector<int32_t> EdgeLoop(const Model& model, const EdgeIndex& index, int32_t e);

// The edges of the ring through edge e: across each quad along it to the
// quad's opposite edge, and on through the next quad, until a border, a
// poly that is no quad, or e again.
std::vector<int32_t> EdgeRing(const Model& model, const EdgeIndex& index, int32_t e);
