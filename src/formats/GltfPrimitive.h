#pragma once
#include <array>
#include <cstdint>
#include <vector>

// One mesh primitive's vertex data as the glTF reader takes it, whichever
// way the file stores it (accessors, Draco compression), before the node's
// transform and the turn into the editor's frame.
struct GltfPrimitiveData {
    std::vector<std::array<double, 3>> positions;
    std::vector<std::array<double, 3>> normals;  // empty, or one per position
    std::vector<std::array<double, 2>> uvs;      // empty, or one per position
    bool indexed = false;
    std::vector<uint32_t> indices;               // may name positions that do not exist
    std::vector<int32_t> modelVertex;            // our own files: empty, or one per position
};
