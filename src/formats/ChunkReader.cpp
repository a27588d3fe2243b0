#include "formats/ChunkReader.h"

#include <cmath>
#include <utility>
#include <vector>

#include "formats/BinaryReader.h"

namespace {

// Chunk ids of the parts of the file that a model is made of; everything
// else (keyframer, lights, cameras, other map kinds) is skipped whole.
constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kObject = 0x4000;
constexpr uint16_t kTriMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kFaceMaterial = 0x4130;
constexpr uint16_t kMappingCoords = 0x4140;
constexpr uint16_t kSmoothGroups = 0x4150;
constexpr uint16_t kMaterial = 0xAFFF;
constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kTextureMap1 = 0xA200;
constexpr uint16_t kMapFileName = 0xA300;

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
// Neighbouring faces whose normals point the same way (within this cosine)
// count once, so a flat smoothing group keeps its face normal exactly.
constexpr float kSameDirection = 0.999999f;
// At most this many distinct directions are remembered per corner.
constexpr int kMaxDirections = 32;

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

// A material group names a material by name; the index is settled once the
// whole file is read, since materials may follow the objects.
struct PendingGroup {
    size_t mesh = 0;
    std::string material;
    std::vector<uint16_t> faces;
};

struct LoadState {
    ThreeDsScene& scene;
    std::vector<PendingGroup> groups;
    // Mapping coordinates of each mesh, by vertex.
    std::vector<std::vector<float>> mapping;
};

bool ReadFaceList(BinaryReader& r, LoadState& st, size_t meshIndex) {
    ThreeDsMesh& mesh = st.scene.meshes[meshIndex];
    const uint16_t count = r.U16();
    if (!r.Ok() || count > r.Remaining() / kFaceBytes) return false;
    // A later face list replaces an earlier one of the same mesh, and the
    // earlier list's material groups go with it: their face numbers were
    // checked against that list, not this one.
    std::erase_if(st.groups, [&](const PendingGroup& g) { return g.mesh == meshIndex; });
    mesh.triangles.assign(count, ThreeDsTriangle());
    for (ThreeDsTriangle& t : mesh.triangles) {
        for (uint16_t& i : t.index) i = r.U16();
        r.U16();  // edge visibility flags, not used
    }
    // The faces' own sub-chunks follow the list.
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kFaceMaterial) {
            PendingGroup g;
            g.mesh = meshIndex;
            g.material = c.data.CString(kMaxName);
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / 2) return false;
            g.faces.resize(n);
            for (uint16_t& f : g.faces) {
                f = c.data.U16();
                if (f >= count) return false;
            }
            st.groups.push_back(std::move(g));
        } else if (c.id == kSmoothGroups) {
            if (c.data.Remaining() / 4 < count) return false;
            for (ThreeDsTriangle& t : mesh.triangles) t.smoothing = c.data.U32();
        }
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadTriMesh(BinaryReader& r, LoadState& st, const std::string& name) {
    st.scene.meshes.emplace_back();
    st.mapping.emplace_back();
    const size_t meshIndex = st.scene.meshes.size() - 1;
    st.scene.meshes[meshIndex].name = name;
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        ThreeDsMesh& mesh = st.scene.meshes[meshIndex];
        if (c.id == kVertexList) {
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / kVertexBytes) return false;
            mesh.vertices.resize(n);
            for (Point& p : mesh.vertices) {
                p.x = c.data.F32();
                p.y = c.data.F32();
                p.z = c.data.F32();
            }
        } else if (c.id == kMappingCoords) {
            const uint16_t n = c.data.U16();
            if (!c.data.Ok() || n > c.data.Remaining() / kMappingBytes) return false;
            std::vector<float>& uv = st.mapping[meshIndex];
            uv.resize(2 * static_cast<size_t>(n));
            for (float& f : uv) f = c.data.F32();
        } else if (c.id == kFaceList) {
            if (!ReadFaceList(c.data, st, meshIndex)) return false;
        }
        if (!c.data.Ok()) return false;
    }
    // Only now are both lists known, whatever their order in the file.
    const ThreeDsMesh& mesh = st.scene.meshes[meshIndex];
    for (const ThreeDsTriangle& t : mesh.triangles)
        for (uint16_t i : t.index)
            if (i >= mesh.vertices.size()) return false;
    return r.Ok();
}

bool ReadObject(BinaryReader& r, LoadState& st) {
    const std::string name = r.CString(kMaxName);
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kTriMesh && !ReadTriMesh(c.data, st, name)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadTextureMap(BinaryReader& r, std::string& fileName) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kMapFileName) fileName = c.data.CString(kMaxName);
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadMaterial(BinaryReader& r, LoadState& st) {
    ThreeDsMaterial m;
    bool haveMap = false;
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kMaterialName) {
            m.name = c.data.CString(kMaxName);
        } else if (c.id == kTextureMap1 && !haveMap) {
            if (!ReadTextureMap(c.data, m.textureMap)) return false;
            haveMap = true;
        }
        if (!c.data.Ok()) return false;
    }
    st.scene.materials.push_back(std::move(m));
    return r.Ok();
}

bool ReadEditor(BinaryReader& r, LoadState& st) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kObject && !ReadObject(c.data, st)) return false;
        if (c.id == kMaterial && !ReadMaterial(c.data, st)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

bool ReadMain(BinaryReader& r, LoadState& st) {
    while (r.Ok() && !r.AtEnd()) {
        Chunk c;
        if (!NextChunk(r, c)) return false;
        if (c.id == kEditor && !ReadEditor(c.data, st)) return false;
        if (!c.data.Ok()) return false;
    }
    return r.Ok();
}

void ApplyMaterialGroups(LoadState& st) {
    for (const PendingGroup& g : st.groups) {
        int32_t index = -1;
        for (size_t m = 0; m < st.scene.materials.size(); ++m) {
            if (st.scene.materials[m].name == g.material) {
                index = static_cast<int32_t>(m);
                break;
            }
        }
        ThreeDsMesh& mesh = st.scene.meshes[g.mesh];
        for (uint16_t f : g.faces) mesh.triangles[f].material = index;
    }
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

Point FaceNormal(const ThreeDsMesh& mesh, const ThreeDsTriangle& t) {
    const Point& a = mesh.vertices[t.index[0]];
    const Point& b = mesh.vertices[t.index[1]];
    const Point& c = mesh.vertices[t.index[2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    Point n(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    n.Normalize();
    return n;
}

// Corner normals: a face in no smoothing group is flat, its own normal at
// all three corners.  Otherwise a corner takes the normalised sum of the
// normals of the faces around its vertex that share a smoothing group with
// the face, each direction counted once.
void ComputeCornerNormals(ThreeDsMesh& mesh) {
    const size_t nv = mesh.vertices.size();
    const size_t nf = mesh.triangles.size();
    std::vector<Point> faceNormal(nf);
    for (size_t f = 0; f < nf; ++f) faceNormal[f] = FaceNormal(mesh, mesh.triangles[f]);

    // Faces around each vertex, as one flat list with a start per vertex.
    std::vector<uint32_t> start(nv + 1, 0);
    for (const ThreeDsTriangle& t : mesh.triangles)
        for (uint16_t i : t.index) ++start[i + 1];
    for (size_t v = 0; v < nv; ++v) start[v + 1] += start[v];
    std::vector<uint32_t> around(start[nv]);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t f = 0; f < nf; ++f)
        for (uint16_t i : mesh.triangles[f].index) around[fill[i]++] = static_cast<uint32_t>(f);

    // The sum depends only on the vertex and the smoothing word, so it is
    // worked out once per pair: the tip of a cone of thousands of faces in
    // one group would otherwise cost a pass over all of them per face.
    std::vector<std::vector<std::pair<uint32_t, Point>>> known(nv);

    for (size_t f = 0; f < nf; ++f) {
        ThreeDsTriangle& t = mesh.triangles[f];
        for (int k = 0; k < 3; ++k) {
            if (t.smoothing == 0) {
                t.normal[k] = faceNormal[f];
                continue;
            }
            const uint16_t v = t.index[k];
            bool found = false;
            for (const auto& [word, normal] : known[v]) {
                if (word != t.smoothing) continue;
                t.normal[k] = normal;
                found = true;
                break;
            }
            if (found) continue;
            Point seen[kMaxDirections];
            int seenCount = 0;
            Point sum;
            for (uint32_t j = start[v]; j < start[v + 1]; ++j) {
                const uint32_t g = around[j];
                if ((mesh.triangles[g].smoothing & t.smoothing) == 0) continue;
                const Point& n = faceNormal[g];
                bool same = false;
                for (int s = 0; s < seenCount && !same; ++s)
                    same = seen[s].x * n.x + seen[s].y * n.y + seen[s].z * n.z > kSameDirection;
                if (same) continue;
                if (seenCount < kMaxDirections) seen[seenCount++] = n;
                sum.x += n.x;
                sum.y += n.y;
                sum.z += n.z;
            }
            sum.Normalize();
            t.normal[k] = sum;
            known[v].emplace_back(t.smoothing, sum);
        }
    }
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

int LoadThreeDs(const uint8_t* data, size_t size, ThreeDsScene& scene) {
    scene = ThreeDsScene();
    BinaryReader file(data, size);
    Chunk main;
    if (!NextChunk(file, main) || main.id != kMain) return 0;
    LoadState st{scene, {}, {}};
    if (!ReadMain(main.data, st)) {
        scene = ThreeDsScene();
        return 0;
    }
    ApplyMaterialGroups(st);
    for (size_t m = 0; m < scene.meshes.size(); ++m) {
        ApplyMapping(scene.meshes[m], st.mapping[m]);
        ComputeCornerNormals(scene.meshes[m]);
    }
    return 1;
}

int LoadThreeDsFile(const std::string& path, ThreeDsScene& scene) {
    // No model can come from a file this large; refusing it spares the
    // attempt to hold it.
    constexpr size_t kMaxFileBytes = size_t{256} << 20;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes)) {
        scene = ThreeDsScene();
        return 0;
    }
    return LoadThreeDs(bytes.data(), bytes.size(), scene);
}
