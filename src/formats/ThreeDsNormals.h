#pragma once
#include "formats/ChunkReader.h"

// Corner normals of a 3D Studio mesh from its smoothing groups.  A face in no
// smoothing group is flat: its own normal at all three corners.  Otherwise a
// corner takes the normalised sum of the normals of the faces around its
// vertex (in face order, a face once per corner it has there) whose
// smoothing word shares a bit with the face's, each direction counted once:
// a normal within a cosine of 0.999999 of one of the first 32 counted is
// left out.
//
// A sum depends only on the vertex and the smoothing word, so it is made once
// per pair, and always by the same additions in the same order: the bits of
// a normal never depend on the rest of the mesh beyond those faces.
void ComputeCornerNormals(ThreeDsMesh& mesh);
