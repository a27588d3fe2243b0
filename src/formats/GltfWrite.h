#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Model;
class Surface;

// glTF 2.0, the exchange format of today's tools (Blender, game engines,
// viewers).  The model goes out in glTF's right-handed Y-up frame, its
// front towards glTF's +Z, without mirroring: a point (x, y, z) becomes
// (-x, z, y).
//
// - One mesh per surface, named after it (hidden surfaces too), each the
//   child of one node of the scene; a surface without polys has no mesh.
// - Polys become triangle fans.  A flat-shaded poly carries its face normal
//   at every corner, a smooth one the vertex normals.
// - Texture coordinates are the corners' u and v as the renderer reads
//   them: fractions of the image's width and height, v down from the top
//   row, repeating; glTF's own convention, so they go out unchanged.
// - One material per texture (or, untextured, per colour) and finish: the
//   base colour texture is a PNG of the slot's palette image, "Specular 1"
//   and "Specular 2" lower the roughness, "Luminous" is emissive, a
//   transparent textured poly leaves out palette index 0.
//
// - Beside the triangles, what our reader needs to make the polys again
//   (formats/GltfPolys.h): each primitive's polys in its extras, each
//   vertex's model number in an attribute of its own, the surface list in
//   the file's extras.  Other tools pass over all three.
//
// The writer works on the model alone and builds every file in memory;
// writing them is the caller's.

struct GltfFile {
    std::string path;
    std::string bytes;  // binary as well as text
};

// The files of a glTF export to `path`.  A path ending in ".glb" (any case)
// gives one binary file with every buffer and image inside; any other gives
// the JSON file at `path`, its buffer beside it as STEM.bin and one PNG per
// texture image as STEM_TEXTURE.png.  Companions come first and the main
// file last.  `surfaces` is the document's surface list in its order.
std::vector<GltfFile> BuildGltfFiles(const Model& model, const std::vector<const Surface*>& surfaces,
                                     const std::string& path);

// True for a path that names a glTF file: ".gltf" or ".glb", any case.
bool IsGltfPath(const std::string& path);
bool IsGlbPath(const std::string& path);
