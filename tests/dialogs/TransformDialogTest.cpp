/*
 * Drives the dialog through its control ids as a user would: text is typed, choices are clicked,
 * then OK either fills `values` and closes the dialog or raises a message and leaves it open.
 * HeadlessMessages collects the boxes so the tests can read their text.
 */
#include "dialogs/TransformDialog.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using D = TransformDialog;

TEST(TransformDialog, OpensAsNoChangeAndReadsWhatWasTyped) {
    HeadlessMessages boxes;
    D d;
    d.Open();
    for (int id : {D::kMoveX, D::kMoveY, D::kMoveZ, D::kAngle}) EXPECT_EQ(d.Text(id), "0") << id;
    for (int id : {D::kScaleX, D::kScaleY, D::kScaleZ}) EXPECT_EQ(d.Text(id), "1") << id;
    EXPECT_EQ(d.Check(D::kAxisZ), CheckState::Checked);
    EXPECT_EQ(d.Check(D::kAboutCentre), CheckState::Checked);
    d.Type(D::kMoveY, "-12.5");
    d.Type(D::kScaleX, "2");
    d.Type(D::kAngle, "90");
    // Choosing an axis or a centre must clear the earlier choice of the same group, and the checks
    // on Z and on the centre show it.
    d.Click(D::kAxisX);
    d.Click(D::kAboutOrigin);
    EXPECT_EQ(d.Check(D::kAxisZ), CheckState::Unchecked);
    EXPECT_EQ(d.Check(D::kAboutCentre), CheckState::Unchecked);
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.values.move[1], -12.5);
    EXPECT_EQ(d.values.scale[0], 2.0);
    EXPECT_EQ(d.values.scale[1], 1.0);
    EXPECT_EQ(d.values.angle, 90.0);
    EXPECT_EQ(d.values.axis, Axis::X);
    EXPECT_TRUE(d.values.aboutOrigin);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TransformDialog, NumbersAreCheckedAsInTheOtherDialogs) {
    HeadlessMessages boxes;
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {D::kMoveX, "left", "Move X: Please enter a number between -1000000 and 1000000."},
        {D::kScaleZ, "1000.5", "Scale Z: Please enter a number between -1000 and 1000."},
        {D::kAngle, "-361", "Angle: Please enter a number between -360 and 360."},
        {D::kMoveZ, "", "Move Z: Please enter a number between -1000000 and 1000000."},
    };
    for (const auto& c : cases) {
        D d;
        d.Open();
        d.Type(c.id, c.text);
        d.PressOk();
        ASSERT_TRUE(d.IsOpen()) << c.text;
        EXPECT_EQ(boxes.Boxes().back().text, c.message);
        EXPECT_EQ(d.FocusId(), c.id);
        // A refused OK leaves the dialog open, so Cancel ends it. `boxes` lives through the whole
        // loop, which is why the newest box is compared.
        d.PressCancel();
        EXPECT_EQ(d.Result(), kIdCancel);
    }
}

}  // namespace
