// A glTF file's embedded images travel on: a save in a format that names its
// textures by file writes them beside the saved file, under a plain name that
// never replaces another file.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/EmbeddedImages.h"
#include "formats/FormatFixtures.h"
#include "formats/GltfWrite.h"
#include "image/Color.h"
#include "image/ImageFile.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

namespace fs = std::filesystem;

const uint8_t kPixels[8] = {16, 249, 3, 100, 200, 7, 0, 255};

// A .glb of a textured cube, its 4 x 2 image inside it, in `dir`.
std::string TexturedGlb(const fs::path& dir) {
    auto doc = NewDoc();
    Model& m = doc->model;
    BuildCube(m, 64);
    m.AddTexture("skin.png");
    m.textures[0].image.SetIndexed(4, 2, kPixels);
    for (int32_t i = 0; i < m.polyCount; ++i) m.polys[i].texture = 0;
    HeadlessMessages quiet;
    RecomputeAndAsk(m);
    const std::string path = (dir / "cube.glb").string();
    EXPECT_EQ(Shown(WriteGltfFile(m, SurfaceList(*doc), path, AskUser)), 1);
    return path;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(EmbeddedImagesTest, PlainNames) {
    const struct {
        const char* name;
        const char* plain;
    } cases[] = {
        {"skin.png", "skin.png"},
        {"skin.jpg", "skin.png"},
        {"../../outside/victim.png", "victim.png"},
        {"/etc/passwd", "passwd.png"},
        {"C:\\tex\\hull.bmp", "hull.png"},
        {"..", "image.png"},
        {".hidden.png", "hidden.png"},
        {"a\nb\x01" "c\"d.png", "a_b_c_d.png"},
        {"", "image.png"},
        {"abcdefghijklmnopqrstuvwxyz0123456789.png", "abcdefghijklmnopqrstuvwxyz0.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainPngName(c.name), c.plain) << c.name;
}

TEST(EmbeddedImagesTest, ASaveWritesThemBesideTheFileAndTheModelFindsThemAgain) {
    HeadlessMessages quiet;
    TempDir dir;
    const fs::path root(dir / "");
    fs::create_directories(root / "from");
    fs::create_directories(root / "saved");
    fs::create_directories(root / "crowded");
    fs::create_directories(root / "copy");
    const std::string glb = TexturedGlb(root / "from");

    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(glb), OpenOutcome::Opened);
    ASSERT_EQ(doc->model.textureCount, 1);
    const std::string name = doc->model.textures[0].name;
    ASSERT_EQ(doc->heldImages.size(), 1u);
    EXPECT_EQ(doc->heldImages[0].name, name);

    // An export copy writes the image beside the copy and keeps holding it.
    ASSERT_EQ(doc->ExportCopy((root / "copy" / "cube.obj").string()), 1);
    EXPECT_TRUE(fs::exists(root / "copy" / name));
    EXPECT_EQ(doc->heldImages.size(), 1u);

    // A file of that name that is not this image is never written over.
    std::ofstream(root / "crowded" / name) << "another picture";
    ASSERT_EQ(doc->OnSaveDocument((root / "crowded" / "ship.qrn").string()), 1);
    EXPECT_EQ(Bytes(root / "crowded" / name), "another picture");
    const std::string renamed = doc->model.textures[0].name;
    EXPECT_EQ(renamed, PlainPngName(name).substr(0, PlainPngName(name).size() - 4) + "-1.png");
    EXPECT_TRUE(fs::exists(root / "crowded" / renamed));
    // A native save leaves the image beside the document: it is held no more.
    EXPECT_TRUE(doc->heldImages.empty());

    // Opened again, from anywhere, the model finds its texture.
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument((root / "crowded" / "ship.qrn").string()), OpenOutcome::Opened);
    ASSERT_EQ(back->model.textureCount, 1);
    EXPECT_TRUE(back->heldImages.empty());
    const Bitmap* image = back->model.TextureImage(0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->count, 8);
    for (int i = 0; i < 8; ++i) {
        const PaletteEntry& a = StandardPalette[doc->model.textures[0].image.indexed[i]];
        const PaletteEntry& b = StandardPalette[image->indexed[i]];
        EXPECT_EQ(a.red, b.red);
        EXPECT_EQ(a.green, b.green);
        EXPECT_EQ(a.blue, b.blue);
    }
    // Nothing was written anywhere else.
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u /*glb*/ + 3u /*obj, mtl, png*/ + 3u /*other picture, qrn, png*/);
}

// Saving to another tool's format again, in the same folder, finds the image
// it wrote the first time instead of writing a numbered copy.
TEST(EmbeddedImagesTest, SavingAgainInTheSameFolderKeepsTheImageAndItsName) {
    HeadlessMessages quiet;
    TempDir dir;
    const fs::path root(dir / "");
    fs::create_directories(root / "from");
    fs::create_directories(root / "out");
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(TexturedGlb(root / "from")), OpenOutcome::Opened);
    const std::string name = doc->model.textures[0].name;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(doc->OnSaveDocument((root / "out" / "cube.obj").string()), 1);
        ASSERT_EQ(doc->ExportCopy((root / "out" / "copy.obj").string()), 1);
    }
    EXPECT_EQ(doc->model.textures[0].name, name);
    size_t pictures = 0;
    for (const auto& e : fs::directory_iterator(root / "out")) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
    EXPECT_TRUE(fs::exists(root / "out" / name));
}

TEST(EmbeddedImagesTest, AJpegIsWrittenAsAPngThatReadsAsTheSamePixels) {
    HeadlessMessages quiet;
    TempDir dir;
    uint8_t rgb[8 * 8 * 3];
    for (size_t i = 0; i < sizeof rgb; ++i) rgb[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(out);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &jpeg, 8, 8, 3, rgb, 90);
    auto doc = NewDoc();
    const int32_t slot = doc->model.AddTexture("photo.jpg");
    ASSERT_EQ(slot, 0);
    DecodeTextureImage(jpeg.data(), jpeg.size(), TextureDither::None, doc->model.TextureBitmap(slot));
    doc->heldImages.push_back({"photo.jpg", jpeg});
    ASSERT_EQ(doc->OnSaveDocument(dir / "ship.qrn"), 1);
    EXPECT_STREQ(doc->model.textures[0].name, "photo.png");
    const std::string png = ReadText(dir / "photo.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument(dir / "ship.qrn"), OpenOutcome::Opened);
    const Bitmap* image = back->model.TextureImage(0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->count, 64);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(image->indexed[i], doc->model.textures[0].image.indexed[i]) << i;
}
