// glTF 2.0 files opened as File, Open does: a binary .glb when the input
// starts with its magic "glTF", else JSON text as a .gltf (its buffers must
// then be data: URIs, or files of the scratch folder, which holds none).

#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    RemoveScratch(binary ? "m.gltf" : "m.glb");
    const std::string path = WriteScratch(binary ? "m.glb" : "m.gltf", data, size);
    if (doc->OnOpenDocument(path) == OpenOutcome::Opened)
        CheckDocument(*doc, "opening a glTF file");
    else
        CheckModel(doc->model, "refusing a glTF file");
    return 0;
}
