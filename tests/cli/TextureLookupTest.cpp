// Texture names in a model file are looked up beside the model first, so
// `quarn dump` finds them from any folder, as a file manager opens a model.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Process.h"
#include "document/QuarnDoc.h"
#include "image/PcxFile.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// ASSERT macros return from the enclosing function, so they need a void one, and a failure here
// leaves the helper but not the calling test.
void WritePng(const fs::path& path, int w, int h) {
    // The cast comes first so that the product is computed in size_t, not int.
    const std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 0x80);
    // The last argument is the row stride in bytes: 4 pixels of 3 bytes make 12. A return of 0
    // means failure.
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3), 0);
}

void WritePcx(const fs::path& path, int w, int h) {
    const std::vector<uint8_t> px(static_cast<size_t>(w) * h, 7);
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(w, h, px.data(), StandardPalette), PcxFile::kOk);
    ASSERT_EQ(pcx.Save(path.c_str()), PcxFile::kOk);
}

// Must match the dump's text to the space; the name goes in unescaped.
std::string Entry(const std::string& name, int w, int h) {
    return "{\"name\": \"" + name + "\", \"width\": " + std::to_string(w) + ", \"height\": " + std::to_string(h) + "}";
}

}  // namespace

// Each file has its own size, so the size printed tells which copy was read: both.pcx at 5 x 5
// came from models, at 6 x 6 from elsewhere.
TEST(TextureLookupTest, DumpFindsTexturesBesideTheModelFromAnyFolder) {
    // The process id keeps parallel runs apart.
    const fs::path root = fs::path(testing::TempDir()) / ("quarn_lookup_" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path models = root / "models", elsewhere = root / "elsewhere";
    fs::create_directories(models);
    fs::create_directories(elsewhere);
    WritePng(models / "hull.png", 4, 2);
    WritePcx(models / "both.pcx", 5, 5);
    WritePcx(elsewhere / "both.pcx", 6, 6);  // the model's folder comes first
    WritePcx(elsewhere / "here.pcx", 3, 3);  // then the current folder

    {
        HeadlessMessages quiet;
        QuarnDoc doc;
        doc.OnNewDocument();
        for (const char* name : {"hull.png", "both.pcx", "here.pcx", "/no/such/folder/hull.png", "missing.pcx"})
            doc.model.AddTexture(name);
        ASSERT_EQ(doc.OnSaveDocument((models / "box.qrn").string()), 1);
    }

    // By absolute path and by a path relative to the current folder.
    for (const std::string& model : {(models / "box.qrn").string(), std::string("../models/box.qrn")}) {
        // The relative path resolves against elsewhere, the child's working folder.
        SCOPED_TRACE(model);
        const ProcessOutcome r = RunProcess({QUARN_BINARY, "dump", model}, {}, elsewhere.string());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(Entry("hull.png", 4, 2)), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(Entry("both.pcx", 5, 5)), std::string::npos);
        EXPECT_NE(r.out.find(Entry("here.pcx", 3, 3)), std::string::npos);
        EXPECT_NE(r.out.find(Entry("/no/such/folder/hull.png", 4, 2)), std::string::npos)
            << "an absolute name finds its file beside the model";
        // A texture found nowhere is listed as 0 x 0 and the exit status stays 0.
        EXPECT_NE(r.out.find(Entry("missing.pcx", 0, 0)), std::string::npos);
    }
    fs::remove_all(root);
}
