/*
 * Handles Draco meshes in two stages, one on each side of the glTF parser. DropDracoIndices works
 * on the raw bytes first, editing the JSON and, for a .glb, rebuilding the container around it.
 * DecodeDracoPrimitive works on the parsed model, finding a primitive's stream through its
 * extension object, which the first stage leaves in place, then decoding it and copying it out
 * point by point. The stages share no state.
 */
#include "formats/GltfDraco.h"

#include <draco/compression/decode.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "formats/GltfBounds.h"
#include "formats/GltfExtensions.h"
#include "model/Limits.h"

namespace {


// What the reader takes from one primitive: each poly of the model may
// have been written as a fan of its own corners.
constexpr size_t kMaxPoints = static_cast<size_t>(kMaxPolys) * kMaxPolyVerts;
// A fan over n corners has n - 2 triangles: a 5-corner poly gives 3.
constexpr size_t kMaxFaces = static_cast<size_t>(kMaxPolys) * (kMaxPolyVerts - 2);

// The stream's bytes: the extension's buffer view, checked to lie inside
// its buffer.
bool StreamOf(const tinygltf::Model& g, const tinygltf::Value& extension, const unsigned char*& data, size_t& size) {
    if (!extension.IsObject() || !extension.Has("bufferView") || !extension.Get("bufferView").IsInt()) return false;
    const int view = extension.Get("bufferView").GetNumberAsInt();
    if (view < 0 || static_cast<size_t>(view) >= g.bufferViews.size()) return false;
    const tinygltf::BufferView& v = g.bufferViews[static_cast<size_t>(view)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= g.buffers.size()) return false;
    const std::vector<unsigned char>& bytes = g.buffers[static_cast<size_t>(v.buffer)].data;
    // The offset is checked first so the subtraction cannot wrap, as adding a huge length to the
    // offset could. In a 100-byte buffer, offset 90 with length 20 fails because only 10 bytes
    // remain.
    if (v.byteOffset > bytes.size() || v.byteLength > bytes.size() - v.byteOffset) return false;
    // The pointer borrows from `g`'s buffer, so it holds only while that buffer is left alone.
    data = bytes.data() + v.byteOffset;
    size = v.byteLength;
    return true;
}

// The decoded attribute the extension maps `name` to, or nullptr.
const draco::PointAttribute* AttributeOf(const draco::Mesh& mesh, const tinygltf::Value& extension, const char* name) {
    if (!extension.Has("attributes")) return nullptr;
    const tinygltf::Value& attributes = extension.Get("attributes");
    if (!attributes.IsObject() || !attributes.Has(name) || !attributes.Get(name).IsInt()) return nullptr;
    const int id = attributes.Get(name).GetNumberAsInt();
    // The number is an attribute's unique id inside the stream, not its position in the mesh's
    // list.
    return id < 0 ? nullptr : mesh.GetAttributeByUniqueId(static_cast<uint32_t>(id));
}

// Every point's value of `attribute`, `N` components each.
template <size_t N>
bool Values(const draco::Mesh& mesh, const draco::PointAttribute& attribute, std::vector<std::array<double, N>>& out) {
    // One entry per point, so positions, normals and texture coordinates all share the numbering
    // the faces use. On failure the array keeps this size, partly filled, and the caller must deal
    // with it.
    out.resize(mesh.num_points());
    for (draco::PointIndex i(0); i < mesh.num_points(); ++i) {
        float value[N] = {};
        // Points may share one stored value, so mapped_index turns the point's number into the
        // value's.
        if (!attribute.ConvertValue<float>(attribute.mapped_index(i), static_cast<int8_t>(N), value)) return false;
        for (size_t c = 0; c < N; ++c) out[i.value()][c] = value[c];
    }
    return true;
}

// The JSON of the file: all of it for a .gltf, the first chunk of a .glb
// (whose header and chunk header are 20 bytes).
constexpr size_t kGlbHeader = 12, kChunkHeader = 8;

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    // Little-endian whatever the host's byte order: 02 01 00 00 gives 258. The caller makes sure
    // that four bytes exist at `at`.
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void PutWord(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Takes "indices" out of every primitive with a Draco extension; false
// when there is none.
bool DropIndices(nlohmann::json& doc) {
    bool dropped = false;
    if (!doc.is_object() || !doc.contains("meshes") || !doc["meshes"].is_array()) return false;
    for (nlohmann::json& mesh : doc["meshes"]) {
        if (!mesh.is_object() || !mesh.contains("primitives") || !mesh["primitives"].is_array()) continue;
        for (nlohmann::json& p : mesh["primitives"]) {
            if (!p.is_object() || !p.contains("extensions") || !p["extensions"].is_object()) continue;
            // erase returns how many keys went, so a Draco primitive that had no indices does not
            // by itself cause a rewrite.
            if (p["extensions"].contains(kDracoExtension) && p.erase("indices") > 0) dropped = true;
        }
    }
    return dropped;
}

}  // namespace

bool DropDracoIndices(const std::vector<uint8_t>& file, std::vector<uint8_t>& out) {
    static constexpr char kName[] = "KHR_draco_mesh_compression";
    // A plain byte search spares files without the name a JSON parse. A chance hit elsewhere in
    // the file costs only that parse, since DropIndices decides.
    if (std::search(file.begin(), file.end(), kName, kName + sizeof kName - 1) == file.end()) return false;
    const bool binary = file.size() >= 4 && std::memcmp(file.data(), "glTF", 4) == 0;
    size_t start = 0, length = 0;
    if (!FindGltfJson(file, start, length)) return false;
    nlohmann::json doc = nlohmann::json::parse(file.begin() + static_cast<std::ptrdiff_t>(start),
                                               file.begin() + static_cast<std::ptrdiff_t>(start + length), nullptr, false);
    // With exceptions off, bad JSON comes back as a discarded value. `out` is first changed after
    // this test, which keeps it untouched on every false answer.
    if (doc.is_discarded() || !DropIndices(doc)) return false;
    std::string json = doc.dump();
    out.clear();
    if (!binary) {
        out.assign(json.begin(), json.end());
        return true;
    }
    while (json.size() % 4) json += ' ';
    // What follows the old JSON chunk is copied unchanged, so offsets into the binary chunk still
    // hold.
    const size_t rest = start + length;
    PutWord(out, Word(file, 0));
    PutWord(out, Word(file, 4));
    // The header gives the length of the whole new file: JSON of 101 bytes, padded to 104, with
    // 500 bytes after it makes 12 + 8 + 104 + 500 = 624.
    PutWord(out, static_cast<uint32_t>(kGlbHeader + kChunkHeader + json.size() + (file.size() - rest)));
    PutWord(out, static_cast<uint32_t>(json.size()));
    PutWord(out, Word(file, kGlbHeader + 4));
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(rest), file.end());
    return true;
}

bool DecodeDracoPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& p, GltfPrimitiveData& data,
                          FileMessage& refusal) {
    // at() throws when the key is absent, so call this only for a primitive that has the
    // extension.
    const tinygltf::Value& extension = p.extensions.at(kDracoExtension);
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    // Set ahead so that each early return below carries a reason; success clears it at the end.
    refusal = {.id = MessageId::OpenDracoUndecodable};
    if (!StreamOf(g, extension, bytes, size)) return false;
    draco::DecoderBuffer buffer;
    buffer.Init(reinterpret_cast<const char*>(bytes), size);
    draco::Decoder decoder;
    auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
    if (!decoded.ok() || !decoded.value()) return false;
    const draco::Mesh& mesh = *decoded.value();
    // Tested before anything is copied into `data`.
    if (mesh.num_points() > kMaxPoints || mesh.num_faces() > kMaxFaces) {
        refusal = {.id = MessageId::OpenTooLarge};
        return false;
    }
    const draco::PointAttribute* position = AttributeOf(mesh, extension, "POSITION");
    if (position == nullptr || !Values(mesh, *position, data.positions)) return false;
    // Normals and texture coordinates are optional: a failed conversion empties the array instead
    // of refusing the primitive, whereas positions are required.
    if (const draco::PointAttribute* normal = AttributeOf(mesh, extension, "NORMAL"))
        if (!Values(mesh, *normal, data.normals)) data.normals.clear();
    if (const draco::PointAttribute* uv = AttributeOf(mesh, extension, "TEXCOORD_0"))
        if (!Values(mesh, *uv, data.uvs)) data.uvs.clear();
    data.indexed = true;
    // Corners are appended, three per face, so `data.indices` must arrive empty.
    data.indices.reserve(static_cast<size_t>(mesh.num_faces()) * 3);
    for (draco::FaceIndex f(0); f < mesh.num_faces(); ++f)
        for (int k = 0; k < 3; ++k) data.indices.push_back(mesh.face(f)[k].value());
    refusal = {};
    return true;
}
