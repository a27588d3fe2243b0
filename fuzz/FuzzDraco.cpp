// Draco-compressed meshes (KHR_draco_mesh_compression): the input is the
// compressed stream, put as the one buffer of a binary glTF file whose
// mesh names it for positions, normals and texture coordinates, and opened
// as File, Open does.  So the fuzzer works on the decoder's bytes, not on
// the JSON around them.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

namespace {

void PutWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::string GlbAround(const uint8_t* data, size_t size) {
    const std::string n = std::to_string(size);
    std::string json = R"({"asset": {"version": "2.0"}, "extensionsUsed": ["KHR_draco_mesh_compression"],
        "extensionsRequired": ["KHR_draco_mesh_compression"], "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1,
        "TEXCOORD_0": 2}, "indices": 3, "extensions": {"KHR_draco_mesh_compression": {"bufferView": 0,
        "attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}}}}]}],
        "accessors": [{"componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 1]},
        {"componentType": 5126, "count": 3, "type": "VEC3"}, {"componentType": 5126, "count": 3, "type": "VEC2"},
        {"componentType": 5125, "count": 3, "type": "SCALAR"}],
        "bufferViews": [{"buffer": 0, "byteLength": )" + n + R"(}], "buffers": [{"byteLength": )" + n + "}]}";
    while (json.size() % 4) json += ' ';
    std::string bin(reinterpret_cast<const char*>(data), size);
    while (bin.size() % 4) bin.push_back('\0');
    std::string out = "glTF";
    PutWord(out, 2);
    PutWord(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    PutWord(out, static_cast<uint32_t>(json.size()));
    out += "JSON";
    out += json;
    PutWord(out, static_cast<uint32_t>(bin.size()));
    out += std::string("BIN\0", 4);
    out += bin;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);
    const std::string glb = GlbAround(data, size);
    InputFiles files;
    const std::string path = files.Put("m.glb", reinterpret_cast<const uint8_t*>(glb.data()), glb.size());
    if (doc->OnOpenDocument(path, files) == OpenOutcome::Opened)
        CheckDocument(*doc, "opening a Draco-compressed glTF file");
    else
        CheckModel(doc->model, "refusing a Draco-compressed glTF file");
    return 0;
}
