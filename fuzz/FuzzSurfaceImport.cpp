// Native files taken in as a new surface (File, Import).  The same bytes are
// imported twice into one document, so the second copy lands after existing
// vertices and polys and takes a numbered surface name.

#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    ResetProcessState();
    static auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    const std::string path = WriteScratch("s.qrn", data, size);
    if (!doc->ImportSurfaceFile(path)) return 0;
    CheckDocument(*doc, "importing a surface file");
    doc->ImportSurfaceFile(path);
    CheckDocument(*doc, "importing a surface file a second time");
    return 0;
}
