/*
 * Checks the reference pictures that a flat pane draws behind the model, from the dialog through
 * the painted pixels to the companion file. The tests answer the dialog with drivers queued on the
 * headless Ui before the command runs, and the picture goes to the active pane. With the model
 * saved, the pictures are recorded beside it in a file ending in .ref, and opening the model
 * brings them back from there. Damaged entries in that file are reported and skipped while the
 * rest is kept.
 */
#include "views/ReferenceImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/ReferenceDialog.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/FlatPane.h"
#include "views/ModelView.h"
#include "views/PanePicture.h"
#include "document/UnusedVerts.h"

namespace fs = std::filesystem;

namespace {

constexpr ColorRef kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

// A folder with a saved cube and a 4 x 2 picture, red on the left half and blue on the right.
class ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path("/tmp") / ("qr" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        PanePicture picture(4, 2);
        picture.Fill(kRed);
        Canvas& c = picture.GetCanvas();
        // The right and bottom edges are exclusive, so this fills columns 2 and 3 of both rows.
        c.FillRect({2, 0, 4, 2}, kBlue);
        ASSERT_EQ(WritePng(picture, Path("plan.png")), 1);
        editor = std::make_unique<Editor>(profile);
        // Grid lines would be drawn over pixels whose colour the tests read.
        editor->Session().view.gridShow = false;
        editor->Doc().model.CreateCube(editor->Session().selection, 8, 8, 8, 0, 0, 0);
        RecomputeAndAsk(editor->Doc().model);
        // The model needs a path before the tests start, since the companion file's name and the
        // folder Browse opens in both follow from it.
        ASSERT_EQ(editor->Files().SaveTo(Path("ship.qrn")), 1);
    }
    void TearDown() override {
        editor.reset();
        fs::remove_all(folder);
    }
    std::string Path(const char* name) const { return (folder / name).string(); }

    void SetReference(int pane, const std::string& picture, const char* scale, const char* opacity) {
        editor->SetActivePane(pane);
        // The driver is queued first because the dialog runs inside Execute. The vertical centre
        // is not typed and keeps the dialog's own value, 0 in the file checked further down.
        ui.QueueDriver([=](Dialog& d) {
            d.Type(ReferenceDialog::kPicture, picture);
            d.Type(ReferenceDialog::kCentreH, "20");
            d.Type(ReferenceDialog::kScale, scale);
            d.Type(ReferenceDialog::kOpacity, opacity);
            d.PressOk();
        });
        ASSERT_EQ(editor->Execute(CommandId::ReferenceImage), Editor::Outcome::Done);
    }

    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    std::unique_ptr<Editor> editor;
    fs::path folder;
};

}  // namespace

TEST_F(ReferenceTest, APictureIsDrawnBehindTheModelAtItsCentreScaleAndOpacity) {
    SetReference(PaneIndexOf(ViewKind::Top), Path("plan.png"), "10", "100");
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    PanePicture shown(500, 320);
    PaintPane(top, shown);
    // The picture is 40 x 20 units around (20, 0): x 0..20 red, 20..40 blue, y -10..10.
    const PixelPoint o = top.Origin();
    // Model y points up, so 8 pixels above the origin is y = 8, inside the picture's edge at 10,
    // while 12 above is outside. x = 10 also clears the cube, which ends at 8.
    EXPECT_EQ(shown.At(o.x + 10, o.y - 8), kRed);
    EXPECT_EQ(shown.At(o.x + 30, o.y + 8), kBlue);
    EXPECT_EQ(shown.At(o.x + 45, o.y), top.BackgroundBrush());
    EXPECT_EQ(shown.At(o.x + 10, o.y - 12), top.BackgroundBrush());
    // The model's edges (yellow while selected) stay in front of it.
    EXPECT_EQ(shown.At(o.x + 8, o.y - 2), Rgb(255, 255, 128));
    // Half opacity blends with the grey background; other panes show nothing.
    SetReference(PaneIndexOf(ViewKind::Top), "", "10", "50");
    PaintPane(top, shown);
    // The empty name kept the picture already there and changed just its opacity. Over the grey of
    // 170, red becomes 425 / 2 = 212 and green and blue become 85.
    EXPECT_EQ(shown.At(o.x + 10, o.y - 8), Rgb((255 + 170) / 2, 170 / 2, 170 / 2));
    EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Back))->AsFlat()->Reference(), nullptr);
}

TEST_F(ReferenceTest, TheCompanionFileComesBackWithTheModelAndRemoveDeletesIt) {
    SetReference(PaneIndexOf(ViewKind::Top), Path("plan.png"), "2.5", "70");
    SetReference(PaneIndexOf(ViewKind::RightSide), Path("plan.png"), "1", "40");
    std::ifstream in(Path("ship.qrn.ref"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is compared whole, so the order of panes and keys, the bare file name and the
    // number format (1, not 1.0) all have to stay as they are.
    EXPECT_EQ(text,
              "# Reference pictures of the flat panes\n\n[top]\nimage = plan.png\ncentre = 20 0\nscale = 2.5\n"
              "opacity = 70\n\n[right]\nimage = plan.png\ncentre = 20 0\nscale = 1\nopacity = 40\n");
    // New() takes the pictures off the panes but leaves the companion file, which Open() then
    // reads.
    editor->Files().New();
    EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Top))->AsFlat()->Reference(), nullptr);
    ASSERT_EQ(editor->Files().Open(Path("ship.qrn")), 1);
    const ReferenceImage* top = editor->ModelPane(PaneIndexOf(ViewKind::Top))->AsFlat()->Reference().get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->unitsPerPixel, 2.5);
    EXPECT_EQ(top->opacity, 70);
    EXPECT_EQ(top->centreH, 20);
    EXPECT_EQ(top->width, 4);
    // Pixels run row by row, so index 3 is the last one of the top row, on the blue half.
    EXPECT_EQ(top->pixels[3], kBlue);
    ASSERT_NE(editor->ModelPane(PaneIndexOf(ViewKind::RightSide))->AsFlat()->Reference(), nullptr);
    EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Back))->AsFlat()->Reference(), nullptr);

    // The companion file has to go once no pane has a picture, so both are cleared before the
    // check.
    for (int pane : {PaneIndexOf(ViewKind::Top), PaneIndexOf(ViewKind::RightSide)}) {
        editor->SetActivePane(pane);
        ui.QueueDriver([](Dialog& d) {
            d.Click(ReferenceDialog::kRemove);
            d.PressOk();
        });
        editor->Execute(CommandId::ReferenceImage);
    }
    EXPECT_FALSE(fs::exists(Path("ship.qrn.ref")));
}

TEST_F(ReferenceTest, ADamagedCompanionFileKeepsWhatItCanAndSaysWhatItSkipped) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read.
    std::ofstream(Path("ship.qrn.ref")) << "[top]\nimage = ../../elsewhere/plan.png\nscale = -3\nopacity = 70\n"
                                           "nonsense\n[side]\n[back]\nimage = missing.png\n";
    std::vector<std::string> problems;
    const ReferenceSet set = ReadReferenceFile(Path("ship.qrn"), &problems);
    // The folders in the name are dropped: the picture beside the model is taken.
    ASSERT_NE(set.panes[0], nullptr);
    EXPECT_EQ(set.panes[0]->name, "plan.png");
    EXPECT_EQ(set.panes[0]->unitsPerPixel, 1);  // the refused scale keeps the default
    EXPECT_EQ(set.panes[0]->opacity, 70);
    EXPECT_EQ(set.panes[1], nullptr);
    EXPECT_EQ(problems.size(), 4u);  // the scale, the stray line, the unknown pane, the missing picture
    // The command refuses a picture it cannot read, with a message.
    editor->SetActivePane(PaneIndexOf(ViewKind::Back));
    ui.QueueDriver([this](Dialog& d) {
        d.Type(ReferenceDialog::kPicture, Path("ship.qrn"));
        d.PressOk();
    });
    // A refused picture still counts as Done: the refusal shows in the message box and in the pane
    // left without a picture. The rfind with position 0 below tests for a prefix.
    EXPECT_EQ(editor->Execute(CommandId::ReferenceImage), Editor::Outcome::Done);
    ASSERT_FALSE(messages.Boxes().empty());
    EXPECT_EQ(messages.Boxes().back().text.rfind("Reference Image: not a picture: ", 0), 0u);
    EXPECT_EQ(editor->ModelPane(PaneIndexOf(ViewKind::Back))->AsFlat()->Reference(), nullptr);
    // Not in the perspective pane.
    editor->SetActivePane(PaneIndexOf(ViewKind::Perspective));
    EXPECT_EQ(editor->Execute(CommandId::ReferenceImage), Editor::Outcome::Disabled);
}

TEST_F(ReferenceTest, BrowseFillsThePictureFromTheModelsFolderAndCancelKeepsTheText) {
    editor->SetActivePane(PaneIndexOf(ViewKind::Top));
    // Two answers for two Browse clicks, used in order: the first picks the file, the second
    // cancels.
    ui.QueueFile(Path("plan.png"));
    ui.QueueFileCancel();
    std::string afterBrowse, afterCancel;
    ui.QueueDriver([&](Dialog& d) {
        d.Click(ReferenceDialog::kBrowse);
        afterBrowse = d.Text(ReferenceDialog::kPicture);
        d.Click(ReferenceDialog::kBrowse);
        afterCancel = d.Text(ReferenceDialog::kPicture);
        d.PressOk();
    });
    ASSERT_EQ(editor->Execute(CommandId::ReferenceImage), Editor::Outcome::Done);
    EXPECT_EQ(afterBrowse, Path("plan.png"));
    EXPECT_EQ(afterCancel, Path("plan.png"));
    ASSERT_EQ(ui.FileRequests().size(), 2u);
    EXPECT_EQ(ui.FileRequests()[0].folder, folder.string());
    EXPECT_FALSE(ui.FileRequests()[0].save);
    const ReferenceImage* top = editor->ModelPane(PaneIndexOf(ViewKind::Top))->AsFlat()->Reference().get();
    ASSERT_NE(top, nullptr);
    // The dialog held the full path; the reference keeps the bare file name.
    EXPECT_EQ(top->name, "plan.png");
}
