#include "formats/ChunkReader.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/BinaryReader.h"
#include "formats/ChunkIds.h"
#include "formats/ThreeDsNormals.h"

namespace {

// Every chunk starts with its id (2 bytes) and its length (4 bytes), and
// the length counts these 6 bytes too.
constexpr size_t kChunkHeader = 6;
// Record sizes inside the chunks: a vertex is three floats, a face three
// vertex indices and a flag word, a mapping coordinate two floats.
constexpr size_t kVertexBytes = 12;
constexpr size_t kFaceBytes = 8;
constexpr size_t kMappingBytes = 8;
// Names are short in this format (object names hold 10 characters), but
// exporters write longer ones; any name must still end inside its chunk.
constexpr size_t kMaxName = 4096;

struct Chunk {
    uint16_t id = 0;
    BinaryReader data;  // the bytes after the header, up to the chunk's end
};

// Reads the next chunk of `parent`.  False (and `parent` failed) when the
// header or the data does not fit inside the parent.
bool NextChunk(BinaryReader& parent, Chunk& chunk) {
    chunk.id = parent.U16();
    const uint32_t length = parent.U32();
    if (!parent.Ok() || length < kChunkHeader) {
        parent.Fail();
        return false;
    }
    chunk.data = parent.Sub(length - kChunkHeader);
    return parent.Ok();
}

struct LoadState {
    LoadState(ThreeDsScene& s, const ThreeDsLimits& l) : scene(s), limits(l) {}

    ThreeDsScene& scene;
    const ThreeDsLimits& limits;
    // The first pass only gathers the materials' names, so that a material
    // group can be settled as it is read even when the materials follow the
    // objects: no group is held until the end of the file.
    bool namesOnly = false;
    // The index of the first material of each name, from the first pass.
    std::unordered_map<std::string, int32_t> materialByName;
    size_t materialsRead = 0;
    bool tooManyMaterials = false;  // stop: a material past the limit was read
    size_t vertices = 0, triangles = 0;  // over the meshes read so far
};

bool ReadFaceList(BinaryReader& r, LoadState& st, ThreeDsMesh& mesh) {
    const uint16_t count = r.U16();
    if (!r.Ok() || count > r.Remaining() / kFaceBytes) return false;
    // A later face list replaces an earlier one of the same mesh, and the
    // earlier list's material groups go with it: they were given to the
    // faces that are replaced here.
    mesh.triangles.assign(count, ThreeDsTriangle());
    for (ThreeDsTriangle& t : mesh.triangles) {
        for (uint16_t& i : t.index) i = r.U16();
        r.U16();  // edge visibility flags, not used
    }
    // The faces' own sub-chunks follow the list.
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsFaceMaterial) {
            const std::string name = c.data.CString(kMaxName);
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / 2) return false;
            const auto found = st.materialByName.find(name);
            const int32_t material = found == st.materialByName.end() ? -1 : found->second;
            // A later group naming the same face wins, as the groups come.
            for (uint16_t k = 0; k < n; ++k) {
                const uint16_t f = c.data.U16();
                if (f >= count) return false;
                mesh.triangles[f].material = material;
            }
        } else if (c.id == k3dsSmoothGroups) {
            if (c.data.Remaining() / 4 < count) return false;
            for (ThreeDsTriangle& t : mesh.triangles) t.smoothing = c.data.U32();
        }
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

void ApplyMapping(ThreeDsMesh& mesh, const std::vector<float>& uv) {
    const size_t n = uv.size() / 2;
    for (ThreeDsTriangle& t : mesh.triangles) {
        for (int k = 0; k < 3; ++k) {
            // A vertex without a mapping coordinate maps to the corner (0, 0).
            const size_t i = t.index[k];
            t.u[k] = i < n ? uv[2 * i] : 0.0f;
            t.v[k] = i < n ? uv[2 * i + 1] : 0.0f;
        }
    }
}

// Counts a mesh that was read whole and keeps it while the meshes stay
// within the limits.  Past them the file is still read to its end, so a
// damaged file is told as such, but nothing more is held.
void KeepMesh(LoadState& st, ThreeDsMesh&& mesh, const std::string& name, bool& named) {
    st.vertices += mesh.vertices.size();
    st.triangles += mesh.triangles.size();
    if (st.vertices > st.limits.vertices || st.triangles > st.limits.triangles) {
        st.scene.tooLarge = true;
        std::vector<ThreeDsMesh>().swap(st.scene.meshes);
    }
    if (st.scene.tooLarge || (mesh.vertices.empty() && mesh.triangles.empty())) return;
    if (!named) mesh.name = name;
    named = true;
    st.scene.meshes.push_back(std::move(mesh));
}

bool ReadTriMesh(BinaryReader& r, LoadState& st, const std::string& name, bool& named) {
    ThreeDsMesh mesh;
    std::vector<float> uv;  // mapping coordinates, by vertex
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsVertexList) {
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / kVertexBytes) return false;
            mesh.vertices.resize(n);
            for (Point& p : mesh.vertices) {
                p.x = c.data.F32();
                p.y = c.data.F32();
                p.z = c.data.F32();
            }
        } else if (c.id == k3dsMappingCoords) {
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / kMappingBytes) return false;
            uv.resize(2 * static_cast<size_t>(n));
            for (float& f : uv) f = c.data.F32();
        } else if (c.id == k3dsFaceList) {
            if (!ReadFaceList(c.data, st, mesh)) return false;
        }
        if (!c.data.Ok()) return false;
    }
    // Only now are both lists known, whatever their order in the file.
    for (const ThreeDsTriangle& t : mesh.triangles)
        for (uint16_t i : t.index)
            if (i >= mesh.vertices.size()) return false;
    if (!r.Ok()) return false;
    ApplyMapping(mesh, uv);
    KeepMesh(st, std::move(mesh), name, named);
    return true;
}

bool ReadObject(BinaryReader& r, LoadState& st) {
    const std::string name = r.CString(kMaxName);
    bool named = false;  // the object's name went to its first mesh kept
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsTriMesh && !ReadTriMesh(c.data, st, name, named)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadTextureMap(BinaryReader& r, std::string& fileName) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsMapFileName) fileName = c.data.CString(kMaxName);
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadMaterial(BinaryReader& r, ThreeDsMaterial& m) {
    bool haveMap = false;
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsMaterialName) {
            m.name = c.data.CString(kMaxName);
        } else if (c.id == k3dsTextureMap1 && !haveMap) {
            if (!ReadTextureMap(c.data, m.textureMap)) return false;
            haveMap = true;
        }
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

// One material more: false when it cannot be read, or when it is one past
// the limit (tooManyMaterials then says so, and the load ends there).
bool AddMaterial(BinaryReader& r, LoadState& st) {
    ThreeDsMaterial m;
    if (!ReadMaterial(r, m)) return false;
    const size_t index = st.materialsRead++;
    if (index >= st.limits.materials) {
        st.tooManyMaterials = true;
        return false;
    }
    if (st.namesOnly)
        st.materialByName.try_emplace(m.name, static_cast<int32_t>(index));
    else
        st.scene.materials.push_back(std::move(m));
    return true;
}

bool ReadEditor(BinaryReader& r, LoadState& st) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsObject && !st.namesOnly && !ReadObject(c.data, st)) return false;
        if (c.id == k3dsMaterial && !AddMaterial(c.data, st)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadMain(BinaryReader& r, LoadState& st) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == k3dsEditor && !ReadEditor(c.data, st)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

}  // namespace

size_t ThreeDsScene::VertexTotal() const {
    size_t n = 0;
    for (const ThreeDsMesh& m : meshes) n += m.vertices.size();
    return n;
}

size_t ThreeDsScene::TriangleTotal() const {
    size_t n = 0;
    for (const ThreeDsMesh& m : meshes) n += m.triangles.size();
    return n;
}

int LoadThreeDs(const uint8_t* data, size_t size, ThreeDsScene& scene, const ThreeDsLimits& limits) {
    scene = ThreeDsScene();
    BinaryReader file(data, size);
    Chunk main;
    if (!NextChunk(file, main) || main.id != k3dsMain) return 0;
    // First the materials' names, then everything.  The first pass stops at
    // whatever would stop the second one, so what it misses is never asked.
    LoadState names(scene, limits);
    names.namesOnly = true;
    BinaryReader firstPass = main.data;
    ReadMain(firstPass, names);
    LoadState st(scene, limits);
    st.materialByName = std::move(names.materialByName);
    if (!ReadMain(main.data, st)) {
        const bool tooLarge = scene.tooLarge;
        scene = ThreeDsScene();
        if (!st.tooManyMaterials) return 0;
        // The meshes already read were past their own limit, which is told first.
        scene.tooLarge = tooLarge;
        return tooLarge ? 1 : kThreeDsTooManyMaterials;
    }
    // Only a scene that can be taken is worth its normals.
    if (!scene.tooLarge)
        for (ThreeDsMesh& mesh : scene.meshes) ComputeCornerNormals(mesh);
    return 1;
}
