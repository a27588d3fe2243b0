#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Point.h"

// The 3D Studio (.3ds) loader: reads the chunk tree of a file into plain
// meshes and materials, and derives a normal for every triangle corner from
// the smoothing groups.  It knows nothing of the model; ReadThreeDsScene
// turns what it found into vertex, poly and texture records.
//
// Nothing in the file is trusted: a chunk whose length runs past its parent
// or the file, a count larger than the bytes of its chunk, a face naming a
// vertex outside its mesh, or a material group naming a face outside the
// list makes the whole file unreadable.
//
// What the loader holds is bounded by the limits it is given, not by the
// file: materials past the limit end the load at once, and meshes past the
// vertex or triangle limit are still checked but no longer kept.

struct ThreeDsTriangle {
    uint16_t index[3] = {};   // vertices within the mesh, in file order a, b, c
    int32_t material = -1;    // index into ThreeDsScene::materials, -1 for none
    uint32_t smoothing = 0;   // smoothing group bits; 0 means flat
    Point normal[3];          // per corner, derived from the smoothing groups
    float u[3] = {}, v[3] = {};  // per corner, from the mesh's mapping coordinates
};

struct ThreeDsMesh {
    // The name of the object the mesh is in; empty for its later meshes, so
    // that one long name repeated over many meshes is held once.
    std::string name;
    std::vector<Point> vertices;
    std::vector<ThreeDsTriangle> triangles;
};

struct ThreeDsMaterial {
    std::string name;
    std::string textureMap;  // file name of the first texture map, empty for none
};

struct ThreeDsScene {
    std::vector<ThreeDsMesh> meshes;
    std::vector<ThreeDsMaterial> materials;
    // The meshes together passed the vertex or triangle limit: `meshes` was
    // emptied there, and no corner normals were derived.
    bool tooLarge = false;

    size_t VertexTotal() const;
    size_t TriangleTotal() const;
};

// The most the caller can use; a count past one is refused as it is read.
// Meshes empty of both vertices and triangles add nothing and are not kept.
struct ThreeDsLimits {
    size_t vertices = SIZE_MAX;   // over all meshes
    size_t triangles = SIZE_MAX;  // over all meshes
    size_t materials = SIZE_MAX;
};

// What a load answers besides 1 (read, perhaps tooLarge) and 0 (unreadable,
// `scene` left empty): the file names more materials than the limit, and the
// load stopped at the first one past it, unless the meshes before it had
// already passed their limit (then it answers 1 with tooLarge).
constexpr int kThreeDsTooManyMaterials = 2;

// Parses a whole file held in memory into `scene`.
int LoadThreeDs(const uint8_t* data, size_t size, ThreeDsScene& scene, const ThreeDsLimits& limits = {});
