// Native files taken in as a new surface (File, Import).  The same bytes are
// imported twice into one document, so the second copy lands after existing
// vertices and polys and takes a numbered surface name.  A refused import
// must leave the model exactly as large as it was.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

namespace {

// Imports the file; a refusal must not have added a vertex or a poly.
int Import(QuarnDoc& doc, const std::string& path) {
    const int32_t verts = doc.model.verts.count;
    const int32_t polys = doc.model.polyCount;
    const int result = doc.ImportSurfaceFile(path);
    if (!result && (doc.model.verts.count != verts || doc.model.polyCount != polys)) {
        std::fprintf(stderr, "fuzz: a refused import changed the model: %d/%d -> %d/%d\n", verts, polys,
                     doc.model.verts.count, doc.model.polyCount);
        std::abort();
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    static auto doc = std::make_unique<QuarnDoc>();
    StartFresh(*doc);
    const std::string path = WriteScratch("s.qrn", data, size);
    if (!Import(*doc, path)) return 0;
    CheckDocument(*doc, "importing a surface file");
    Import(*doc, path);
    CheckDocument(*doc, "importing a surface file a second time");
    return 0;
}
