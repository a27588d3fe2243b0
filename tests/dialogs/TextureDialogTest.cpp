#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/TextureDialog.h"
#include "DialogFixtures.h"
#include "image/ImageTestFiles.h"
#include "image/PcxFile.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"

namespace {

using T = TextureDialog;

// The pixel a test texture holds at (x, y): different along both axes, so a
// preview taken at the wrong step or from the wrong row shows it.
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>((x + 3 * y) & 0xFF); }

// Gives each test its own folder and fills it with pictures whose pixels are known, so that a
// preview or a reloaded slot can be checked pixel by pixel.
class TextureDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Counts on through the whole process, so successive tests get different folders; the
        // process id keeps parallel runs apart.
        static int made = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("qtd" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Writes a w x h 8-bit PCX file of the pattern; answers its full path.
    std::string WriteTexture(const std::string& name, int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = Pattern(x, y);
        PcxFile file;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper has to
        // return the path. After a failed write the test goes on with the path all the same.
        EXPECT_EQ(file.FromIndexed(w, h, pixels.data(), StandardPalette), PcxFile::kOk);
        const std::string path = (dir_ / name).string();
        EXPECT_EQ(file.Save(path.c_str()), PcxFile::kOk);
        return path;
    }

    // A flat grey PNG between two entries of the palette's grey ramp, so
    // that only a dither gives it more than one index.
    std::string WriteGreyPng(const std::string& name) {
        const std::string path = (dir_ / name).string();
        WriteBytes(path, Encode(Flat(16, 16, 0x84, 0x84, 0x84), "png"));
        return path;
    }

    // Counts the distinct palette indices in an image: 1 for a flat picture, more once a dither
    // mixes entries. A null image counts as 0, so a slot that failed to load fails the expectation
    // instead of crashing the test.
    static size_t IndicesUsed(const Bitmap* image) {
        if (!image) return 0;
        return std::set<uint8_t>(image->indexed.get(), image->indexed.get() + image->count).size();
    }

    // Adds a texture through the dialog's file dialog.
    void AddThroughDialog(TextureDialog& d, const std::string& path) {
        // The path has to be queued first: the click opens the file dialog and takes its answer
        // before it returns.
        ui.QueueFile(path);
        d.Click(T::kAddTexture);
    }

    std::filesystem::path dir_;
    HeadlessMessages boxes;
    HeadlessUi ui;
};

// One square texture and how the preview should read it: `step` is the distance in image pixels
// between neighbouring preview pixels, and the background begins at `shown`.
struct PreviewCase {
    int size;
    int step;
    int shown;  // columns and rows taken from the image
};

TEST_F(TextureDialogTest, PreviewSamplesLargeTexturesAndCopiesSmallOnesIntoTheCorner) {
    // The step is the size divided by 128, rounded down and at least 1. For 300 that is 2, so the
    // last preview column reads image column 127 * 2 = 254 and the columns beyond are not seen;
    // for 64 the image fills a 64 x 64 corner.
    const PreviewCase cases[] = {{512, 4, 128}, {64, 1, 64}, {300, 2, 128}, {128, 1, 128}};
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.size);
        TextureDialog d(doc.model, remembered, -1, Axis::Z);
        d.Open();
        AddThroughDialog(d, WriteTexture("t" + std::to_string(c.size) + ".pcx", c.size, c.size));
        // The cases share one model that keeps growing, so the new texture sits in the last slot,
        // whose line equals the texture count.
        ASSERT_EQ(d.ChosenLine(T::kTexture), doc.model.textureCount);
        const TexturePreview& preview = d.Preview();
        int wrong = 0;
        for (int y = 0; y < TexturePreview::kSize; ++y)
            for (int x = 0; x < TexturePreview::kSize; ++x) {
                const uint8_t want = x < c.shown && y < c.shown ? Pattern(x * c.step, y * c.step)
                                                                : TexturePreview::kBackground;
                // Mismatches are summed, so a wrong preview gives one failure with a count and not
                // one for each pixel.
                wrong += preview.Pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
    const TextureDialog shown(doc.model, remembered, -1, Axis::Z);
    const Control* area = shown.Find(T::kPreview);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rect.width, 88);
    EXPECT_EQ(area->rect.height, 82);
}

TEST_F(TextureDialogTest, OpensOnTheFirstSelectedPolysTextureWithItsPreview) {
    for (const char* name : {"a.pcx", "b.pcx"}) doc.model.AddTexture(name);
    const std::string c = WriteTexture("c.pcx", 64, 64);
    ASSERT_EQ(doc.model.AddTexture(c.c_str()), 2);
    const int32_t p = AddSquare(0);
    doc.model.polys[p].texture = 2;

    TextureDialog d(doc.model, remembered, p, Axis::Y);
    d.Open();
    EXPECT_EQ(d.Title(), "Texture Mapping");
    EXPECT_EQ(d.Items(T::kTexture).size(), 4u);
    EXPECT_EQ(d.Items(T::kTexture)[0], "<none>");
    EXPECT_EQ(d.ChosenLine(T::kTexture), 3);
    EXPECT_EQ(d.Text(T::kMapping), "Planar");
    EXPECT_EQ(d.Preview().Pixel(5, 2), Pattern(5, 2));
    for (int id : {T::kDelete, T::kReload, T::kTemplate, T::kSelectPolys}) EXPECT_TRUE(d.IsEnabled(id)) << id;
    EXPECT_EQ(d.Check(T::kAxisY), CheckState::Checked) << "opened from the Back pane";
    EXPECT_EQ(d.Text(T::kScaleU), "1");

    // An unreadable file previews plain.
    d.Choose(T::kTexture, {1});
    EXPECT_EQ(d.Preview().Pixel(0, 0), TexturePreview::kBackground);
    d.Choose(T::kTexture, {0});
    for (int id : {T::kDelete, T::kReload, T::kTemplate, T::kSelectPolys}) EXPECT_FALSE(d.IsEnabled(id)) << id;
}

TEST_F(TextureDialogTest, AddingATextureAlreadyInTheModelChoosesItsLine) {
    const std::string path = WriteTexture("hull.pcx", 64, 64);
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    AddThroughDialog(d, path);
    AddThroughDialog(d, WriteTexture("wing.pcx", 64, 64));
    ASSERT_EQ(doc.model.textureCount, 2);
    AddThroughDialog(d, path);
    EXPECT_EQ(doc.model.textureCount, 2);
    EXPECT_EQ(d.Items(T::kTexture), (std::vector<std::string>{"<none>", "hull.pcx", "wing.pcx"}));
    EXPECT_EQ(d.ChosenLine(T::kTexture), 1);
    EXPECT_STREQ(doc.model.textures[0].name, "hull.pcx") << "the slot keeps the bare name";
    ASSERT_EQ(ui.FileRequests().size(), 3u);
    EXPECT_EQ(ui.FileRequests()[0].defaultExtension, "PCX");
    // Every kind of picture a texture can be shows before any one kind.
    EXPECT_EQ(ui.FileRequests()[0].filters[0].pattern, "*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX");
    EXPECT_EQ(ui.FileRequests()[0].filters.back().name, "All Files (*.*)");
}

TEST_F(TextureDialogTest, The65thTextureAndOverlongNamesAreRefused) {
    for (int i = 0; i < kMaxTextures; ++i) doc.model.AddTexture(("t" + std::to_string(i) + ".pcx").c_str());
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    const std::vector<std::string> before = d.Items(T::kTexture);
    AddThroughDialog(d, WriteTexture("extra.pcx", 8, 8));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Too many textures for this model.\nDelete some before adding.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(d.Items(T::kTexture), before);
    EXPECT_EQ(doc.model.textureCount, kMaxTextures);

    // The bare name is 32 characters long. The model is still full and this file was not written,
    // so the box shows that the length is checked before the free slots and before the file is
    // read.
    AddThroughDialog(d, (dir_ / "a_texture_name_of_thirty-two.pcx").string());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "Can not add texture.\nThe texture filename is too long.");

    ui.QueueFileCancel();
    d.Click(T::kAddTexture);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(TextureDialogTest, DeletingLineOneChoosesNoneAndDisablesTheButtons) {
    const int32_t p = AddSquare(0);
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    AddThroughDialog(d, WriteTexture("one.pcx", 16, 16));
    AddThroughDialog(d, WriteTexture("two.pcx", 16, 16));
    doc.model.polys[p].texture = 1;
    d.Choose(T::kTexture, {1});
    d.Click(T::kDelete);
    EXPECT_EQ(d.Items(T::kTexture), (std::vector<std::string>{"<none>", "two.pcx"}));
    EXPECT_EQ(d.ChosenLine(T::kTexture), 0);
    for (int id : {T::kDelete, T::kReload, T::kTemplate, T::kSelectPolys}) EXPECT_FALSE(d.IsEnabled(id)) << id;
    EXPECT_EQ(doc.model.textureCount, 1);
    EXPECT_EQ(doc.model.polys[p].texture, 0) << "the poly followed its texture down one slot";
    // Click answers false for a disabled button, so a second delete cannot reach the texture that
    // moved into slot 0.
    EXPECT_FALSE(d.Click(T::kDelete));

    // Cancel keeps what was done to the slots.
    d.PressCancel();
    EXPECT_EQ(doc.model.textureCount, 1);
}

TEST_F(TextureDialogTest, SelectPolysMarksThePolysOfTheChosenTexture) {
    const int32_t a = AddSquare(0), b = AddSquare(4), c = AddSquare(8);
    doc.model.AddTexture("zero.pcx");
    doc.model.AddTexture("one.pcx");
    doc.model.polys[a].texture = 0;
    doc.model.polys[b].texture = 1;
    doc.model.polys[c].texture = 0;
    // b starts out selected on the other texture, to show that the button replaces the selection
    // and does not add to it.
    doc.model.polys[b].selected = 1;
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    d.Choose(T::kTexture, {1});
    d.Click(T::kSelectPolys);
    EXPECT_EQ(doc.model.polys[a].selected, 1);
    EXPECT_EQ(doc.model.polys[b].selected, 0);
    EXPECT_EQ(doc.model.polys[c].selected, 1);
}

TEST_F(TextureDialogTest, TemplateUsesTheAxisShownAtThatMoment) {
    // A square standing in the x-z plane: its layout has no height seen from
    // the top, and a full one seen from the back.
    Model& m = doc.model;
    // The braces evaluate the four calls from left to right, so the corners run round the square
    // as written. All have y = 0, and y is the layout's height when seen along z.
    const int32_t q = AddPoly(m, {AddVert(m, 0, 0, 0), AddVert(m, 8, 0, 0), AddVert(m, 8, 0, 8), AddVert(m, 0, 0, 8)});
    m.polys[q].selected = 1;
    WriteTexture("back.pcx", 32, 32);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir_);  // the template is written to the slot's bare name
    ASSERT_EQ(m.AddTexture("back.pcx"), 0);

    // Counts the pixels that a template line turned to 0. Within 32 x 32 the pattern reaches at
    // most 31 + 3 * 31 = 124 and is 0 at (0, 0) alone, so that pixel is left out and any other 0
    // was drawn.
    const auto lines = [](const TexturePreview& p) {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) n += p.Pixel(x, y) == 0 && Pattern(x, y) != 0;
        return n;
    };
    TextureDialog d(m, remembered, q, Axis::Z);  // from the Top pane: the z axis
    d.Open();
    d.Choose(T::kTexture, {1});
    d.Click(T::kTemplate);
    EXPECT_EQ(lines(d.Preview()), 0) << "seen along z the square has no height";
    d.Click(T::kAxisY);
    d.Click(T::kTemplate);
    EXPECT_GT(lines(d.Preview()), 0);
    // The working directory belongs to the whole process and TearDown is about to remove dir_, so
    // the old one is put back first.
    std::filesystem::current_path(here);
}

// The UV Layout box makes Template draw the poly's own u, v: seen along z
// the square's planar layout has no height, its u, v layout a full one.
TEST_F(TextureDialogTest, TemplateDrawsTheUvLayoutWhenItsBoxIsChecked) {
    Model& m = doc.model;
    const int32_t q = AddPoly(m, {AddVert(m, 0, 0, 0), AddVert(m, 8, 0, 0), AddVert(m, 8, 0, 8), AddVert(m, 0, 0, 8)});
    Poly& p = m.polys[q];
    p.selected = 1;
    // On 32 pixels these corners fall on 0.25 * 32 = 8 and 0.75 * 32 = 24, so the outline's sides
    // lie at 8 and 24 both ways. The points checked below are the middles of the four sides.
    const float u[4] = {0.25f, 0.75f, 0.75f, 0.25f}, v[4] = {0.25f, 0.25f, 0.75f, 0.75f};
    std::copy(u, u + 4, p.u);
    std::copy(v, v + 4, p.v);
    WriteTexture("uv.pcx", 32, 32);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    ASSERT_EQ(m.AddTexture("uv.pcx"), 0);

    TextureDialog d(m, remembered, q, Axis::Z);
    d.Open();
    d.Choose(T::kTexture, {1});
    EXPECT_EQ(d.Check(T::kTemplateUv), CheckState::Unchecked) << "opens on the planar layout";
    d.Click(T::kTemplate);
    // The pattern holds 8 + 3 * 16 = 56 here, so an untouched pixel cannot be mistaken for a
    // line's 0.
    EXPECT_EQ(d.Preview().Pixel(8, 16), Pattern(8, 16)) << "no planar line";
    d.Click(T::kTemplateUv);
    d.Click(T::kTemplate);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 16}, {24, 16}, {16, 8}, {16, 24}})
        EXPECT_EQ(d.Preview().Pixel(x, y), 0) << "the UV square's side at " << x << ", " << y;
    EXPECT_EQ(d.Preview().Pixel(16, 16), Pattern(16, 16)) << "inside the square stays unpainted";
    std::filesystem::current_path(here);
}

// A slot whose file is not the model's own: the template asks where to go,
// and goes nowhere when nobody says.
TEST_F(TextureDialogTest, ATemplateForAFileOutsideTheModelsFolderAsksForAPlace) {
    Model& m = doc.model;
    const int32_t q = AddPoly(m, {AddVert(m, 0, 0, 0), AddVert(m, 8, 0, 0), AddVert(m, 8, 8, 0), AddVert(m, 0, 8, 0)});
    m.polys[q].selected = 1;
    const std::string victim = WriteTexture("victim.pcx", 32, 32);
    std::filesystem::create_directories(dir_ / "model");
    m.textureSource.modelFolder = (dir_ / "model").string();
    ASSERT_EQ(m.AddTexture(victim.c_str()), 0);
    const auto before = std::filesystem::last_write_time(victim);

    TextureDialog d(m, remembered, q, Axis::Z);
    d.Open();
    d.Choose(T::kTexture, {1});
    // No file is queued for this click, so the request for a place gets no answer and the template
    // is dropped. The request is still recorded, with the texture's own name offered.
    d.Click(T::kTemplate);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, "Template not written: the texture's file is outside the model's folder");
    EXPECT_EQ(ui.FileRequests().back().initialName, "victim.pcx");

    const std::string chosen = (dir_ / "model" / "painted.pcx").string();
    ui.QueueFile(chosen);
    d.Click(T::kTemplate);
    PcxFile written;
    EXPECT_EQ(written.Load(chosen.c_str()), PcxFile::kOk);
    // The time was taken after the picture was saved and before the first click, so the comparison
    // covers both templates.
    EXPECT_EQ(std::filesystem::last_write_time(victim), before);
}

TEST_F(TextureDialogTest, OkChecksTheScalesAndHandsBackTheChoices) {
    doc.model.AddTexture("a.pcx");
    TextureDialog d(doc.model, remembered, -1, Axis::X);
    d.Open();
    // 0 lies below the least scale of 0.001. OK then leaves the dialog open with the focus on that
    // field, so the value can be corrected and OK pressed again.
    d.Type(T::kScaleU, "0");
    d.PressOk();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(boxes.Boxes().back().text, "Scale U: Please enter a number between 0.001 and 10000.");
    EXPECT_EQ(d.FocusId(), T::kScaleU);
    d.Type(T::kScaleU, "10000");
    d.Type(T::kScaleV, "0.5");
    d.Choose(T::kTexture, {1});
    d.Choose(T::kMapping, {3});
    d.Click(T::kAxisZ);
    d.Click(T::kMirror);
    d.Click(T::kSecondary);
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.texture, 0);
    EXPECT_EQ(d.mapping, TextureMapping::Stretch);
    EXPECT_EQ(d.axisChoice, Axis::Z);
    EXPECT_EQ(d.uScale, 10000.0);
    EXPECT_EQ(d.vScale, 0.5);
    EXPECT_FALSE(d.flip);
    EXPECT_TRUE(d.mirror);
    EXPECT_FALSE(d.rotate);
    EXPECT_TRUE(d.secondary);
}

TEST_F(TextureDialogTest, OkWithNoTextureLineChosenHandsBackNoTexture) {
    doc.model.AddTexture("a.pcx");
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    ASSERT_TRUE(d.Choose(T::kTexture, {}));
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.texture, -1) << "never a slot index below -1";
}

}  // namespace

TEST_F(TextureDialogTest, DitherChoiceIsRememberedAndReadsTheTexturesAgain) {
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    EXPECT_EQ(d.Items(T::kDither), (std::vector<std::string>{"None", "Ordered", "Floyd-Steinberg"}));
    EXPECT_EQ(d.ChosenLine(T::kDither), 0);
    AddThroughDialog(d, WriteGreyPng("grey.png"));
    ASSERT_EQ(doc.model.textureCount, 1);
    EXPECT_STREQ(doc.model.textures[0].name, "grey.png") << "the slot keeps the file's name";
    EXPECT_EQ(IndicesUsed(doc.model.TextureImage(0)), 1u);

    ASSERT_TRUE(d.Choose(T::kDither, {2}));
    EXPECT_EQ(remembered.textureDither, TextureDither::FloydSteinberg);
    EXPECT_GT(IndicesUsed(doc.model.TextureImage(0)), 1u) << "the slot was read again with the dither";
    d.PressCancel();

    TextureDialog again(doc.model, remembered, -1, Axis::Z);
    again.Open();
    EXPECT_EQ(again.ChosenLine(T::kDither), 2);
    EXPECT_FALSE(again.SlotsRenamed());
}

// 64 slots naming one picture hold it once; reading the file again into one
// slot gives that slot its own pixels and leaves the others sharing theirs.
TEST_F(TextureDialogTest, SlotsNamingOnePictureShareItUntilOneIsReadAgain) {
    doc.model.textureSource.modelFolder = dir_.string();
    WriteTexture("hull.pcx", 64, 64);
    for (int i = 0; i < kMaxTextures; ++i) ASSERT_EQ(doc.model.AddTexture("hull.pcx"), i);
    // A plain pointer, used for identity: a shared copy held here would raise the use count to 65.
    const uint8_t* shared = doc.model.TextureImage(0)->indexed.get();
    for (int i = 0; i < kMaxTextures; ++i) ASSERT_EQ(doc.model.TextureImage(i)->indexed.get(), shared) << i;
    // One owner for each slot and no more, so nothing besides the slots keeps the pixels alive.
    EXPECT_EQ(doc.model.TextureImage(0)->indexed.use_count(), kMaxTextures);

    // Another picture under that name, read into slot 3 alone.
    {
        // Index 7 throughout differs from the old picture at both places read below, where the
        // pattern holds 11 at (5, 2) and 0 at (0, 0).
        std::vector<uint8_t> dark(64 * 64, 7);
        PcxFile file;
        ASSERT_EQ(file.FromIndexed(64, 64, dark.data(), StandardPalette), PcxFile::kOk);
        ASSERT_EQ(file.Save((dir_ / "hull.pcx").string().c_str()), PcxFile::kOk);
    }
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    ASSERT_TRUE(d.Choose(T::kTexture, {4}));
    d.Click(T::kReload);
    EXPECT_EQ(d.Preview().Pixel(5, 2), 7);
    EXPECT_EQ(IndicesUsed(doc.model.TextureImage(3)), 1u);
    for (int i = 0; i < kMaxTextures; ++i) {
        if (i == 3) continue;
        ASSERT_EQ(doc.model.TextureImage(i)->indexed.get(), shared) << i;
        // Rows are stored one after another, so (5, 2) is at 5 + 2 * 64 = 133.
        EXPECT_EQ(doc.model.TextureImage(i)->indexed[5 + 2 * 64], Pattern(5, 2)) << i;
    }
    EXPECT_EQ(doc.model.TextureImage(0)->indexed.use_count(), kMaxTextures - 1);

    // A new dither reads the name once more, once, for all the slots.
    ASSERT_TRUE(d.Choose(T::kDither, {1}));
    // Slot 3 shares with the others again, and the 7 below shows that they now hold the file as it
    // is on disk.
    const uint8_t* reread = doc.model.TextureImage(0)->indexed.get();
    for (int i = 0; i < kMaxTextures; ++i) ASSERT_EQ(doc.model.TextureImage(i)->indexed.get(), reread) << i;
    EXPECT_EQ(doc.model.TextureImage(63)->indexed[0], 7);
}

TEST_F(TextureDialogTest, SaveAsPcxWritesBesideTheModelAndPointsTheSlotAtIt) {
    doc.model.textureSource.modelFolder = dir_.string();
    TextureDialog d(doc.model, remembered, -1, Axis::Z);
    d.Open();
    AddThroughDialog(d, WriteGreyPng("hull.png"));
    ASSERT_TRUE(d.IsEnabled(T::kWritePcx));
    // Copied before the click, since the slot then points at the new file and its image may be
    // replaced. The 16 x 16 picture makes 256 bytes.
    std::vector<uint8_t> before(doc.model.TextureImage(0)->indexed.get(),
                                doc.model.TextureImage(0)->indexed.get() + 256);

    d.Click(T::kWritePcx);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_STREQ(doc.model.textures[0].name, "hull.pcx");
    EXPECT_EQ(d.Items(T::kTexture), (std::vector<std::string>{"<none>", "hull.pcx"}));
    EXPECT_EQ(d.ChosenLine(T::kTexture), 1);
    EXPECT_TRUE(d.SlotsRenamed());
    PcxFile written;
    ASSERT_EQ(written.Load((dir_ / "hull.pcx").string().c_str()), PcxFile::kOk);
    ASSERT_TRUE(written.indexed) << "an 8-bit file";
    EXPECT_EQ(std::vector<uint8_t>(written.indexed.get(), written.indexed.get() + written.count), before);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "hull.png")) << "the source image stays";

    // Writing again asks before replacing; No leaves the file alone.
    const auto bytes = ReadBytes((dir_ / "hull.pcx").string());
    // The answer is queued before the click that asks. One box in all also shows that the first
    // write, with no hull.pcx there yet, asked nothing.
    boxes.Queue(MessageAnswer::No);
    d.Click(T::kWritePcx);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "hull.pcx already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes((dir_ / "hull.pcx").string()), bytes);

    // A slot without an image has nothing to write.
    doc.model.AddTexture("missing.png");
    TextureDialog other(doc.model, remembered, -1, Axis::Z);
    other.Open();
    other.Choose(T::kTexture, {2});
    other.Click(T::kWritePcx);
    EXPECT_EQ(boxes.Boxes().back().text, "Can not save texture.\nThe texture has no image.");
    EXPECT_STREQ(doc.model.textures[1].name, "missing.png");
}
