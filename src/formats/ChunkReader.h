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

struct ThreeDsTriangle {
    uint16_t index[3] = {};   // vertices within the mesh, in file order a, b, c
    int32_t material = -1;    // index into ThreeDsScene::materials, -1 for none
    uint32_t smoothing = 0;   // smoothing group bits; 0 means flat
    Point normal[3];          // per corner, derived from the smoothing groups
    float u[3] = {}, v[3] = {};  // per corner, from the mesh's mapping coordinates
};

struct ThreeDsMesh {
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

    size_t VertexTotal() const;
    size_t TriangleTotal() const;
};

// Parses a whole file held in memory; answers 1 and fills `scene`, or 0 and
// leaves it empty.
int LoadThreeDs(const uint8_t* data, size_t size, ThreeDsScene& scene);
// Reads the file at `path` and parses it; 0 also when it cannot be read.
int LoadThreeDsFile(const std::string& path, ThreeDsScene& scene);
