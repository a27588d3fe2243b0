#include <string>

#include "formats/ChunkReader.h"
#include "formats/Formats.h"

namespace {

// Imported polys are a neutral grey, so textures and shading show.
constexpr uint32_t kImportColour = 0x999999;
// The slot a material without a texture map gets, so slot k stays material k.
constexpr const char* kBlankTexture = "blank.pcx";

// The texture a material names, as the PCX file this program reads: the
// extension after the last '.' becomes ".pcx".
std::string PcxName(const std::string& map) {
    if (map.empty()) return kBlankTexture;
    const size_t dot = map.rfind('.');
    return dot == std::string::npos ? map : map.substr(0, dot) + ".pcx";
}

bool SameNormals(const ThreeDsTriangle& t) {
    const Point& a = t.normal[0];
    const Point& b = t.normal[1];
    const Point& c = t.normal[2];
    return a.x == b.x && a.y == b.y && a.z == b.z && a.x == c.x && a.y == c.y && a.z == c.z;
}

}  // namespace

FileRead ReadThreeDsScene(const ThreeDsScene& scene) {
    // A file that loaded empties the document before its counts are checked.
    FileRead read;
    read.outcome = ReadOutcome::EmptiedFirst;
    const size_t vertexTotal = scene.VertexTotal();
    if (scene.tooLarge || vertexTotal > static_cast<size_t>(kMaxVertices) ||
        scene.TriangleTotal() > static_cast<size_t>(kMaxPolys)) {
        read.messages.push_back({.id = MessageId::OpenTooManyPolys});
        return read;
    }
    const int32_t materials = static_cast<int32_t>(scene.materials.size());
    if (materials > kMaxTextures) {
        read.messages.push_back({.id = MessageId::OpenTooManyTextures});
        return read;
    }

    ModelRecords& out = read.records;
    // Slot k is material k: no material's name is empty.
    for (const ThreeDsMaterial& m : scene.materials) out.textureNames.push_back(PcxName(m.textureMap));

    out.location.reserve(vertexTotal);
    for (const ThreeDsMesh& mesh : scene.meshes)
        out.location.insert(out.location.end(), mesh.vertices.begin(), mesh.vertices.end());
    out.normal.resize(vertexTotal);
    out.flags.assign(vertexTotal, 0);
    FitSmallModel(out.location);

    out.polys.reserve(scene.TriangleTotal());
    int32_t offset = 0;
    for (const ThreeDsMesh& mesh : scene.meshes) {
        for (const ThreeDsTriangle& t : mesh.triangles) {
            Poly& p = out.polys.emplace_back();
            p.count = 3;
            for (int k = 0; k < 3; ++k) {
                p.verts[k] = offset + t.index[k];
                p.u[k] = t.u[k];
                p.v[k] = 1.0f - t.v[k];
            }
            p.flags = SameNormals(t) ? PolyFlag::FlatShaded : 0;
            p.colour = kImportColour;
            // A material index past the list falls back to the first
            // material; with no materials at all, or a face in no material
            // group, there is no slot to show.
            int32_t texture = t.material >= materials ? 0 : t.material;
            if (texture >= materials) texture = -1;
            p.texture = texture;
        }
        offset += static_cast<int32_t>(mesh.vertices.size());
    }
    read.outcome = ReadOutcome::Taken;
    return read;
}

FileRead ReadThreeDsFile(FileInput& input) {
    // The loader holds no more than the model can take, and derives normals
    // only for a scene within it.
    const ThreeDsLimits limits{static_cast<size_t>(kMaxVertices), static_cast<size_t>(kMaxPolys),
                               static_cast<size_t>(kMaxTextures)};
    ThreeDsScene scene;
    const int loaded = LoadThreeDs(input.bytes.data(), input.bytes.size(), scene, limits);
    if (loaded == 0) return FileRead::Refuse(MessageId::OpenCouldNotLoad);
    if (loaded == kThreeDsTooManyMaterials) {
        // Refused as the first material past the limit was read; the
        // document is emptied, as for a scene found too large after loading.
        FileRead read;
        read.outcome = ReadOutcome::EmptiedFirst;
        read.messages.push_back({.id = MessageId::OpenTooManyTextures});
        return read;
    }
    return ReadThreeDsScene(scene);
}
