#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/GltfPrimitive.h"
#include "formats/ModelFile.h"

// Meshes compressed with Draco (KHR_draco_mesh_compression), common in
// files from the web, decoded by Google's Draco library.

namespace tinygltf {
class Model;
struct Primitive;
}  // namespace tinygltf

// When `file` (a .gltf's JSON or a .glb) has Draco primitives, puts in `out`
// the same file without their "indices" (their accessor holds no data of
// its own, which the parser refuses) and answers true; false, with `out`
// untouched, for a file without them or one that is not well formed.
bool DropDracoIndices(const std::vector<uint8_t>& file, std::vector<uint8_t>& out);

// Decodes the Draco stream of primitive `p` into `data`: positions, normals
// and texture coordinates as the extension names them, and the triangles'
// corners.  False, with `refusal` saying why, for a stream that does not
// decode or holds more than the reader takes.
bool DecodeDracoPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& p, GltfPrimitiveData& data,
                          FileMessage& refusal);
