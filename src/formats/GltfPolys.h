#pragma once
#include "formats/GltfRead.h"
#include "formats/ModelFile.h"

// Our own glTF files open as the polys they were written from.  glTF holds
// triangles only, so the writer puts beside each primitive what the fans
// were made of, in places other tools pass over:
//
// - the primitive's extras[kPolysExtra]: "corners", "flags", "colours" and
//   "surfaces", one entry per poly in the order of its fan;
// - the attribute kModelVertexAttribute: each written vertex's number in
//   the model, so corners that a flat poly or a texture seam wrote twice
//   become one vertex again;
// - the file's extras[kSurfacesExtra]: the surface list, each with its id,
//   name, colour and props.
//
// The reader trusts none of it: a file whose fans, numbers or lists do not
// describe its triangles exactly opens as triangles, as every other tool's.

inline constexpr char kPolysExtra[] = "quarnPolys";
inline constexpr char kSurfacesExtra[] = "quarnSurfaces";
inline constexpr char kModelVertexAttribute[] = "_QUARN_VERTEX";

// Fills `out`'s vertices and polys from the runs of `g` and answers true,
// or answers false and leaves `out` as it was when the runs do not give
// back the file's triangles.  Poly textures are `g`'s texture indices;
// `slots` of them became slots.
bool RebuildGltfPolys(const GltfContents& g, int32_t slots, ModelRecords& out);

namespace tinygltf {
class Value;
}

// A primitive's poly lists from its extras; false when they are missing or
// not lists of whole numbers of one length with 3 to kMaxPolyVerts corners.
bool ReadGltfPolyRun(const tinygltf::Value& extras, GltfPolyRun& run);
// The surface list from the file's extras; false when it is missing or
// holds anything but surfaces.
bool ReadGltfSurfaces(const tinygltf::Value& extras, std::vector<SurfaceRecord>& out);
