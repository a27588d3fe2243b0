// Native model files (.qrn, versions 1 to 6) opened as File, Open does.  A
// file that opens is saved as version 5 and opened again: what the program
// writes it must be able to read back, with the same counts.  (A version 6
// poly of fewer than 3 corners stays in the model as an empty slot, which a
// version 5 file then drops, so only polys with corners are counted.)

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "document/QuarnDoc.h"

namespace {

int32_t PolysWithCorners(const Model& model) {
    int32_t n = 0;
    for (int32_t i = 0; i < model.polyCount; ++i) n += model.polys[i].count >= 3 ? 1 : 0;
    return n;
}

QuarnDoc& Doc(int which) {
    static std::unique_ptr<QuarnDoc> docs[2] = {std::make_unique<QuarnDoc>(), std::make_unique<QuarnDoc>()};
    return *docs[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    QuarnDoc& doc = Doc(0);
    StartFresh(doc);
    InputFiles files;
    const std::string path = files.Put("m.qrn", data, size);
    if (doc.OnOpenDocument(path, files) != OpenOutcome::Opened) {
        // A refused file may leave the document empty, but never broken.
        CheckModel(doc.model, "refusing a native file");
        return 0;
    }
    CheckDocument(doc, "opening a native file");

    const std::string saved = ScratchDir() + "/saved.qrn";
    if (!doc.OnSaveDocument(saved)) {
        std::fprintf(stderr, "fuzz: an opened model could not be saved\n");
        std::abort();
    }
    QuarnDoc& again = Doc(1);
    StartFresh(again);
    if (again.OnOpenDocument(saved) != OpenOutcome::Opened) {
        std::fprintf(stderr, "fuzz: a saved model could not be opened again\n");
        std::abort();
    }
    CheckDocument(again, "opening a saved native file");
    if (again.model.verts.count != doc.model.verts.count || PolysWithCorners(again.model) != PolysWithCorners(doc.model) ||
        again.model.textureCount != doc.model.textureCount || again.surfaces.size() != doc.surfaces.size()) {
        std::fprintf(stderr, "fuzz: saving and opening again changed the counts: %d/%d/%d/%zu -> %d/%d/%d/%zu\n",
                     doc.model.verts.count, PolysWithCorners(doc.model), doc.model.textureCount, doc.surfaces.size(),
                     again.model.verts.count, PolysWithCorners(again.model), again.model.textureCount,
                     again.surfaces.size());
        std::abort();
    }
    return 0;
}
