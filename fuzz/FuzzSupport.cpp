#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace

const std::string& ScratchDir() {
    // The folder name lives in a plain array: the removal at exit runs after
    // the destructors of function statics made before it was registered.
    static char made[] = "/tmp/quarn-fuzz-XXXXXX";
    static const std::string dir = [] {
        if (!mkdtemp(made)) Fail("cannot create a scratch folder");
        // The folder goes when the process ends normally; a crash leaves it
        // for the post-mortem.
        std::atexit([] {
            // The error_code overload reports a failed removal here instead of throwing, since an
            // exception leaving an exit handler ends in std::terminate.
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return std::string(made);
    }();
    return dir;
}

std::string WriteScratch(const char* name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot create " + path);
    // An empty input skips fwrite and still gives an empty file, because "wb" has already cut off
    // what the previous input left under the same name.
    if (size && std::fwrite(data, 1, size, f) != size) Fail("cannot write " + path);
    // Buffered bytes may reach the disk only now, so a full disk can first show here.
    if (std::fclose(f) != 0) Fail("cannot close " + path);
    return path;
}

std::string InputFiles::Put(const char* name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    files_[path].assign(data, data + size);
    return path;
}

ReadResult InputFiles::Read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) const {
    out.clear();
    const auto file = files_.find(path);
    if (file == files_.end()) return ReadResult::CannotOpen;
    if (file->second.size() > maxBytes) return ReadResult::TooLarge;
    out = file->second;
    return ReadResult::Ok;
}

bool InputFiles::Exists(const std::string& path) const { return files_.count(path) > 0; }

void RemoveScratch(const char* name) { std::remove((ScratchDir() + "/" + name).c_str()); }

void BeginInput() {
    static HeadlessMessages messages;
    static const bool echo = [] {
        // QUARN_FUZZ_ECHO=1 prints every box, to see why an input is refused.
        const bool on = std::getenv("QUARN_FUZZ_ECHO") != nullptr;
        if (on)
            messages.SetEcho([](const HeadlessMessages::Box& box) {
                std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
            });
        return on;
    }();
    (void)echo;
    messages.ClearBoxes();
    ScratchDir();
}

void StartFresh(QuarnDoc& doc) {
    doc.surfaceIds = SurfaceIds{};
    doc.OnNewDocument();
}

void CheckModel(const Model& model, const char* after) {
    const std::string where = std::string(" after ") + after;
    if (model.verts.count < 0 || model.verts.count > kMaxVertices) Fail("vertex count out of range" + where);
    // The counts are checked before the loops use them as bounds, and each corner count before its
    // corners are read, so the check itself stays inside the arrays.
    if (model.polyCount < 0 || model.polyCount > kMaxPolys) Fail("poly count out of range" + where);
    if (model.textureCount < 0 || model.textureCount > kMaxTextures) Fail("texture count out of range" + where);
    for (int32_t p = 0; p < model.polyCount; ++p) {
        const Poly& poly = model.polys[p];
        const std::string which = "poly " + std::to_string(p);
        // Fewer than 3 corners is a slot that every operation passes over.
        if (poly.count < 0 || poly.count > kMaxPolyVerts)
            Fail(which + " has " + std::to_string(poly.count) + " corners" + where);
        for (int32_t c = 0; c < poly.count; ++c) {
            if (poly.verts[c] < 0 || poly.verts[c] >= model.verts.count)
                Fail(which + " names vertex " + std::to_string(poly.verts[c]) + " of " +
                     std::to_string(model.verts.count) + where);
        }
        // With no textures only -1 passes; with two, -1, 0 and 1 do.
        if (poly.texture < -1 || poly.texture >= model.textureCount)
            Fail(which + " names texture " + std::to_string(poly.texture) + where);
        if (poly.secondaryTexture < -1 || poly.secondaryTexture >= model.textureCount)
            Fail(which + " names secondary texture " + std::to_string(poly.secondaryTexture) + where);
    }
}

void CheckDocument(const QuarnDoc& doc, const char* after) {
    CheckModel(doc.model, after);
    if (doc.surfaces.empty()) Fail(std::string("no surface record after ") + after);
    for (const auto& s : doc.surfaces) {
        if (!s || s->model != &doc.model) Fail(std::string("a surface record not on the model after ") + after);
    }
}
