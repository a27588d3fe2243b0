/*
 * Drives the preferences dialog without a screen: each test opens it over a set of
 * PreferenceValues, then types, clicks and chooses as a user would and presses OK. Refused input
 * leaves the dialog open and its message lands in the HeadlessMessages made beforehand. Accepted
 * input closes it with kIdOk, and the outcome is then read from the dialog's values.
 */
#include "views/PreferencesDialog.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using D = PreferencesDialog;

TEST(PreferencesDialog, ShowsTheValuesAndRefusesOnesOutOfRange) {
    HeadlessMessages boxes;
    PreferenceValues start;
    // Only the undo depth is set by hand, so 40 shows that the dialog reads what it was given; the
    // other expected texts rest on a default PreferenceValues.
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
    for (const auto& c : refused) {
        d.Type(c.id, c.text);
        d.PressOk();
        ASSERT_TRUE(d.IsOpen()) << c.text;
        // One HeadlessMessages serves the whole loop and its boxes pile up, so the newest one
        // belongs to this round.
        EXPECT_EQ(boxes.Boxes().back().text, c.message);
        // All three fields go back to valid values, or a leftover bad one could bring up its own
        // message in the next round.
        d.Type(D::kUndoDepth, "40");
        d.Type(D::kAutosave, "2");
        d.Type(D::kOpacity, "50");
    }
    // 0 and 100 are the ends of their ranges, which are inclusive, so OK accepts them.
    d.Type(D::kAutosave, "0");
    d.Type(D::kUndoDepth, "100");
    d.Click(D::kLivePanes);
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.values.autosaveMinutes, 0);
    EXPECT_EQ(d.values.undoDepth, 100);
    EXPECT_EQ(d.values.livePanes, 0);
    EXPECT_EQ(d.values.referenceOpacity, 50);
}

TEST(PreferencesDialog, AProfileSetsItsItemsAndAChangedItemShowsWhichProfileTheyMatch) {
    HeadlessMessages boxes;
    D d{PreferenceValues{}};
    d.Open();
    const int items[] = {D::kFrameOnOpen, D::kTurntable, D::kKeepUndo, D::kOneDragModes, D::kClickReplaces,
                         D::kFlatShading};
    EXPECT_EQ(d.ChosenLine(D::kProfile), static_cast<int>(PreferenceProfile::Classic));
    for (int id : items) EXPECT_EQ(d.Check(id), CheckState::Unchecked) << id;
    // The profile's enum value doubles as its line in the list.
    d.Choose(D::kProfile, {static_cast<int>(PreferenceProfile::Modern)});
    for (int id : items) EXPECT_EQ(d.Check(id), CheckState::Checked) << id;
    // One item changed: Custom; changed back: Modern again.
    d.Click(D::kKeepUndo);
    EXPECT_EQ(d.ChosenLine(D::kProfile), static_cast<int>(PreferenceProfile::Custom));
    d.Click(D::kKeepUndo);
    EXPECT_EQ(d.ChosenLine(D::kProfile), static_cast<int>(PreferenceProfile::Modern));
    d.Click(D::kTurntable);
    // Choosing Custom keeps the items as they are.
    d.Choose(D::kProfile, {static_cast<int>(PreferenceProfile::Custom)});
    EXPECT_EQ(d.Check(D::kTurntable), CheckState::Unchecked);
    EXPECT_EQ(d.Check(D::kFrameOnOpen), CheckState::Checked);
    // The turntable's sensitivity is kept within its range.
    d.Type(D::kOrbitSpeed, "9");
    d.PressOk();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(boxes.Boxes().back().text, "Turntable degrees per pixel: Please enter a number between 0.05 and 5.");
    // 0.25 is a power of two, so the exact comparison below holds.
    d.Type(D::kOrbitSpeed, "0.25");
    d.PressOk();
    ASSERT_EQ(d.Result(), kIdOk);
    EXPECT_EQ(d.values.profile, static_cast<int>(PreferenceProfile::Custom));
    EXPECT_EQ(d.values.turntableOrbit, 0);
    EXPECT_EQ(d.values.frameOnOpen, 1);
    EXPECT_EQ(d.values.keepUndoOnSave, 1);
    EXPECT_EQ(d.values.oneDragModes, 1);
    EXPECT_EQ(d.values.clickReplaces, 1);
    EXPECT_EQ(d.values.flatShading, 1);
    EXPECT_EQ(d.values.orbitDegreesPerPixel, 0.25);
}

}  // namespace
