// 3D Studio files opened as File, Open does: the chunk loader, then the
// conversion of its meshes and materials into the model.

#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);
    InputFiles files;
    const std::string path = files.Put("m.3ds", data, size);
    if (doc->OnOpenDocument(path, files) == OpenOutcome::Opened)
        CheckDocument(*doc, "opening a 3D Studio file");
    else
        CheckModel(doc->model, "refusing a 3D Studio file");
    return 0;
}
