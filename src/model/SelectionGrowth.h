#pragma once
#include <cstdint>

class EdgeIndex;
class Model;
class Selection;

// Selection by structure.  Each works on the visible, unlocked polys and the
// free vertices, changes only the selection, and leaves it as the session's
// mode has it (Selection::FollowVertexMarksInMode).  `index` is current.

// One step out: every corner of a poly with a marked corner is marked (in
// Face mode: every poly with a marked corner is selected).
void GrowSelection(Model& model, Selection& selection, const EdgeIndex& index);
// One step in: a marked vertex stays marked only when every poly using it
// has all its corners marked (in Face mode: a selected poly stays only when
// no unselected poly shares a corner with it).
void ShrinkSelection(Model& model, Selection& selection, const EdgeIndex& index);
// Everything joined through polys to a marked vertex.
void SelectLinked(Model& model, Selection& selection, const EdgeIndex& index);
// Adds every poly whose facing lies within `degrees` (0 to 180) of the
// facing of a listed poly, with its corners; polys with no facing (fewer
// than three distinct corners) match none.  Answers how many polys it added.
int SelectSimilarNormal(Model& model, Selection& selection, const EdgeIndex& index, double degrees);
// In Edge mode, replaces the listed edges by the loops (rings, with `ring`)
// through each of them (EdgeLoop, EdgeRing), the edges themselves included.
void SelectEdgeLoops(Model& model, Selection& selection, const EdgeIndex& index, bool ring);
