// glTF 2.0 files opened as File, Open does: a binary .glb when the input
// starts with its magic "glTF", else JSON text as a .gltf (its buffers must
// then be data: URIs; the input holds no other file).

#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    InputFiles files;
    const std::string path = files.Put(binary ? "m.glb" : "m.gltf", data, size);
    if (doc->OnOpenDocument(path, files) == OpenOutcome::Opened)
        CheckDocument(*doc, "opening a glTF file");
    else
        CheckModel(doc->model, "refusing a glTF file");
    return 0;
}
