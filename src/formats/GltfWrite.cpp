// glTF 2.0 writer: the model as meshes, materials, textures and one binary
// buffer, as JSON with a .bin and PNG images beside it, or as one GLB file.
//
//   constants · names and paths · materials · geometry · the buffer ·
//   the JSON document · the files

#include "formats/GltfWrite.h"

#include "formats/GltfPolys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "image/Color.h"
#include "image/PngEncode.h"
#include "model/Model.h"
#include "model/Surface.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- constants --------------------------------------------------------------

constexpr char kGenerator[] = "Quarn 1.6.2";

// The numbers glTF names its component types, targets, modes and filters by.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kTriangles = 4;
// The renderer takes the texel under each pixel (no filtering, no mipmaps)
// and wraps coordinates beyond the image.
constexpr int kNearest = 9728;
constexpr int kRepeat = 10497;

// GLB layout: a 12-byte header, then chunks of (length, type, data), each
// padded to 4 bytes (the JSON with blanks, the buffer with zeros).
constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kGlbVersion = 2;
constexpr uint32_t kChunkJson = 0x4E4F534A;  // "JSON"
constexpr uint32_t kChunkBin = 0x004E4942;   // "BIN\0"

// The flags that make a finish of their own, and so a material of their own.
constexpr uint32_t kFinishFlags =
    PolyFlag::Specular1 | PolyFlag::Specular2 | PolyFlag::Luminous | PolyFlag::Transparent;

// Roughness by specular level.  The renderer adds a fifth of the highlight
// for "Specular 1", two fifths for "Specular 2" and three fifths for both;
// a smoother surface shows a tighter, brighter highlight.  Matt surfaces
// are fully rough and nothing is metallic: the editor lights every poly as
// a plain dielectric.
constexpr double kRoughMatt = 1.0;
constexpr double kRoughSpecular1 = 0.7;
constexpr double kRoughSpecular2 = 0.5;
constexpr double kRoughBoth = 0.3;

// Transparent textured polys leave out texel 0; glTF's mask cuts at half.
constexpr double kAlphaCutoff = 0.5;

// ---- names and paths --------------------------------------------------------

bool EndsWithNoCase(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

// A file name as a URI reference: everything but the unreserved characters
// is percent-encoded, so spaces and non-ASCII names stay one relative path.
std::string UriOf(const std::string& fileName) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : fileName) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A texture name reduced to a plain part of a file name: its last path part
// without extension, letters, digits, '-' and '_' only.
std::string PlainStem(const char* textureName) {
    std::string stem = std::filesystem::path(textureName).stem().string();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return stem.empty() ? "texture" : stem;
}

// A name from the model for JSON: bytes that are not valid UTF-8 would make
// the file unreadable, so everything outside printable ASCII becomes '?'.
std::string JsonName(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return out;
}

// ---- materials ----------------------------------------------------------------

struct MaterialKey {
    int32_t slot;     // -1: untextured
    uint32_t colour;  // untextured polys only
    uint32_t finish;  // the poly's kFinishFlags
    bool operator<(const MaterialKey& o) const {
        return std::tie(slot, colour, finish) < std::tie(o.slot, o.colour, o.finish);
    }
};

double Roughness(uint32_t finish) {
    const bool s1 = finish & PolyFlag::Specular1, s2 = finish & PolyFlag::Specular2;
    return s1 && s2 ? kRoughBoth : s1 ? kRoughSpecular1 : s2 ? kRoughSpecular2 : kRoughMatt;
}

// glTF colour factors are linear; the editor's colours are sRGB.
double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Json LinearColour(uint32_t colour) {
    const Color c(colour);
    return Json::array({Linear(c.Red()), Linear(c.Green()), Linear(c.Blue())});
}

std::string MaterialName(const Model& model, const MaterialKey& key) {
    std::string name;
    if (key.slot >= 0) {
        name = JsonName(model.textures[key.slot].name);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "colour #%06X", key.colour & 0xFFFFFFu);
        name = text;
    }
    if (key.finish & PolyFlag::Specular1) name += " Specular 1";
    if (key.finish & PolyFlag::Specular2) name += " Specular 2";
    if (key.finish & PolyFlag::Luminous) name += " Luminous";
    if (key.finish & PolyFlag::Transparent) name += " Transparent";
    return name;
}

// ---- geometry -------------------------------------------------------------------

// glTF's frame: y up, the front towards +z.  The model's front (+y) goes
// to +z and its up (+z) to +y, so x turns round: a rotation, never a
// mirror, and the corners keep their order.  0 - x keeps a zero positive.
void PutVector(std::vector<float>& out, float x, float y, float z) {
    out.push_back(0.0f - x);
    out.push_back(z);
    out.push_back(y);
}

float Finite(float f) { return std::isfinite(f) ? f : 0.0f; }

// A unit normal, or false when `n` has no direction.
bool Unit(double x, double y, double z, float out[3]) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!std::isfinite(length) || length < 1e-12) return false;
    out[0] = static_cast<float>(x / length);
    out[1] = static_cast<float>(y / length);
    out[2] = static_cast<float>(z / length);
    return true;
}

// The face normal from the first three corners (the plane's own rule), for
// polys whose stored plane may be stale.
bool FaceNormal(const Model& model, const Poly& p, float out[3]) {
    if (Unit(p.plane.n.x, p.plane.n.y, p.plane.n.z, out)) return true;
    const Point& a = model.verts.location[p.verts[0]];
    const Point& b = model.verts.location[p.verts[1]];
    const Point& c = model.verts.location[p.verts[2]];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return Unit(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx, out);
}

// The corners already written, so that smooth corners with the same vertex
// and texture coordinates in the same primitive are written once: an open
// table with linear probing, sized once for every corner of the model (a
// node-based map spends most of an export allocating).
class CornerTable {
public:
    explicit CornerTable(size_t corners) {
        size_t size = 16;
        while (size < 2 * corners) size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
    }

    // The index kept for the key, or `fresh` (now kept) when it is new.
    uint32_t Find(uint32_t primitive, uint32_t vertex, uint32_t u, uint32_t v, uint32_t fresh, bool& added) {
        uint64_t h = (static_cast<uint64_t>(primitive) << 32 | vertex) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<uint64_t>(u) << 32 | v) * 0xBF58476D1CE4E5B9ull;
        for (size_t at = (h ^ (h >> 31)) & mask_;; at = (at + 1) & mask_) {
            Slot& s = slots_[at];
            if (s.vertex == kEmpty) {
                s = {primitive, vertex, u, v, fresh};
                added = true;
                return fresh;
            }
            if (s.vertex == vertex && s.primitive == primitive && s.u == u && s.v == v) {
                added = false;
                return s.index;
            }
        }
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint32_t primitive = 0, vertex = kEmpty, u = 0, v = 0, index = 0;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// The triangles of one material in one mesh, and what our reader needs
// to make its polys again: each poly's corner count, flags, colour and
// surface in the order of its fan, and each written vertex's number in
// the model (as a float, which holds every vertex number exactly).
struct Primitive {
    uint32_t id = 0;
    bool textured = false;
    std::vector<float> positions, normals, texcoords, modelVertex;
    std::vector<uint32_t> indices;
    Json corners = Json::array(), flags = Json::array(), colours = Json::array(), surfaces = Json::array();

    void AddPoly(const Poly& p) {
        corners.push_back(p.count);
        flags.push_back(p.flags);
        colours.push_back(p.colour & 0xFFFFFFu);
        surfaces.push_back(p.surface);
    }

    // Flat corners carry their poly's normal and are never shared.
    uint32_t Corner(const Model& model, CornerTable& table, const Poly& p, int k, const float* faceNormal) {
        const int32_t v = p.verts[k];
        const bool flat = (p.flags & PolyFlag::FlatShaded) != 0;
        const uint32_t next = static_cast<uint32_t>(positions.size() / 3);
        if (!flat) {
            uint32_t u = 0, w = 0;
            if (textured) {
                std::memcpy(&u, &p.u[k], 4);
                std::memcpy(&w, &p.v[k], 4);
            }
            bool added = false;
            const uint32_t index = table.Find(id, static_cast<uint32_t>(v), u, w, next, added);
            if (!added) return index;
        }
        const Point& at = model.verts.location[v];
        PutVector(positions, Finite(at.x), Finite(at.y), Finite(at.z));
        modelVertex.push_back(static_cast<float>(v));
        float n[3];
        const Point& vn = model.verts.normal[v];
        if (flat || !Unit(vn.x, vn.y, vn.z, n)) std::memcpy(n, faceNormal, sizeof n);
        PutVector(normals, n[0], n[1], n[2]);
        if (textured) {
            texcoords.push_back(Finite(p.u[k]));
            texcoords.push_back(Finite(p.v[k]));
        }
        return next;
    }
};

struct Mesh {
    std::string name;
    std::map<int, Primitive> byMaterial;  // material index order
};

// The mesh a poly's surface field puts it in: the first surface in list
// order that holds it, else the one with id 0, else a mesh of its own.
size_t MeshOf(const std::vector<const Surface*>& surfaces, uint32_t polySurface) {
    for (size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i]->Contains(polySurface)) return i;
    for (size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i]->id == 0) return i;
    return surfaces.size();
}

bool Exportable(const Model& model, const Poly& p) {
    if (p.state & PolyState::Deleted) return false;
    if (p.count < 3 || p.count > kMaxPolyVerts) return false;
    for (int k = 0; k < p.count; ++k)
        if (p.verts[k] < 0 || p.verts[k] >= model.verts.count) return false;
    return true;
}

// ---- the buffer -------------------------------------------------------------------

class Buffer {
public:
    // Appends the bytes as a view of their own (every view starts on 4 bytes)
    // and answers its index.
    int View(Json& views, const void* data, size_t size, int target) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        Json view = {{"buffer", 0}, {"byteOffset", bytes_.size()}, {"byteLength", size}};
        if (target) view["target"] = target;
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        views.push_back(view);
        return static_cast<int>(views.size() - 1);
    }
    std::vector<uint8_t>& Bytes() {
        while (bytes_.size() % 4) bytes_.push_back(0);
        return bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
};

// An accessor of float vectors; positions also carry their bounds, which
// glTF requires.
int FloatAccessor(Json& doc, Buffer& buffer, const std::vector<float>& values, int width, bool bounds) {
    const int view = buffer.View(doc["bufferViews"], values.data(), values.size() * 4, kArrayBuffer);
    const size_t count = values.size() / static_cast<size_t>(width);
    Json accessor = {{"bufferView", view},
                     {"componentType", kFloat},
                     {"count", count},
                     {"type", width == 3 ? "VEC3" : width == 2 ? "VEC2" : "SCALAR"}};
    if (bounds) {
        Json lo = Json::array(), hi = Json::array();
        for (int c = 0; c < width; ++c) {
            float a = values[c], b = values[c];
            for (size_t i = 1; i < count; ++i) {
                a = std::min(a, values[i * width + c]);
                b = std::max(b, values[i * width + c]);
            }
            lo.push_back(a);
            hi.push_back(b);
        }
        accessor["min"] = lo;
        accessor["max"] = hi;
    }
    doc["accessors"].push_back(accessor);
    return static_cast<int>(doc["accessors"].size() - 1);
}

int IndexAccessor(Json& doc, Buffer& buffer, const std::vector<uint32_t>& indices) {
    const int view = buffer.View(doc["bufferViews"], indices.data(), indices.size() * 4, kElementArrayBuffer);
    doc["accessors"].push_back(
        {{"bufferView", view}, {"componentType", kUnsignedInt}, {"count", indices.size()}, {"type", "SCALAR"}});
    return static_cast<int>(doc["accessors"].size() - 1);
}

// ---- the JSON document ------------------------------------------------------------

struct Export {
    const Model& model;
    Json doc = Json::object();
    Buffer buffer{};
    std::map<MaterialKey, int> materials{};
    std::vector<MaterialKey> materialKeys{};
    std::map<int32_t, bool> slotsKeyed{};  // textured slots with an image: leave out texel 0?
    std::vector<Mesh> meshes{};

    int MaterialFor(const Poly& p) {
        const int32_t slot = p.texture >= 0 && p.texture < model.textureCount ? p.texture : -1;
        uint32_t finish = p.flags & kFinishFlags;
        if (slot < 0) finish &= ~PolyFlag::Transparent;  // untextured polys have no texel 0
        const MaterialKey key{slot, slot < 0 ? (p.colour & 0xFFFFFFu) : 0u, finish};
        const auto [it, added] = materials.try_emplace(key, static_cast<int>(materialKeys.size()));
        if (added) materialKeys.push_back(key);
        if (slot >= 0 && model.TextureImage(slot)) slotsKeyed[slot] |= (finish & PolyFlag::Transparent) != 0;
        return it->second;
    }

    void CollectPolys(const std::vector<const Surface*>& surfaces) {
        meshes.resize(surfaces.size() + 1);
        for (size_t i = 0; i < surfaces.size(); ++i) meshes[i].name = JsonName(surfaces[i]->name);
        meshes.back().name = "default";
        size_t corners = 0;
        for (int32_t i = 0; i < model.polyCount; ++i) corners += static_cast<size_t>(std::max(model.polys[i].count, 0));
        CornerTable table(corners);
        uint32_t primitives = 0;
        for (int32_t i = 0; i < model.polyCount; ++i) {
            const Poly& p = model.polys[i];
            if (!Exportable(model, p)) continue;
            float face[3];
            if (!FaceNormal(model, p, face)) face[0] = 0, face[1] = 0, face[2] = 1;
            const int material = MaterialFor(p);
            auto [it, added] = meshes[MeshOf(surfaces, p.surface)].byMaterial.try_emplace(material);
            Primitive& prim = it->second;
            if (added) {
                prim.id = primitives++;
                prim.textured = materialKeys[static_cast<size_t>(material)].slot >= 0;
            }
            prim.AddPoly(p);
            const uint32_t first = prim.Corner(model, table, p, 0, face);
            uint32_t previous = prim.Corner(model, table, p, 1, face);
            for (int k = 2; k < p.count; ++k) {
                const uint32_t next = prim.Corner(model, table, p, k, face);
                prim.indices.insert(prim.indices.end(), {first, previous, next});
                previous = next;
            }
        }
    }

    // One texture per slot image; answers the slot's texture index.
    std::map<int32_t, int> textureOf{};
    void AddImages(const std::string& stem, bool embedded, std::vector<GltfFile>& files, const std::string& folder) {
        std::map<std::string, int> usedNames;
        for (const auto& [slot, keyed] : slotsKeyed) {
            const std::vector<uint8_t> png = EncodeIndexedPng(*model.TextureImage(slot), StandardPalette, keyed);
            if (png.empty()) continue;
            Json image = {{"name", JsonName(model.textures[slot].name)}};
            if (embedded) {
                image["bufferView"] = buffer.View(doc["bufferViews"], png.data(), png.size(), 0);
                image["mimeType"] = "image/png";
            } else {
                std::string name = stem + "_" + PlainStem(model.textures[slot].name);
                if (usedNames[name]++) name += "_" + std::to_string(slot);
                name += ".png";
                image["uri"] = UriOf(name);
                files.push_back({(std::filesystem::path(folder) / name).string(), std::string(png.begin(), png.end())});
            }
            doc["images"].push_back(image);
            doc["textures"].push_back({{"sampler", 0}, {"source", doc["images"].size() - 1}});
            textureOf[slot] = static_cast<int>(doc["textures"].size() - 1);
        }
        if (!textureOf.empty())
            doc["samplers"] = Json::array(
                {{{"magFilter", kNearest}, {"minFilter", kNearest}, {"wrapS", kRepeat}, {"wrapT", kRepeat}}});
    }

    void AddMaterials() {
        for (const MaterialKey& key : materialKeys) {
            Json m = {{"name", MaterialName(model, key)}};
            Json pbr = Json::object();
            const auto texture = textureOf.find(key.slot);
            const bool textured = key.slot >= 0 && texture != textureOf.end();
            if (textured) pbr["baseColorTexture"] = {{"index", texture->second}};
            else if (key.slot < 0) {
                Json factor = LinearColour(key.colour);
                factor.push_back(1.0);
                pbr["baseColorFactor"] = factor;
            }
            pbr["metallicFactor"] = 0.0;
            pbr["roughnessFactor"] = Roughness(key.finish);
            m["pbrMetallicRoughness"] = pbr;
            if (key.finish & PolyFlag::Luminous) {
                if (textured) {
                    m["emissiveTexture"] = {{"index", texture->second}};
                    m["emissiveFactor"] = Json::array({1.0, 1.0, 1.0});
                } else {
                    m["emissiveFactor"] = key.slot < 0 ? LinearColour(key.colour) : Json::array({1.0, 1.0, 1.0});
                }
            }
            if (textured && (key.finish & PolyFlag::Transparent)) {
                m["alphaMode"] = "MASK";
                m["alphaCutoff"] = kAlphaCutoff;
            }
            doc["materials"].push_back(m);
        }
    }

    void AddMeshes() {
        Json nodes = Json::array();
        for (const Mesh& mesh : meshes) {
            if (mesh.byMaterial.empty()) continue;
            Json primitives = Json::array();
            for (const auto& [material, prim] : mesh.byMaterial) {
                Json attributes = {{"POSITION", FloatAccessor(doc, buffer, prim.positions, 3, true)},
                                   {"NORMAL", FloatAccessor(doc, buffer, prim.normals, 3, false)}};
                if (prim.textured) attributes["TEXCOORD_0"] = FloatAccessor(doc, buffer, prim.texcoords, 2, false);
                attributes[kModelVertexAttribute] = FloatAccessor(doc, buffer, prim.modelVertex, 1, false);
                const Json polys = {{"corners", prim.corners},
                                    {"flags", prim.flags},
                                    {"colours", prim.colours},
                                    {"surfaces", prim.surfaces}};
                primitives.push_back({{"attributes", attributes},
                                      {"indices", IndexAccessor(doc, buffer, prim.indices)},
                                      {"material", material},
                                      {"mode", kTriangles},
                                      {"extras", {{kPolysExtra, polys}}}});
            }
            doc["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
            doc["nodes"].push_back({{"name", mesh.name}, {"mesh", doc["meshes"].size() - 1}});
            nodes.push_back(doc["nodes"].size() - 1);
        }
        Json scene = Json::object();
        if (!nodes.empty()) scene["nodes"] = nodes;
        doc["scenes"] = Json::array({scene});
        doc["scene"] = 0;
    }
};

// ---- the files ----------------------------------------------------------------------

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::string Glb(std::string json, const std::vector<uint8_t>& bin) {
    while (json.size() % 4) json += ' ';
    std::string out;
    out.reserve(28 + json.size() + bin.size());
    const size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
    PutU32(out, kGlbMagic);
    PutU32(out, kGlbVersion);
    PutU32(out, static_cast<uint32_t>(total));
    PutU32(out, static_cast<uint32_t>(json.size()));
    PutU32(out, kChunkJson);
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        PutU32(out, static_cast<uint32_t>(bin.size()));
        PutU32(out, kChunkBin);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

}  // namespace

bool IsGlbPath(const std::string& path) { return EndsWithNoCase(path, ".glb"); }

bool IsGltfPath(const std::string& path) { return EndsWithNoCase(path, ".gltf") || IsGlbPath(path); }

std::vector<GltfFile> BuildGltfFiles(const Model& model, const std::vector<const Surface*>& surfaces,
                                     const std::string& path) {
    const bool binary = IsGlbPath(path);
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    const std::string stem = target.stem().string();

    std::vector<GltfFile> files;
    Export e{model};
    e.doc["asset"] = {{"version", "2.0"}, {"generator", kGenerator}};
    e.CollectPolys(surfaces);
    e.AddImages(stem, binary, files, folder);
    e.AddMaterials();
    e.AddMeshes();
    // The whole surface list, empty and hidden surfaces too, so that our
    // reader gives the document the same list.
    Json list = Json::array();
    for (const Surface* s : surfaces)
        list.push_back({{"id", s->id}, {"name", JsonName(s->name)}, {"colour", s->colour}, {"props", s->props}});
    e.doc["extras"] = {{kSurfacesExtra, list}};

    std::vector<uint8_t>& bin = e.buffer.Bytes();
    if (!bin.empty()) {
        Json buffer = {{"byteLength", bin.size()}};
        if (!binary) {
            const std::string binName = stem + ".bin";
            buffer["uri"] = UriOf(binName);
            files.push_back({(std::filesystem::path(folder) / binName).string(), std::string(bin.begin(), bin.end())});
        }
        e.doc["buffers"] = Json::array({buffer});
    }
    const std::string json = e.doc.dump();
    if (binary) files.push_back({path, Glb(json, bin)});
    else files.push_back({path, json});
    return files;
}
