/*
 * Checks that the preferences dialog shows the values it is given, refuses numbers outside each
 * field's range with a message naming the field, and hands back the accepted ones in its values on
 * OK.
 */
#include "dialogs/PreferencesDialog.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using D = PreferencesDialog;

TEST(PreferencesDialog, ShowsTheValuesAndRefusesOnesOutOfRange) {
    HeadlessMessages boxes;
    PreferenceValues start;
    start.undoDepth = 40;
    D d(start);
    d.Open();
    EXPECT_EQ(d.Text(D::kAutosave), "2");
    EXPECT_EQ(d.Text(D::kUndoDepth), "40");
    EXPECT_EQ(d.Text(D::kOpacity), "50");
    EXPECT_EQ(d.Check(D::kLivePanes), CheckState::Checked);
    const struct {
        int id;
        const char* text;
        const char* message;
    } refused[] = {
        {D::kUndoDepth, "0", "Undo steps: Please enter an integer between 1 and 100."},
        {D::kUndoDepth, "101", "Undo steps: Please enter an integer between 1 and 100."},
        {D::kAutosave, "121", "Autosave: Please enter an integer between 0 and 120."},
        {D::kOpacity, "200", "Opacity: Please enter an integer between 0 and 100."},
    };
    // Each pass spoils one field; all three are then restored, so the next refusal can only come
    // from its own field.
    for (const auto& c : refused) {
        d.Type(c.id, c.text);
        d.PressOk();
        ASSERT_TRUE(d.IsOpen()) << c.text;
        EXPECT_EQ(boxes.Boxes().back().text, c.message);
        d.Type(D::kUndoDepth, "40");
        d.Type(D::kAutosave, "2");
        d.Type(D::kOpacity, "50");
    }
    // 0 and 100 are the ends of their ranges and must both be accepted.
    d.Type(D::kAutosave, "0");
    d.Type(D::kUndoDepth, "100");
    d.Click(D::kLivePanes);
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.values.autosaveMinutes, 0);
    EXPECT_EQ(d.values.undoDepth, 100);
    EXPECT_EQ(d.values.livePanes, 0);
    // Opacity was only restored to 50, so it comes back unchanged.
    EXPECT_EQ(d.values.referenceOpacity, 50);
}

}  // namespace
