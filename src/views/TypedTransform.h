#pragma once
#include "dialogs/TransformDialog.h"
#include "geometry/VertexTransform.h"

struct VertexSet;

// Scales, then turns, then moves the marked vertices as the Transform
// dialog says, about the marked vertices' centre (MarkedCentre) or the
// origin, with the steps the scale and rotate drags take, so that a typed
// factor or angle lands on the very values a drag to it gives.  A factor of
// 1 and an angle of 0 leave the vertices' bits alone.  Answers false, with
// nothing moved, when a result would not be a finite float.
bool ApplyTransform(VertexSet& verts, const TransformValues& t);
