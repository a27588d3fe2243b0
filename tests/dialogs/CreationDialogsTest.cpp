/*
 * Drives the creation, grid, camera and model properties dialogs without a screen: a test opens a
 * dialog, types or clicks by control id, presses OK or Cancel, then reads the result fields.
 * Dialogs built on the fixture's remembered store are opened a second time to show which values an
 * accepted OK carries over and which start afresh. Refused input leaves the dialog open, so a test
 * can correct the field and press OK again on the same object. The text of a refusal is read from
 * the last recorded message box.
 */
#include <gtest/gtest.h>

#include "dialogs/CameraDialog.h"
#include "dialogs/ConeDialog.h"
#include "dialogs/CubeDialog.h"
#include "dialogs/ExtrusionDialog.h"
#include "dialogs/GridDialog.h"
#include "dialogs/ModelPropertiesDialog.h"
#include "dialogs/PolyDialog.h"
#include "dialogs/ReduceVertsDialog.h"
#include "dialogs/SphereDialog.h"
#include "DialogFixtures.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"

namespace {

using namespace CreationId;

class CreationDialogsTest : public DialogFixture {
protected:
    // Records message boxes instead of showing them, so Boxes().back() is the latest refusal.
    // GoogleTest builds a new fixture for each test, so the list doesn't carry over from one test
    // to the next.
    HeadlessMessages boxes;
};

TEST_F(CreationDialogsTest, CubeRemembersItsSizeButNotItsLocation) {
    CubeDialog first(remembered);
    first.Open();
    EXPECT_EQ(first.Text(SizeX), "64");
    first.Type(SizeX, "100");
    first.Type(SizeY, "12.5");
    first.Type(LocationZ, "-8");
    first.PressOk();
    ASSERT_EQ(first.Result(), kIdOk);
    // An accepted dialog hands its values over as numbers in x, y, z order: SizeY fills size[1]
    // and LocationZ fills location[2].
    EXPECT_EQ(first.size[0], 100.0);
    EXPECT_EQ(first.size[1], 12.5);
    EXPECT_EQ(first.location[2], -8.0);

    CubeDialog second(remembered);
    second.Open();
    EXPECT_EQ(second.Text(SizeX), "100");
    EXPECT_EQ(second.Text(SizeY), "12.5");
    // Size Z was left alone in the first dialog, so it still has its starting 64. The location
    // typed as -8 reached the caller but comes back as 0 here.
    EXPECT_EQ(second.Text(SizeZ), "64");
    EXPECT_EQ(second.Text(LocationZ), "0");

    // A cancelled dialog remembers nothing.
    second.Type(SizeX, "7");
    second.PressCancel();
    CubeDialog third(remembered);
    third.Open();
    // 100 comes from the first dialog's OK; the 7 typed before Cancel never reached the store.
    EXPECT_EQ(third.Text(SizeX), "100");
}

TEST_F(CreationDialogsTest, CubeSizeBeyond1024AndLocationThatIsNoNumberAreRefused) {
    CubeDialog d(remembered);
    d.Open();
    // Half a unit over the limit is refused, while 1024 itself passes below: the upper bound
    // belongs to the range.
    d.Type(SizeZ, "1024.5");
    d.PressOk();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(boxes.Boxes().back().text, "Size Z: Please enter a number between 0 and 1024.");
    d.Type(SizeZ, "1024");
    d.Type(LocationX, "left");
    d.PressOk();
    ASSERT_TRUE(d.IsOpen());
    // The newest box now names Location X, which shows that the corrected Size Z no longer stops
    // the OK.
    EXPECT_EQ(boxes.Boxes().back().text, "Location X: Please enter a number.");
    // The focus moves to the refused field, ready for the correction.
    EXPECT_EQ(d.FocusId(), LocationX);
    d.Type(LocationX, "-5000");  // the location has no range
    d.PressOk();
    EXPECT_EQ(d.Result(), kIdOk);
}

TEST_F(CreationDialogsTest, ConeOpensWithFourFacesEveryTimeAndRefuses65) {
    ConeDialog d(remembered);
    d.Open();
    EXPECT_EQ(d.Title(), "Create Cone");
    d.Type(ConeDialog::kFaces, "12");
    d.Type(SizeX, "32");
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    // The caller gets the 12 faces, yet the next cone opens with 4 again; only the sizes are kept.
    EXPECT_EQ(d.faces, 12);

    ConeDialog again(remembered);
    again.Open();
    EXPECT_EQ(again.Text(ConeDialog::kFaces), "4");
    EXPECT_EQ(again.Text(SizeX), "32") << "the cone keeps its own sizes";
    // One above the largest count allowed.
    again.Type(ConeDialog::kFaces, "65");
    again.PressOk();
    EXPECT_TRUE(again.IsOpen());
    EXPECT_EQ(boxes.Boxes().back().text, "Faces: Please enter an integer between 3 and 64.");

    CubeDialog cube(remembered);
    cube.Open();
    EXPECT_EQ(cube.Text(SizeX), "64") << "the cube's sizes are not the cone's";
}

TEST_F(CreationDialogsTest, SphereAndCylinderShareSizesButKeepTheirOwnRingsAndSectors) {
    SphereDialog sphere(remembered, SphereDialog::Shape::Sphere);
    sphere.Open();
    EXPECT_EQ(sphere.Title(), "Create Sphere");
    EXPECT_EQ(sphere.Text(SphereDialog::kRings), "6");
    EXPECT_EQ(sphere.Text(SphereDialog::kSectors), "12");
    for (int id : {SizeX, SizeY, SizeZ}) sphere.Type(id, "100");
    // One below the sphere's minimum. The same value would fit a cylinder, whose lower limit is
    // looser: it is accepted with 1 ring further down.
    sphere.Type(SphereDialog::kRings, "3");
    sphere.PressOk();
    ASSERT_TRUE(sphere.IsOpen()) << "a sphere needs 4 rings";
    EXPECT_EQ(boxes.Boxes().back().text, "Rings: Please enter an integer between 4 and 16.");
    sphere.Type(SphereDialog::kRings, "10");
    sphere.PressOk();
    ASSERT_EQ(sphere.Result(), kIdOk);

    SphereDialog cylinder(remembered, SphereDialog::Shape::Cylinder);
    cylinder.Open();
    EXPECT_EQ(cylinder.Title(), "Create Cylinder");
    // The size comes from the sphere's OK, but rings and sectors are the cylinder's own 1 and 8,
    // not the sphere's 10 and 12.
    EXPECT_EQ(cylinder.Text(SizeX), "100");
    EXPECT_EQ(cylinder.Text(SphereDialog::kSectors), "8");
    EXPECT_EQ(cylinder.Text(SphereDialog::kRings), "1");
    cylinder.Type(SphereDialog::kSectors, "72");
    cylinder.PressOk();
    ASSERT_EQ(cylinder.Result(), kIdOk) << "a cylinder takes 1 ring and 72 sectors";
    EXPECT_EQ(cylinder.rings, 1);
    EXPECT_EQ(cylinder.sectors, 72);

    SphereDialog sphereAgain(remembered, SphereDialog::Shape::Sphere);
    sphereAgain.Open();
    // The cylinder was accepted with 1 ring and 72 sectors in between, so finding 10 and 12 here
    // proves that it did not overwrite the sphere's counts.
    EXPECT_EQ(sphereAgain.Text(SphereDialog::kRings), "10");
    EXPECT_EQ(sphereAgain.Text(SphereDialog::kSectors), "12");
    sphereAgain.Type(SphereDialog::kSectors, "72");
    sphereAgain.PressOk();
    EXPECT_TRUE(sphereAgain.IsOpen()) << "a sphere has at most 32 sectors";
}

TEST_F(CreationDialogsTest, PolyOpensOnFourSidesAndAnswersTheLinePlusThree) {
    PolyDialog d;
    d.Open();
    EXPECT_EQ(d.Items(PolyDialog::kSides), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(d.ChosenLine(PolyDialog::kSides), 1);
    d.Choose(PolyDialog::kSides, {0});
    d.PressOk();
    EXPECT_EQ(d.sides, 3);
    PolyDialog again;
    again.Open();
    // Opens on 4 again although 3 was accepted before; this dialog is given no store to remember
    // it in.
    EXPECT_EQ(again.Text(PolyDialog::kSides), "4");
    again.PressOk();
    EXPECT_EQ(again.sides, 4);
}

TEST_F(CreationDialogsTest, ExtrusionKeeps256AndRefuses300) {
    ExtrusionDialog d(remembered);
    d.Open();
    EXPECT_EQ(d.Text(ExtrusionDialog::kDistance), "64");
    d.Type(ExtrusionDialog::kDistance, "300");
    d.PressOk();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(boxes.Boxes().back().text, "Distance: Please enter a number between 0 and 256.");
    d.Type(ExtrusionDialog::kDistance, "256");
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.distance, 256.0);

    ExtrusionDialog next(remembered);
    next.Open();
    EXPECT_EQ(next.Text(ExtrusionDialog::kDistance), "256");
}

TEST_F(CreationDialogsTest, ReduceVertsOpensAtOneEveryTime) {
    ReduceVertsDialog d;
    d.Open();
    d.Type(ReduceVertsDialog::kThreshold, "65");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen());
    d.Type(ReduceVertsDialog::kThreshold, "2.5");
    d.PressOk();
    EXPECT_EQ(d.threshold, 2.5);
    // The accepted 2.5 is gone in a new dialog, which is built without the remembered store.
    ReduceVertsDialog next;
    next.Open();
    EXPECT_EQ(next.Text(ReduceVertsDialog::kThreshold), "1");
}

TEST_F(CreationDialogsTest, GridSizeFiveBecomesFourWithMajorLinesEvery16) {
    GridValues grid;
    // The dialog has a single size field, and its value is written to both steps on OK.
    grid.stepX = grid.stepY = 8;
    grid.style = GridStyle::Dots;
    GridDialog d(grid);
    d.Open();
    EXPECT_EQ(d.Text(GridDialog::kSize), "8");
    EXPECT_EQ(d.Check(GridDialog::kDots), CheckState::Checked);
    EXPECT_EQ(d.Check(GridDialog::kSnap), CheckState::Checked);
    d.Type(GridDialog::kSize, "5");
    d.Click(GridDialog::kLines);
    // Show starts out checked, so one click turns the grid off. Snap is not touched and must come
    // back as it was.
    d.Click(GridDialog::kShow);
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.values.stepX, 4);
    EXPECT_EQ(d.values.stepY, 4);
    // The spacing of major lines follows the step actually stored, not the typed 5: 64 / 4 = 16.
    EXPECT_EQ(d.values.majorEveryX, 16);
    EXPECT_EQ(d.values.majorEveryY, 16);
    EXPECT_EQ(d.values.style, GridStyle::Lines);
    EXPECT_FALSE(d.values.visible);
    EXPECT_TRUE(d.values.snap);
}

TEST_F(CreationDialogsTest, GridSizesOutsideTwoTo64AreRefused) {
    // The nearest integers outside the range, and an empty field, which gets the same message as a
    // number out of range.
    for (const char* size : {"1", "65", ""}) {
        SCOPED_TRACE(size);
        GridDialog d{GridValues{}};
        d.Open();
        d.Type(GridDialog::kSize, size);
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(boxes.Boxes().back().text, "Size: Please enter an integer between 2 and 64.");
    }
    GridDialog d{GridValues{}};
    d.Open();
    d.Type(GridDialog::kSize, "64");
    d.PressOk();
    // The largest step is accepted and leaves 64 / 64 = 1, so each grid line is a major one.
    EXPECT_EQ(d.values.majorEveryX, 1);
}

TEST_F(CreationDialogsTest, CameraSlidersTruncateAndOkReadsThemBack) {
    CameraSettings in;
    in.distance = 600.7;
    in.fieldOfView = 1.5;
    in.renderMode = 3;
    in.backColor = 0x00963214;
    CameraDialog d(in);
    d.Open();
    EXPECT_EQ(d.SliderPosition(CameraDialog::kDistance), 600);
    // The field of view slider counts in tenths: 1.5 stands at position 15.
    EXPECT_EQ(d.SliderPosition(CameraDialog::kFieldOfView), 15);
    EXPECT_EQ(d.Text(CameraDialog::kViewMode), "Textured");
    EXPECT_EQ(d.Find(CameraDialog::kDistance)->minLabel, "near");
    EXPECT_EQ(d.Find(CameraDialog::kFieldOfView)->maxLabel, "wide");
    d.Choose(CameraDialog::kViewMode, {1});
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    // OK reads the slider, not the value passed in, so the fraction of 600.7 is lost even though
    // nobody moved it.
    EXPECT_EQ(d.settings.distance, 600.0);
    // EXPECT_EQ compares doubles exactly, so the expected value is the slider position times 0.1.
    EXPECT_EQ(d.settings.fieldOfView, 15 * 0.1);
    EXPECT_EQ(d.settings.renderMode, 1);
    EXPECT_EQ(d.settings.reset, 0);
    EXPECT_EQ(d.settings.backColor, 0x00963214u);
}

TEST_F(CreationDialogsTest, CameraResetAndBackColourStayInTheDialogsRecord) {
    HeadlessUi ui;
    CameraSettings in;
    in.distance = 5000;  // beyond the slider: held at its end
    CameraDialog d(in);
    d.Open();
    EXPECT_EQ(d.SliderPosition(CameraDialog::kDistance), 1024);
    // The answer has to be queued before the click, because the chooser runs inside it and takes
    // the queued answer.
    ui.QueueColor(0x00112233);
    d.Click(CameraDialog::kBackColor);
    ui.QueueColorCancel();
    d.Click(CameraDialog::kBackColor);  // a cancelled chooser keeps the colour chosen before
    d.Click(CameraDialog::kReset);
    EXPECT_TRUE(d.IsOpen());
    // The chosen colour and the reset flag are in the settings while the dialog is still open,
    // before OK or Cancel.
    EXPECT_EQ(d.settings.backColor, 0x00112233u);
    EXPECT_EQ(d.settings.reset, 1);
    d.PressCancel();
    EXPECT_EQ(d.Result(), kIdCancel);
}

TEST_F(CreationDialogsTest, ModelPropertiesShowsTheCounts) {
    ModelPropertiesDialog empty(doc.model);
    empty.Open();
    EXPECT_EQ(empty.Text(ModelPropertiesDialog::kVerts), "0");
    EXPECT_EQ(empty.Text(ModelPropertiesDialog::kPolys), "0");
    EXPECT_EQ(empty.Text(ModelPropertiesDialog::kColor), "00000000");
    EXPECT_EQ(empty.Text(ModelPropertiesDialog::kSurface), "main");
    AddSquare(0);
    // The counts are checked in a new dialog, built after the square has added its 4 verts and 1
    // poly to the same model.
    ModelPropertiesDialog one(doc.model);
    one.Open();
    EXPECT_EQ(one.Text(ModelPropertiesDialog::kVerts), "4");
    EXPECT_EQ(one.Text(ModelPropertiesDialog::kPolys), "1");
}

}  // namespace
