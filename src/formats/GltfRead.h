#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/FileInput.h"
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

struct GltfContents {
    bool ok = false;
    bool tooLarge = false;  // refused: more than the model's capacities
    std::vector<Point> positions;
    std::vector<GltfTriangle> triangles;
    std::vector<GltfTexture> textures;
};

// Reads the file from its bytes, its external buffers through the input's
// look-up; `ok` false for a file that cannot be parsed, or one whose meshes
// do not fit the model (then also `tooLarge`).
GltfContents ReadGltf(const FileInput& input);
