#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/FileInput.h"
#include "formats/ModelFile.h"
#include "math/Point.h"

// What a glTF 2.0 file (.gltf or .glb) holds for the editor, in the
// editor's frame: every triangle of every mesh primitive of every node of
// the default scene, with the node transforms applied.  Triangle strips and
// fans become triangles; points and lines are left out.
//
// Untrusted bytes: every accessor is checked against its buffer before it
// is read, external buffers are read only from the file's own folder (no
// absolute path, no "..") and images are never read here: an external image
// keeps its name (looked up beside the model when the slot is made), an
// embedded one its bytes.

struct GltfTexture {
    std::string name;            // the slot's name
    std::vector<uint8_t> bytes;  // an embedded image; empty for an external one
};

struct GltfTriangle {
    std::array<int32_t, 3> corner{};  // indices into GltfContents::positions
    std::array<float, 3> u{}, v{};
    int32_t texture = -1;  // into GltfContents::textures
    bool flat = false;     // the file gives its three corners one normal
};

// The polys that one primitive of our own writer's files made into fans
// (formats/GltfPolys.h): their corner counts, flags, colours and surfaces,
// in the order of the primitive's triangles.
struct GltfPolyRun {
    size_t firstTriangle = 0;  // into GltfContents::triangles
    size_t triangles = 0;      // the primitive's
    std::vector<int32_t> corners;
    std::vector<uint32_t> flags, colours, surfaces;
};

struct GltfContents {
    bool ok = false;
    bool tooLarge = false;  // refused: more than the model's capacities
    // When its id is not None, the file was refused and this says why.
    FileMessage refusal;
    std::vector<Point> positions;
    std::vector<GltfTriangle> triangles;
    std::vector<GltfTexture> textures;
    // Our own files: the model's vertex number of each position (-1 where
    // the file gives none), the polys of each primitive and the surface
    // list.  Empty for other tools' files.
    std::vector<int32_t> modelVertex;
    std::vector<GltfPolyRun> polyRuns;
    std::vector<SurfaceRecord> surfaces;
    bool surfaceList = false;  // the file gave a surface list
};

// Reads the file from its bytes, its external buffers through the input's
// look-up; `ok` false for a file that cannot be parsed, or one whose meshes
// do not fit the model (then also `tooLarge`).
GltfContents ReadGltf(const FileInput& input);
