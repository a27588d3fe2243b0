#pragma once
#include "dialogs/TransformDialog.h"
#include "math/Point.h"

class Editor;
struct VertexSet;

// The centre the drags scale and rotate about: the mean of the marked
// vertices, summed in double precision; the origin when none is marked.
Point MarkedCentre(const VertexSet& verts);

// Scales, then turns, then moves the marked vertices as the Transform
// dialog says, with the arithmetic of the scale and rotate drags, so that a
// typed factor or angle lands on the very values a drag to it gives.  A
// factor of 1 and an angle of 0 leave the vertices' bits alone.  Answers
// false, with nothing moved, when a result would not be a finite float.
bool ApplyTransform(VertexSet& verts, const TransformValues& t);
