// glTF 2.0 reader: the JSON and GLB containers are parsed by tinygltf; the
// scene walk, the accessor reads (each bounds-checked here) and the turn
// into the editor's frame are ours.
//
//   the parser's set-up · accessors · the scene walk · the entry point

#include "formats/GltfRead.h"

#include "formats/GltfDraco.h"
#include "formats/GltfExtensions.h"
#include "formats/GltfPolys.h"
#include "formats/GltfPrimitive.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "formats/GltfBounds.h"
#include "model/Limits.h"

namespace {

namespace fs = std::filesystem;

// No buffer a model file names needs more.
constexpr size_t kMaxBufferBytes = size_t{512} << 20;
// Node trees deeper than this are no scene any tool makes; the walk stops
// there, so that a cycle in a damaged file ends.
constexpr int kMaxNodeDepth = 64;
// Every node visit costs; a file that instances its meshes more often than
// this could never fit the model's capacities anyway.
constexpr int kMaxNodeVisits = 1 << 16;

// AddPrimitive turns these three modes into triangles; a primitive of another mode is passed over
// and does not fail the read.
constexpr int kModeTriangles = 4, kModeStrip = 5, kModeFan = 6;

// What the reader holds while it reads: our own files write each poly of
// up to kMaxPolyVerts corners as a fan, with its corners written apart
// where its normal or texture coordinates differ from its neighbours', so
// a full model needs this much before its polys are made again.  The
// import then holds the result to the model's capacities.
constexpr size_t kMaxReadPositions = static_cast<size_t>(kMaxPolys) * kMaxPolyVerts;
constexpr size_t kMaxReadTriangles = static_cast<size_t>(kMaxPolys) * (kMaxPolyVerts - 2);

// ---- the parser's set-up --------------------------------------------------------

// The folder of the file being read, from which its external buffers are
// read and below which they must lie.
struct ReadFolder {
    fs::path folder;
    const FileLookup& beside;
};

// Both paths are normalised as text before they are compared. With the folder /m/a, the path
// /m/a/../b.bin becomes /m/b.bin, whose relative form ../b.bin is refused. An empty relative form
// means the two have no common root.
bool IsBelow(const fs::path& folder, const std::string& path) {
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || relative.is_absolute()) return false;
    // Whole parts are compared, so a file called "..a.bin" still passes; a search for two dots in
    // the string would refuse it.
    for (const fs::path& part : relative)
        if (part == "..") return false;
    return true;
}

bool ReadBeside(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto* folder = static_cast<const ReadFolder*>(user);
    if (!IsBelow(folder->folder, path)) {
        if (err) *err += "a buffer outside the file's folder\n";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (folder->beside.Read(path, bytes, kMaxBufferBytes) != ReadResult::Ok) return false;
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool ExistsBeside(const std::string& path, void* user) {
    const auto* folder = static_cast<const ReadFolder*>(user);
    return IsBelow(folder->folder, path) && folder->beside.Exists(path);
}

// Stands in for the parser's path expansion, so "~" or a variable in a buffer's name stays literal
// text.
std::string AsWritten(const std::string& path, void*) { return path; }

bool NeverWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Images are kept as their bytes; they are decoded when they become slots.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    // A negative size would make a reversed range; it is taken as an empty image.
    image->image.assign(bytes, bytes + std::max(size, 0));
    return true;
}

// ---- accessors ------------------------------------------------------------------------

// An accessor's elements, checked to lie inside their buffer.
struct Elements {
    // Points into the parsed model's buffer and owns nothing, so the model must outlive it.
    // Component and IndexAt do not check their index: callers keep it below `count`.
    const uint8_t* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    bool normalized = false;
};

// Answers true only when every element lies inside its view and the view inside its buffer; the
// readers below rely on that. On failure `out` is left as it was.
bool ElementsOf(const tinygltf::Model& g, int index, int components, Elements& out) {
    if (index < 0 || static_cast<size_t>(index) >= g.accessors.size()) return false;
    const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse || a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g.bufferViews.size()) return false;
    // The exact width is demanded because Component reads at offset `c` without a check of its
    // own.
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components) return false;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) return false;
    const tinygltf::BufferView& view = g.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g.buffers.size()) return false;
    const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
    const size_t stride = view.byteStride ? view.byteStride : element;
    // Written as a subtraction because offset plus length could overflow and pass; the first test
    // keeps the subtraction from wrapping.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) return false;
    if (a.count > 0) {
        if (a.byteOffset > view.byteLength || stride < element) return false;
        const size_t room = view.byteLength - a.byteOffset;
        // The last element needs only its own size, not a full stride. With 12-byte elements, a
        // stride of 16 and 60 bytes of room, (60 - 12) / 16 = 3, so four elements fit and the last
        // ends at byte 60. Dividing avoids the overflow that count times stride could have.
        if (element > room || (a.count - 1) > (room - element) / stride) return false;
    }
    out = {data.data() + view.byteOffset + a.byteOffset, stride, a.count, a.componentType, a.normalized};
    return true;
}

// Gives one component as a double, with normalised integers scaled to 0..1 or -1..1. A component
// type without a case here, such as unsigned int, reads as 0.
double Component(const Elements& e, size_t i, int c) {
    const uint8_t* p = e.data + i * e.stride;
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than read through a cast pointer, since nothing here guarantees that
            // the address is aligned for a float.
            std::memcpy(&f, p + 4 * c, 4);
            // A NaN or infinity becomes 0 here, before the node matrix could spread it to the
            // other coordinates.
            return std::isfinite(f) ? f : 0.0;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c] / (e.normalized ? 255.0 : 1.0);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, p + 2 * c, 2);
            return s / (e.normalized ? 65535.0 : 1.0);
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const int8_t b = static_cast<int8_t>(p[c]);
            // The signed range has one value more below zero: -128 / 127 is about -1.008 and is
            // held at -1.
            return e.normalized ? std::max(b / 127.0, -1.0) : b;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t s;
            std::memcpy(&s, p + 2 * c, 2);
            return e.normalized ? std::max(s / 32767.0, -1.0) : s;
        }
        default: return 0.0;
    }
}

// A component type that is no index type gives the largest value, which AddPrimitive's corner()
// rejects as beyond the last vertex.
uint32_t IndexAt(const Elements& e, size_t i) {
    const uint8_t* p = e.data + i * e.stride;
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, p, 2);
            return s;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t u;
            std::memcpy(&u, p, 4);
            return u;
        }
        default: return UINT32_MAX;
    }
}

// ---- the scene walk ------------------------------------------------------------------

using Matrix4 = std::array<double, 16>;  // column-major, as glTF writes it

// The product applies `b` first and `a` second, so Walk passes the parent on the left. Row `row`
// of column `c` sits at c * 4 + row.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

// A full matrix wins over translation, rotation and scale. A part whose array has the wrong length
// counts as absent and keeps its identity value.
Matrix4 LocalMatrix(const tinygltf::Node& n) {
    Matrix4 m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (n.matrix.size() == 16) {
        std::copy(n.matrix.begin(), n.matrix.end(), m.begin());
        return m;
    }
    const double tx = n.translation.size() == 3 ? n.translation[0] : 0, ty = n.translation.size() == 3 ? n.translation[1] : 0,
                 tz = n.translation.size() == 3 ? n.translation[2] : 0;
    double x = 0, y = 0, z = 0, w = 1;
    // Stored as x, y, z, w. A quarter turn about z, (0, 0, 0.7071, 0.7071), with scale 2 gives a
    // first column of about (0, 2, 0): the x axis turns onto y and doubles.
    if (n.rotation.size() == 4) x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
    const double sx = n.scale.size() == 3 ? n.scale[0] : 1, sy = n.scale.size() == 3 ? n.scale[1] : 1,
                 sz = n.scale.size() == 3 ? n.scale[2] : 1;
    // T * R * S, the rotation from its unit quaternion.
    m = {(1 - 2 * (y * y + z * z)) * sx, 2 * (x * y + z * w) * sx, 2 * (x * z - y * w) * sx, 0,
         2 * (x * y - z * w) * sy, (1 - 2 * (x * x + z * z)) * sy, 2 * (y * z + x * w) * sy, 0,
         2 * (x * z + y * w) * sz, 2 * (y * z - x * w) * sz, (1 - 2 * (x * x + y * y)) * sz, 0,
         tx, ty, tz, 1};
    return m;
}

class SceneReader {
public:
    SceneReader(const tinygltf::Model& g, GltfContents& out) : g_(g), out_(out) {}

    bool Walk(int node, const Matrix4& parent, int depth) {
        if (node < 0 || static_cast<size_t>(node) >= g_.nodes.size()) return false;
        if (depth > kMaxNodeDepth || ++visits_ > kMaxNodeVisits) return false;
        const tinygltf::Node& n = g_.nodes[static_cast<size_t>(node)];
        const Matrix4 world = Multiply(parent, LocalMatrix(n));
        if (n.mesh >= 0) {
            if (static_cast<size_t>(n.mesh) >= g_.meshes.size()) return false;
            const tinygltf::Mesh& mesh = g_.meshes[static_cast<size_t>(n.mesh)];
            morphWeights_ = n.weights.empty() ? &mesh.weights : &n.weights;
            for (const tinygltf::Primitive& p : mesh.primitives)
                if (!AddPrimitive(p, world)) return false;
        }
        for (int child : n.children)
            if (!Walk(child, world, depth + 1)) return false;
        return true;
    }

    int TextureOf(int material);

private:
    // The primitive's vertex data from its accessors, or from its Draco
    // stream; false for data the file does not hold.
    bool LoadPrimitive(const tinygltf::Primitive& p, GltfPrimitiveData& data) {
        if (p.extensions.count(kDracoExtension)) return DecodeDracoPrimitive(g_, p, data, out_.refusal);
        const auto position = p.attributes.find("POSITION");
        Elements at, normal, uv, indices, vertex;
        if (!ElementsOf(g_, position->second, 3, at)) return false;
        const auto n = p.attributes.find("NORMAL");
        const bool hasNormals = n != p.attributes.end() && ElementsOf(g_, n->second, 3, normal) && normal.count == at.count;
        const auto t = p.attributes.find("TEXCOORD_0");
        const bool hasUv = t != p.attributes.end() && ElementsOf(g_, t->second, 2, uv) && uv.count == at.count;
        const auto v = p.attributes.find(kModelVertexAttribute);
        const bool hasVertex = v != p.attributes.end() && ElementsOf(g_, v->second, 1, vertex) && vertex.count == at.count;
        data.indexed = p.indices >= 0;
        if (data.indexed && !ElementsOf(g_, p.indices, 1, indices)) return false;
        // Counted before anything is kept, so a file past what the reader
        // holds is refused without building it.
        if (out_.positions.size() + at.count > kMaxReadPositions) return Overfull();
        data.positions.resize(at.count);
        for (size_t i = 0; i < at.count; ++i)
            data.positions[i] = {Component(at, i, 0), Component(at, i, 1), Component(at, i, 2)};
        if (hasNormals) {
            data.normals.resize(at.count);
            for (size_t i = 0; i < at.count; ++i)
                data.normals[i] = {Component(normal, i, 0), Component(normal, i, 1), Component(normal, i, 2)};
        }
        if (hasUv) {
            data.uvs.resize(at.count);
            for (size_t i = 0; i < at.count; ++i) data.uvs[i] = {Component(uv, i, 0), Component(uv, i, 1)};
        }
        if (hasVertex) {
            data.modelVertex.resize(at.count);
            for (size_t i = 0; i < at.count; ++i) {
                const double number = Component(vertex, i, 0);
                data.modelVertex[i] = number >= 0 && number < kMaxVertices ? static_cast<int32_t>(number) : -1;
            }
        }
        if (data.indexed) {
            data.indices.resize(indices.count);
            for (size_t k = 0; k < indices.count; ++k) data.indices[k] = IndexAt(indices, k);
        }
        return ApplyMorphTargets(p, data);
    }

    // The morph targets at the default weights (the node's, else the
    // mesh's): each moves the positions by its weight times its offsets.
    bool ApplyMorphTargets(const tinygltf::Primitive& p, GltfPrimitiveData& data) {
        const std::vector<double>& weights = morphWeights_ ? *morphWeights_ : std::vector<double>();
        for (size_t target = 0; target < p.targets.size() && target < weights.size(); ++target) {
            const double w = weights[target];
            const auto offsets = p.targets[target].find("POSITION");
            if (w == 0 || !std::isfinite(w) || offsets == p.targets[target].end()) continue;
            Elements moved;
            if (!ElementsOf(g_, offsets->second, 3, moved) || moved.count != data.positions.size()) return false;
            for (size_t i = 0; i < moved.count; ++i)
                for (int c = 0; c < 3; ++c) data.positions[i][static_cast<size_t>(c)] += w * Component(moved, i, c);
        }
        return true;
    }

    bool AddPrimitive(const tinygltf::Primitive& p, const Matrix4& m) {
        if (p.mode != kModeTriangles && p.mode != kModeStrip && p.mode != kModeFan) return true;
        if (!p.extensions.count(kDracoExtension) && p.attributes.find("POSITION") == p.attributes.end()) return true;
        GltfPrimitiveData data;
        if (!LoadPrimitive(p, data)) return false;
        if (out_.positions.size() + data.positions.size() > kMaxReadPositions) return Overfull();
        const size_t count = data.positions.size();
        const TextureTransform transform = TextureTransformOf(g_, p.material);
        const int32_t base = static_cast<int32_t>(out_.positions.size());
        std::vector<std::array<float, 2>> uvs(count);
        for (size_t i = 0; i < count; ++i) {
            const auto [x, y, z] = data.positions[i];
            const double wx = m[0] * x + m[4] * y + m[8] * z + m[12];
            const double wy = m[1] * x + m[5] * y + m[9] * z + m[13];
            const double wz = m[2] * x + m[6] * y + m[10] * z + m[14];
            // glTF's (x, y, z) is the editor's (-x, z, y): y up becomes z
            // up and glTF's front (+z) the model's (+y).
            out_.positions.emplace_back(ToFloat(0.0 - wx), ToFloat(wz), ToFloat(wy));
            out_.modelVertex.push_back(data.modelVertex.empty() ? -1 : data.modelVertex[i]);
            if (!data.uvs.empty()) {
                const auto [u, v] = transform.Apply(data.uvs[i][0], data.uvs[i][1]);
                uvs[i] = {Texcoord(u), Texcoord(v)};
            }
        }
        // A transform that mirrors (negative determinant) turns the file's
        // counter-clockwise front clockwise: the corners are taken in the
        // other order so the faces still point out.
        const bool mirrored = Determinant3(m) < 0;
        const size_t corners = data.indexed ? data.indices.size() : count;
        const int texture = TextureOf(p.material);
        const auto corner = [&](size_t k) -> int64_t {
            const uint32_t i = data.indexed ? data.indices[k] : static_cast<uint32_t>(k);
            return i < count ? static_cast<int64_t>(i) : -1;
        };
        const size_t firstTriangle = out_.triangles.size();
        const auto add = [&](size_t a, size_t b, size_t c) {
            int64_t ids[3] = {corner(a), corner(b), corner(c)};
            if (ids[0] < 0 || ids[1] < 0 || ids[2] < 0) return false;
            if (out_.triangles.size() >= kMaxReadTriangles) return Overfull();
            if (mirrored) std::swap(ids[1], ids[2]);
            GltfTriangle tri;
            for (int k = 0; k < 3; ++k) {
                tri.corner[k] = base + static_cast<int32_t>(ids[k]);
                tri.u[k] = uvs[static_cast<size_t>(ids[k])][0];
                tri.v[k] = uvs[static_cast<size_t>(ids[k])][1];
            }
            tri.texture = texture;
            tri.flat = data.normals.empty() || SameNormal(data.normals, ids[0], ids[1], ids[2]);
            out_.triangles.push_back(tri);
            return true;
        };
        if (p.mode == kModeTriangles) {
            for (size_t k = 0; k + 2 < corners; k += 3)
                if (!add(k, k + 1, k + 2)) return false;
        } else if (p.mode == kModeStrip) {
            // Every other triangle of a strip turns its first two corners so
            // that all face the same way.
            for (size_t k = 0; k + 2 < corners; ++k)
                if (!(k % 2 ? add(k + 1, k, k + 2) : add(k, k + 1, k + 2))) return false;
        } else {
            for (size_t k = 1; k + 1 < corners; ++k)
                if (!add(0, k, k + 1)) return false;
        }
        // Our own writer's polys of this primitive, when it names them.
        GltfPolyRun run;
        if (p.mode == kModeTriangles && !mirrored && ReadGltfPolyRun(p.extras, run)) {
            run.firstTriangle = firstTriangle;
            run.triangles = out_.triangles.size() - firstTriangle;
            out_.polyRuns.push_back(std::move(run));
        }
        return true;
    }

    static double Determinant3(const Matrix4& m) {
        return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
               m[8] * (m[1] * m[6] - m[5] * m[2]);
    }

    static bool SameNormal(const std::vector<std::array<double, 3>>& n, int64_t a, int64_t b, int64_t c) {
        return n[static_cast<size_t>(a)] == n[static_cast<size_t>(b)] && n[static_cast<size_t>(a)] == n[static_cast<size_t>(c)];
    }

    // Every coordinate the editor can hold comes in as it is.  One beyond
    // the float range becomes an infinity rather than a cast the language
    // leaves undefined; the document reports and mends those at open.
    static float ToFloat(double v) {
        if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
        if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }
    // A texture coordinate that no float holds repeats nowhere: 0.
    static float Texcoord(double v) {
        const float f = ToFloat(v);
        return std::isfinite(f) ? f : 0.0f;
    }

    bool Overfull() {
        overfull = true;
        return false;
    }

    const tinygltf::Model& g_;
    GltfContents& out_;
    int visits_ = 0;
    std::map<int, int> textureOfImage_;
    const std::vector<double>* morphWeights_ = nullptr;  // of the node being walked

public:
    bool overfull = false;
};

// A plain base name from an image's name: no folder part, no "..", no
// control characters, at most what a slot holds.
std::string PlainImageName(const std::string& name, int image) {
    std::string out;
    for (unsigned char c : fs::path(name).stem().string())
        out += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    if (out.empty() || out.find_first_not_of('_') == std::string::npos) out = "image" + std::to_string(image);
    // Five is ".png" plus the closing zero, so the finished name has at most kNameSize - 1
    // characters.
    if (out.size() > kNameSize - 5) out.resize(kNameSize - 5);
    return out + ".png";
}

// Follows material, base colour texture and image in turn. A broken link anywhere gives -1,
// untextured, and never fails the read.
int SceneReader::TextureOf(int material) {
    if (material < 0 || static_cast<size_t>(material) >= g_.materials.size()) return -1;
    const int texture = g_.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0 || static_cast<size_t>(texture) >= g_.textures.size()) return -1;
    const int image = g_.textures[static_cast<size_t>(texture)].source;
    if (image < 0 || static_cast<size_t>(image) >= g_.images.size()) return -1;
    const auto known = textureOfImage_.find(image);
    if (known != textureOfImage_.end()) return known->second;
    // Too many textures do not refuse the file: images already kept are still found above, further
    // ones leave their triangles untextured.
    if (out_.textures.size() >= static_cast<size_t>(kMaxTextures)) return -1;
    const tinygltf::Image& img = g_.images[static_cast<size_t>(image)];
    GltfTexture t;
    if (!img.uri.empty() && img.bufferView < 0) {
        // An external image keeps its file's name, found beside the model.
        t.name = fs::path(tinygltf::dlib::urldecode(img.uri)).filename().string();
        if (t.name.size() >= static_cast<size_t>(kNameSize)) t.name.resize(kNameSize - 1);
    } else {
        t.name = PlainImageName(img.name, image);
        t.bytes.assign(img.image.begin(), img.image.end());
    }
    // A URI that ends in a slash has no file name, and so nothing to look up.
    if (t.name.empty()) return -1;
    out_.textures.push_back(std::move(t));
    return textureOfImage_[image] = static_cast<int>(out_.textures.size() - 1);
}

}  // namespace

// ---- the entry point ------------------------------------------------------------------

GltfContents ReadGltf(const FileInput& input) {
    GltfContents out;
    // A Draco primitive's indices live in its stream, which the parser
    // does not know: their accessor is taken out before it looks.
    std::vector<uint8_t> withoutDracoIndices;
    const bool draco = DropDracoIndices(input.bytes, withoutDracoIndices);
    const std::vector<uint8_t>& bytes = draco ? withoutDracoIndices : input.bytes;
    if (!ImageViewsInsideBuffers(bytes)) return out;
    std::error_code ec;
    ReadFolder folder{fs::absolute(fs::path(input.path), ec).parent_path(), *input.beside};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({ExistsBeside, AsWritten, ReadBeside, NeverWrite, &folder});
    loader.SetImageLoader(KeepImageBytes, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool parsed =
        binary ? loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                             folder.folder.string())
               : loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned int>(bytes.size()), folder.folder.string());
    if (!parsed) return out;
    if (const std::string unread = UnreadRequiredExtension(g); !unread.empty()) {
        out.refusal = {.id = MessageId::OpenNeedsExtension, .args = {unread}};
        return out;
    }
    out.surfaceList = ReadGltfSurfaces(g.extras, out.surfaces);

    SceneReader reader(g, out);
    const Matrix4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
    if (static_cast<size_t>(scene) < g.scenes.size()) {
        for (int node : g.scenes[static_cast<size_t>(scene)].nodes)
            if (!reader.Walk(node, identity, 0)) {
                GltfContents refused;
                refused.tooLarge = reader.overfull;
                refused.refusal = out.refusal;
                return refused;
            }
    }
    out.ok = true;
    return out;
}
