/*
 * Checks the model's texture table: adding, finding, reloading and removing slots, reading images
 * into palette indices, and keeping the polys' texture numbers right as slots move. Most tests
 * write small image files into a scratch directory, add them by path and look at the image the
 * slot then holds. A slot and its image are separate matters, since a file that cannot be read
 * still takes a slot, with an empty image. The last test covers the guard around loading, which
 * turns lack of memory into an outcome for the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "image/PcxFile.h"
#include "image/ImageTestFiles.h"
#include "image/PcxTestFiles.h"
#include "image/ImageFile.h"
#include "model/Model.h"
#include "model/ModelFixtures.h"
#include "model/TextureLoad.h"
#include "platform/MessageBox.h"

namespace {

class TexturesTest : public ::testing::Test {
protected:
    void SetUp() override { model = std::make_unique<Model>(); }

    // A 2 x 1 8-bit texture file with the given indices.
    std::string Write8Bit(const std::string& name, uint8_t a, uint8_t b) {
        // Uses EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand
        // in a function that returns a string.
        const uint8_t px[2] = {a, b};
        PcxFile pcx;
        EXPECT_EQ(pcx.FromIndexed(2, 1, px, StandardPalette), PcxFile::kOk);
        const std::string path = dir.File(name);
        EXPECT_EQ(pcx.Save(path.c_str()), PcxFile::kOk);
        return path;
    }

    // Polys on textures t0, t1, ... (one triangle each).
    void PolysOn(std::initializer_list<int32_t> textures) {
        for (int32_t t : textures) {
            const int32_t a = AddVert(*model, 0, 0, 0);
            AddVert(*model, 1, 0, 0);
            AddVert(*model, 0, 1, 0);
            model->polys[AddPoly(*model, {a, a + 1, a + 2})].texture = t;
        }
    }

    ScratchDir dir;
    std::unique_ptr<Model> model;
};

}  // namespace

TEST_F(TexturesTest, AddTextureKeeps31CharactersAndRefusesThe65th) {
    const std::string forty(40, 'x');
    ASSERT_EQ(model->AddTexture(forty.c_str()), 0);
    EXPECT_EQ(std::string(model->textures[0].name), std::string(31, 'x'));
    // Slot 0 is already taken, so the loop starts at 1 and fills the table; each new name lands in
    // the next slot.
    for (int i = 1; i < kMaxTextures; ++i) ASSERT_EQ(model->AddTexture(("t" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(model->AddTexture("one.too.many"), -1);
    // A refused name leaves no trace: the count stands and the name cannot be found.
    EXPECT_EQ(model->textureCount, kMaxTextures);
    EXPECT_EQ(model->FindTexture("one.too.many"), -1);
}

TEST_F(TexturesTest, EmptyOrAbsentNameIsRefused) {
    // Both are turned down before a slot is used, unlike a name whose file is missing, which does
    // take one.
    EXPECT_EQ(model->AddTexture(""), -1);
    EXPECT_EQ(model->AddTexture(nullptr), -1);
    EXPECT_EQ(model->textureCount, 0);
    EXPECT_EQ(model->FindTexture(nullptr), -1);
}

TEST_F(TexturesTest, UnreadableFileGivesASlotWithAnEmptyImageThatIsSafeToUse) {
    // Only the image is missing here. The slot number is valid and the count goes up, so polys may
    // refer to it.
    const int32_t slot = model->AddTexture(dir.File("missing.pcx").c_str());
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(model->textureCount, 1);
    EXPECT_FALSE(model->textures[0].image.indexed);
    // TextureImage answers null for a slot without a picture, while TextureBitmap returns a
    // reference and therefore gives an empty bitmap. Callers of the first must check the pointer,
    // callers of the second the count.
    EXPECT_EQ(model->TextureImage(0), nullptr);
    EXPECT_EQ(model->TextureBitmap(0).count, 0);
    // A poly on the slot can be copied and its image asked for.
    PolysOn({0});
    auto copy = std::make_unique<Model>();
    // The copy must carry over the empty slot as well, or the poly's texture number would point
    // past the copied table.
    copy->CopyFrom(*model);
    EXPECT_EQ(copy->textureCount, 1);
    EXPECT_EQ(copy->TextureImage(copy->polys[0].texture), nullptr);
}

TEST_F(TexturesTest, EightBitIndicesAreTakenAsTheyStand) {
    const std::string path = Write8Bit("hull.pcx", 7, 249);
    ASSERT_EQ(model->AddTexture(path.c_str()), 0);
    const Bitmap* image = model->TextureImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // The file's indices go in unchanged, with no matching of colours, and the image holds no
    // true-colour pixels beside them.
    EXPECT_EQ(image->indexed[0], 7);
    EXPECT_EQ(image->indexed[1], 249);
    EXPECT_FALSE(image->colors);
}

TEST_F(TexturesTest, TrueColourFilesAreIndexedAgainstTheStandardPalette) {
    // One row of three pixels, planes red, green, blue (0xFF goes as a run).
    std::vector<uint8_t> f = PcxHeader(0, 0, 2, 0, 3, 3);
    // In PCX a byte of 0xC0 or more is a run count, so a plain 0xFF has to be written as the run
    // 0xC1, 0xFF. Unpacked, the planes are FF 00 FF, 00 00 FF and 00 00 FF, which read down as
    // red, black and white.
    const std::vector<uint8_t> data = {0xC1, 0xFF, 0x00, 0xC1, 0xFF, 0x00, 0x00, 0xC1, 0xFF, 0x00, 0x00, 0xC1, 0xFF};
    f.insert(f.end(), data.begin(), data.end());
    WriteBytes(dir.File("rgb.pcx"), f);
    ASSERT_EQ(model->AddTexture(dir.File("rgb.pcx").c_str()), 0);
    const Bitmap* image = model->TextureImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->colors);
    EXPECT_EQ(image->indexed[0], 249);  // red
    EXPECT_EQ(image->indexed[1], 0);    // black
    EXPECT_EQ(image->indexed[2], 16);   // white, seen as F8F8F8
}

TEST_F(TexturesTest, FindTextureComparesTheFirst31Characters) {
    const std::string a = std::string(31, 'a') + "-one.pcx";
    const std::string b = std::string(31, 'a') + "-two.pcx";
    model->AddTexture("first.pcx");
    model->AddTexture(a.c_str());
    // This name was never added. It is found at slot 1 because it agrees with the stored one in
    // the 31 characters a slot keeps.
    EXPECT_EQ(model->FindTexture(b.c_str()), 1);
    EXPECT_EQ(model->FindTexture("first.pcx"), 0);
    // Shorter names must match whole; the beginning of a stored name is not enough.
    EXPECT_EQ(model->FindTexture("first"), -1);
}

TEST_F(TexturesTest, SlotsNamingOneFileReadItOnceAndShareItUntilOneWrites) {
    const std::string path = Write8Bit("shared.pcx", 5, 6);
    ASSERT_EQ(model->AddTexture(path.c_str()), 0);
    // Gone from the disk, yet the second slot of that name has its picture:
    // it came from the first slot, not from a second read.
    std::filesystem::remove(path);
    // Adding a name again makes a second slot and does not return the first one.
    ASSERT_EQ(model->AddTexture(path.c_str()), 1);
    ASSERT_NE(model->TextureImage(1), nullptr);
    EXPECT_EQ(model->TextureImage(1)->indexed[1], 6);
    EXPECT_EQ(model->TextureImage(1)->indexed.get(), model->TextureImage(0)->indexed.get()) << "held once";
    // A change to one slot leaves the other.
    model->TextureBitmap(0).WritableIndexed()[1] = 9;
    EXPECT_EQ(model->TextureImage(0)->indexed[1], 9);
    EXPECT_EQ(model->TextureImage(1)->indexed[1], 6);
}

TEST_F(TexturesTest, ReloadTextureReadsTheFileAgainAndKeepsTheImageWhenItCannot) {
    const std::string path = Write8Bit("skin.pcx", 1, 2);
    ASSERT_EQ(model->AddTexture(path.c_str()), 0);
    // Writes over the same path; the model keeps showing 1 and 2 until it is told to reload.
    Write8Bit("skin.pcx", 3, 4);
    model->ReloadTexture(0);
    EXPECT_EQ(model->TextureImage(0)->indexed[0], 3);
    std::filesystem::remove(path);
    // With the file gone the reload fails, and the picture from the last good read, 3 and 4, stays
    // in place.
    model->ReloadTexture(0);
    ASSERT_NE(model->TextureImage(0), nullptr);
    EXPECT_EQ(model->TextureImage(0)->indexed[1], 4);
    model->ReloadTexture(-1);  // nothing
    model->ReloadTexture(5);
    EXPECT_EQ(model->textureCount, 1);
}

TEST_F(TexturesTest, RemoveTextureMovesSlotsAndPolysDown) {
    model->AddTexture(Write8Bit("a.pcx", 10, 10).c_str());
    model->AddTexture(Write8Bit("b.pcx", 20, 20).c_str());
    model->AddTexture(Write8Bit("c.pcx", 30, 30).c_str());
    // One poly on each slot and one without a texture, with a second reference to slot 2 from poly
    // 0, so both kinds of reference are seen to move.
    PolysOn({0, 1, 2, -1});
    model->polys[0].secondaryTexture = 2;
    model->RemoveTexture(0);
    EXPECT_EQ(model->textureCount, 2);
    // Compares the whole path, which holds while the scratch path fits in the 31 characters a slot
    // keeps.
    EXPECT_STREQ(model->textures[0].name, dir.File("b.pcx").c_str());
    EXPECT_EQ(model->TextureImage(0)->indexed[0], 20);
    EXPECT_EQ(model->TextureImage(1)->indexed[0], 30);
    EXPECT_EQ(model->textures[2].name[0], 0);  // the freed slot is empty
    EXPECT_FALSE(model->textures[2].image.indexed);
    // A poly's number drops by one when it is at or above the removed slot. Taking out slot 0
    // turns 0, 1, 2 into -1, 0, 1, and the poly that had no texture stays at -1.
    const int32_t want[4] = {-1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->polys[i].texture, want[i]) << i;
    EXPECT_EQ(model->polys[0].secondaryTexture, 1);

    // Removing a later slot: the polys on it take the one before.
    model->RemoveTexture(1);
    // This poly stood on slot 1, the one removed, and falls to 0; poly 1 was already on 0, below
    // the removed slot, and does not move.
    EXPECT_EQ(model->polys[2].texture, 0);
    EXPECT_EQ(model->polys[1].texture, 0);
    model->RemoveTexture(7);  // not a used slot: nothing
    EXPECT_EQ(model->textureCount, 1);
}

TEST_F(TexturesTest, IndicesAtOrBeyondTheCountAreNoTexture) {
    model->AddTexture(Write8Bit("a.pcx", 1, 1).c_str());
    // One slot is in use, so 1 is the first number out of range: the limit is the count of used
    // slots and not the size of the table.
    for (int32_t t : {-1, 1, 63, 64, 1000, -5}) {
        EXPECT_EQ(model->TextureImage(t), nullptr) << t;
        Bitmap& none = model->TextureBitmap(t);
        EXPECT_EQ(none.count, 0) << t;
        EXPECT_FALSE(none.indexed) << t;
    }
    // For a used slot the reference is to the slot's own image and not a copy, so changes made
    // through it reach the model.
    EXPECT_EQ(&model->TextureBitmap(0), &model->textures[0].image);
}

TEST_F(TexturesTest, SelectPolysByTextureMarksExactlyThosePolysAndTheirVerts) {
    PolysOn({0, 1, 0, -1});
    // Old marks are planted on a vertex and a poly that are not on texture 0, to show that the
    // call replaces the selection and does not add to it.
    model->verts.selected[4] = 1;  // poly 1's vertex: cleared
    model->polys[3].selected = 1;
    model->SelectPolysByTexture(0);
    const int polyWant[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->polys[i].selected, polyWant[i]) << i;
    // v / 3 is the poly that owns the vertex, so the marks are expected on 0 to 2 and 6 to 8, the
    // corners of polys 0 and 2.
    for (int v = 0; v < 12; ++v) EXPECT_EQ(model->verts.selected[v], (v / 3) % 2 == 0 && v < 9 ? 1 : 0) << v;
}

TEST_F(TexturesTest, PngSlotsKeepTheFileNameAndFollowTheModelsDither) {
    // A grey between two palette entries: one index plain, several dithered.
    const std::string path = dir.File("grey.png");
    WriteBytes(path, Encode(Flat(8, 8, 0x84, 0x84, 0x84), "png"));
    ASSERT_EQ(model->AddTexture(path.c_str()), 0);
    EXPECT_STREQ(model->textures[0].name, path.c_str());
    // Fetches the image anew on each call, because a reload may replace it. Without an image the
    // set is empty, so a size of 1 also proves that the file was read.
    const auto indices = [this] {
        const Bitmap* image = model->TextureImage(0);
        return image ? std::set<uint8_t>(image->indexed.get(), image->indexed.get() + image->count)
                     : std::set<uint8_t>();
    };
    EXPECT_EQ(indices().size(), 1u);
    // The setting does nothing to an image already loaded; it takes effect when the file is read
    // again.
    model->textureSource.dither = TextureDither::Ordered;
    model->ReloadTexture(0);
    EXPECT_GT(indices().size(), 1u);

    // A damaged PNG gives a slot without an image, as an unreadable PCX does.
    WriteBytes(dir.File("bad.png"), std::vector<uint8_t>(200, 0x89));
    ASSERT_EQ(model->AddTexture(dir.File("bad.png").c_str()), 1);
    EXPECT_EQ(model->TextureImage(1), nullptr);
}

// A picture too large for memory is a refusal handed back to the caller, who
// shows it; the model shows nothing and goes on with an empty slot.
TEST(TextureLoadTest, RunningOutOfMemoryIsHandedBackNotShown) {
    // Stands for the whole run, so a box raised in any of the cases would be caught by the last
    // check.
    HeadlessMessages messages;
    const struct {
        const char* what;
        std::function<int()> load;
        int code;
        bool refused;
    } cases[] = {
        {"read", [] { return int(ImageFile::kOk); }, ImageFile::kOk, false},
        {"unreadable", [] { return int(ImageFile::kFileError); }, ImageFile::kFileError, false},
        {"answered no memory", [] { return int(ImageFile::kNoMemory); }, ImageFile::kNoMemory, true},
        {"threw bad_alloc", []() -> int { throw std::bad_alloc(); }, ImageFile::kNoMemory, true},
        {"threw length_error", []() -> int { throw std::length_error("vector"); }, ImageFile::kNoMemory, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made fresh for each case, so a refusal from one cannot carry over into the next.
        Outcome told;
        // A loader that answers kNoMemory and one that throws end alike, with that code and a
        // refusal. A file that cannot be read passes its code through and leaves the outcome Ok,
        // so a caller has to look at the code as well.
        EXPECT_EQ(GuardedTextureLoad("hull.png", c.load, told), c.code);
        EXPECT_EQ(told.Ok(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(OutcomeText(told), "Not enough memory to load the texture hull.png");
        }
    }
    EXPECT_TRUE(messages.Boxes().empty());
}
