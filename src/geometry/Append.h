#pragma once
#include <cstdint>
#include <vector>

#include "base/Outcome.h"
#include "math/Point.h"

class Model;
class Selection;
struct Poly;

// What the editing operations share when they add to a model: the room
// check that refuses before anything changes, and the ways a new vertex or a
// new poly slot starts.

// Done when `verts` more vertices and `polys` more polys fit; otherwise
// refused with "<what> will result in too many verts" (or "... polys").
// Counts are 64-bit so that no product of dialog values can wrap.
Outcome HasRoom(const Model& model, int64_t verts, int64_t polys, const char* what);

// HasRoom, and when there is room, the slots for that many more made
// (Model::MakeRoom), so that the appends that follow move no slot and the
// references an operation holds stay valid.  Running out of memory throws
// before anything the model shows has changed.
Outcome ClaimRoom(Model& model, int64_t verts, int64_t polys, const char* what);

// Appends a new vertex (flags 0, not selected) at `p`; the caller has checked
// the room.  Answers its index.
int32_t AppendVertex(Model& model, const Point& p);

// Raises the poly count by one and answers the new slot, reset.
int32_t AppendResetPoly(Model& model);

// Raises the poly count by one and makes the new slot a poly copy of slot
// `source`.  The texture u and v of the corners the copy does not use are
// taken from the source as well, so that a copy that gains corners carries
// the source's values position by position rather than whatever the
// scratch slot held.
int32_t AppendPolyCopy(Model& model, int32_t source);

// True when slot `p` is a used poly of 3 to 8 corners naming used vertices:
// the polys that the operations cut, grow and map.
bool IsWorkablePoly(const Model& model, int32_t p);

// The selection's poly list as it stands, keeping only the workable polys:
// operations walk this copy so that what they add on the way is not visited.
std::vector<int32_t> WorkablePolys(const Model& model, const Selection& selection);
