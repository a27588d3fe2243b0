// Wavefront OBJ files with their MTL library, opened as File, Open does.
// One input carries both files: the OBJ text up to the first separator line
// "#--mtl--", the library after it, held as m.mtl beside the OBJ file
// (the seeds name it with "mtllib m.mtl").

#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

namespace {

constexpr std::string_view kSeparator = "\n#--mtl--\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);

    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find(kSeparator);
    InputFiles files;
    if (cut != std::string_view::npos) {
        const size_t mtl = cut + kSeparator.size();
        files.Put("m.mtl", data + mtl, size - mtl);
    }
    const std::string path = files.Put("m.obj", data, cut == std::string_view::npos ? size : cut + 1);
    if (doc->OnOpenDocument(path, files) == OpenOutcome::Opened)
        CheckDocument(*doc, "opening an OBJ file");
    else
        CheckModel(doc->model, "refusing an OBJ file");
    return 0;
}
