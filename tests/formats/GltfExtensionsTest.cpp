// The glTF reader's handling of what the core format leaves to extensions
// and transforms: required extensions, mirrored nodes, morph weights,
// texture transforms, quantized and Draco-compressed meshes.

#include <gtest/gtest.h>

#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>

#include <cstring>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"

namespace {

// The bytes of one buffer, built a value at a time.
struct Bytes {
    std::string data;
    // The bytes go in as the host holds them, which suits glTF on a little-endian machine. Callers
    // name T themselves: Put({0, 100}) would deduce int and store integer bits where the file
    // promises floats or shorts.
    template <typename T>
    Bytes& Put(std::initializer_list<T> values) {
        for (T v : values) data.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Bytes& Pad() {
        while (data.size() % 4) data.push_back('\0');
        return *this;
    }
};

// Takes three bytes at a time as one 24-bit number and cuts it into four 6-bit digits. A short
// last group still gives four characters, with '=' for each absent byte: the single byte 0x4D
// gives 19, 16 and two pads, "TQ==". Empty input gives an empty string.
std::string Base64(const std::string& raw) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < raw.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(raw[i]) << 16;
        // The cast matters where char is signed: a byte of 0x80 or more would extend to ones on
        // the left, and the OR would overwrite the bits of the byte before it.
        if (i + 1 < raw.size()) v |= static_cast<uint8_t>(raw[i + 1]) << 8;
        if (i + 2 < raw.size()) v |= static_cast<uint8_t>(raw[i + 2]);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += i + 1 < raw.size() ? kDigits[v >> 6 & 63] : '=';
        out += i + 2 < raw.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// A whole file: `body` is the JSON between the asset and the buffer.
std::string File(const std::string& body, const Bytes& buffer) {
    // Commas are put on both sides of the body, so it must hold at least one member and neither
    // start nor end with a comma. It must also supply "scenes", since scene 0 is named here. The
    // byteLength is the raw size, not that of the longer Base64 text.
    return R"({"asset": {"version": "2.0"}, "scene": 0, )" + body + R"(, "buffers": [{"byteLength": )" +
           std::to_string(buffer.data.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           Base64(buffer.data) + R"("}]})";
}

// One triangle, big enough not to be scaled up: glTF (0,0,0) (100,0,0)
// (0,100,0), then at byte 36 a morph target moving every corner by
// (0, 0, 50), then at 72 texture coordinates (0,0) (1,0) (0,1).
Bytes Triangle() {
    Bytes b;
    // Nine floats of 4 bytes fill 36 bytes, so the three blocks start at 0, 36 and 72. The views
    // in kTriangleViews repeat these offsets and must change with them.
    b.Put<float>({0, 0, 0, 100, 0, 0, 0, 100, 0});
    b.Put<float>({0, 0, 50, 0, 0, 50, 0, 0, 50});
    b.Put<float>({0, 0, 1, 0, 0, 1});
    return b;
}

// Accessor i reads view i: a test names 0 for positions, 1 for the morph target and 2 for texture
// coordinates. The text has no comma at either end, so the caller puts one before it.
const char* kTriangleViews = R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                   {"buffer": 0, "byteOffset": 72, "byteLength": 24}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [100, 100, 0]},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"}])";

// Holds its own document and copies of the message texts, so a test can look at both after the
// message catcher in Open is gone.
struct Opened {
    int result = 0;
    std::unique_ptr<QuarnDoc> doc = NewDoc();
    std::vector<std::string> messages;
};

// The message catcher has to exist before the document is opened, or the boxes shown by the reader
// would not be collected. Each call writes over the same m.gltf, so one folder serves a whole
// table of cases.
Opened Open(const TempDir& dir, const std::string& text) {
    HeadlessMessages boxes;
    WriteText(dir / "m.gltf", text);
    Opened o;
    o.result = o.doc->OnOpenDocument(dir / "m.gltf") == OpenOutcome::Opened ? 1 : 0;
    for (const auto& box : boxes.Boxes()) o.messages.push_back(box.text);
    return o;
}

}  // namespace

// Only the list decides here, as the mesh uses none of the extensions. The second case puts a
// readable extension first, so a reader that looked at the first entry alone would fail it.
TEST(GltfExtensionsTest, ARequiredExtensionWeDoNotReadIsRefusedByName) {
    TempDir dir;
    const struct {
        const char* required;
        bool opens;
    } cases[] = {
        {R"(["KHR_technique_webgl"])", false},
        {R"(["KHR_texture_transform", "EXT_meshopt_compression"])", false},
        {R"(["KHR_texture_transform", "KHR_mesh_quantization"])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.required);
        const Opened o = Open(dir, File(std::string(R"("extensionsRequired": )") + c.required +
                                            R"(, "extensionsUsed": )" + c.required + R"(,
            "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}], )" + kTriangleViews,
                                        Triangle()));
        EXPECT_EQ(o.result, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(o.doc->model.polyCount, 1);
            continue;
        }
        ASSERT_EQ(o.messages.size(), 1u);
        // Any refused case without "webgl" in its list is expected to name
        // EXT_meshopt_compression; a new refused case with another extension needs its own choice
        // here.
        const std::string unread = std::string(c.required).find("webgl") != std::string::npos
                                       ? "KHR_technique_webgl"
                                       : "EXT_meshopt_compression";
        EXPECT_NE(o.messages[0].find(unread), std::string::npos) << o.messages[0];
        // A refused file must leave nothing behind in the new document.
        EXPECT_EQ(o.doc->model.polyCount, 0);
    }
}

// The morph target moves corners by 50 along glTF z, so a weight of 0.5 lifts them by 25. In the
// last case the node's weight 1 replaces the mesh's 0.5 and gives 50; adding the two would give
// 75.
TEST(GltfExtensionsTest, NodeTransformsAndMorphWeightsPlaceTheCorners) {
    TempDir dir;
    const struct {
        const char* what;
        const char* node;       // the node's fields besides its mesh
        const char* meshExtra;  // the mesh's fields besides its primitives
        float lift;             // glTF z of every corner, the model's y
        float xOfSecond;        // glTF x of the second corner, minus the model's x
    } cases[] = {
        {"plain", "", "", 0, 100},
        // A mirrored node faces the same way once its corners are turned.
        {"mirrored", R"("scale": [-1, 1, 1], )", "", 0, -100},
        {"mesh weights", "", R"(, "weights": [0.5])", 25, 100},
        {"node weights before the mesh's", R"("weights": [1], )", R"(, "weights": [0.5])", 50, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = Open(dir, File(std::string(R"("scenes": [{"nodes": [0]}], "nodes": [{)") + c.node + R"("mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}]}])" +
                                            c.meshExtra + "}], " + kTriangleViews,
                                        Triangle()));
        ASSERT_EQ(o.result, 1);
        const Model& m = o.doc->model;
        ASSERT_EQ(m.polyCount, 1);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(m.verts.location[m.polys[0].verts[k]].y, c.lift) << k;
        // Looked up by vertex and not through the poly's corners, because turning a mirrored
        // triangle can change which corner comes second. With x scaled by -1 the corner at 100
        // goes to -100 in glTF, which is +100 in the model.
        EXPECT_FLOAT_EQ(m.verts.location[1].x, -c.xOfSecond);
        // glTF's front (+z) is the model's +y: the triangle faces it.
        EXPECT_GT(m.polys[0].plane.n.y, 0.99f);
    }
}

TEST(GltfExtensionsTest, ATextureTransformMovesTheTextureCoordinates) {
    TempDir dir;
    // The folder holds no skin.png, so the file must open and keep its texture coordinates without
    // the image.
    const Opened o = Open(dir, File(R"("extensionsUsed": ["KHR_texture_transform"],
        "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 2}, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0, "extensions": {"KHR_texture_transform":
            {"offset": [0.5, 0.25], "scale": [2, 3], "rotation": 1.5707963267948966}}}}}],
        "textures": [{"source": 0}], "images": [{"uri": "skin.png"}], )" + std::string(kTriangleViews),
                                    Triangle()));
    ASSERT_EQ(o.result, 1);
    const Poly& p = o.doc->model.polys[0];
    // Scaled, then turned a quarter (u' = v, v' = -u), then moved.
    const float want[3][2] = {{0.5f, 0.25f}, {0.5f, -1.75f}, {3.5f, 0.25f}};
    // The third corner (0, 1) scales to (0, 3), turns to (3, 0) and moves to (3.5, 0.25). The
    // first stays at zero until the move, so it shows the offset alone. The tolerance allows for a
    // quarter turn whose cosine is not exactly 0.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(p.u[k], want[k][0], 1e-5) << k;
        EXPECT_NEAR(p.v[k], want[k][1], 1e-5) << k;
    }
}

TEST(GltfExtensionsTest, QuantizedAndDracoCompressedMeshesAreRead) {
    TempDir dir;
    // Quantized: positions as shorts, each padded to 8 bytes as the format
    // asks of vertex data.
    Bytes shorts;
    // Every fourth short is padding, which byteStride 8 skips. A reader that took the positions as
    // packed 6-byte triples would find (0, 100, 0) as the second corner instead of (100, 0, 0).
    shorts.Put<int16_t>({0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0});
    const Opened quantized = Open(dir, File(R"("extensionsUsed": ["KHR_mesh_quantization"], "extensionsRequired": ["KHR_mesh_quantization"],
        "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "bufferViews": [{"buffer": 0, "byteLength": 24, "byteStride": 8}],
        "accessors": [{"bufferView": 0, "componentType": 5122, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [100, 100, 0]}])",
                                            shorts));
    ASSERT_EQ(quantized.result, 1);
    // A glTF point (x, y, z) lands at (-x, z, y) in the model. That is a rotation, not a
    // mirroring, so it keeps the winding of the faces.
    EXPECT_EQ(quantized.doc->model.verts.location[1], Point(-100, 0, 0));
    EXPECT_EQ(quantized.doc->model.verts.location[2], Point(0, 0, 100));

    // Draco: two triangles of a square, encoded by Draco's own encoder.
    draco::TriangleSoupMeshBuilder builder;
    builder.Start(2);
    const int position = builder.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    const float a[3] = {0, 0, 0}, b[3] = {100, 0, 0}, c[3] = {100, 100, 0}, d[3] = {0, 100, 0};
    // Both faces share the diagonal from a to c and run counterclockwise seen from +z, so their
    // normals must agree after reading. The six corners are four distinct points, the count the
    // position accessor gives below.
    builder.SetAttributeValuesForFace(position, draco::FaceIndex(0), a, b, c);
    builder.SetAttributeValuesForFace(position, draco::FaceIndex(1), a, c, d);
    std::unique_ptr<draco::Mesh> mesh = builder.Finalize();
    ASSERT_NE(mesh, nullptr);
    // No quantization is asked of the encoder, which lets the coordinates be compared exactly
    // further down.
    draco::Encoder encoder;
    draco::EncoderBuffer encoded;
    ASSERT_TRUE(encoder.EncodeMeshToBuffer(*mesh, &encoded).ok());
    Bytes stream;
    stream.data.assign(encoded.data(), encoded.size());
    // The extension refers to an attribute by its id inside the Draco stream, not by an accessor
    // number, so the id is taken from the mesh that is encoded.
    const std::string id = std::to_string(mesh->attribute(position)->unique_id());
    const std::string length = std::to_string(stream.data.size());
    // The accessors name no bufferView: they give only types and counts, and the values have to
    // come from the compressed stream.
    const std::string draco = R"("extensionsUsed": ["KHR_draco_mesh_compression"], "extensionsRequired": ["KHR_draco_mesh_compression"],
        "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1,
            "extensions": {"KHR_draco_mesh_compression": {"bufferView": 0, "attributes": {"POSITION": )" + id + R"(}}}}]}],
        "bufferViews": [{"buffer": 0, "byteLength": )" + length + R"(}],
        "accessors": [{"componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0], "max": [100, 100, 0]},
                      {"componentType": 5125, "count": 6, "type": "SCALAR"}])";
    const Opened decoded = Open(dir, File(draco, stream));
    ASSERT_EQ(decoded.result, 1) << (decoded.messages.empty() ? "" : decoded.messages[0]);
    const Model& m = decoded.doc->model;
    ASSERT_EQ(m.polyCount, 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_GT(m.polys[i].plane.n.y, 0.99f) << "both face glTF's +z";
        for (int k = 0; k < 3; ++k) {
            const Point& p = m.verts.location[m.polys[i].verts[k]];
            // Tests each corner against the square's possible coordinates and not against fixed
            // indices, since the encoder may reorder the points.
            EXPECT_TRUE((p.x == 0 || p.x == -100) && (p.z == 0 || p.z == 100) && p.y == 0) << p.x << " " << p.z;
        }
    }
    // A stream cut short is refused, with a message that says so.
    Bytes cut;
    cut.data = stream.data.substr(0, stream.data.size() / 2);
    std::string cutFile = draco;
    // The 14 is the length of "byteLength": with its quotes, colon and space. Shortening the view
    // along with the buffer keeps the JSON consistent, so the refusal has to come from decoding
    // the stream and not from a view that runs past its buffer.
    cutFile.replace(cutFile.find("\"byteLength\": " + length), 14 + length.size(),
                    "\"byteLength\": " + std::to_string(cut.data.size()));
    const Opened refused = Open(dir, File(cutFile, cut));
    EXPECT_EQ(refused.result, 0);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_NE(refused.messages[0].find("Draco"), std::string::npos) << refused.messages[0];
}
