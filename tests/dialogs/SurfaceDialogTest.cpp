#include <gtest/gtest.h>

#include "dialogs/SurfaceDialog.h"
#include "DialogFixtures.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

using S = SurfaceDialog;

// "default" with one square, and surfaces "a", "b", "c" (ids 1, 2, 4) with
// one square each.
class SurfaceDialogTest : public DialogFixture {
protected:
    // The base class runs first, since OnNewDocument supplies the "default" record at index 0.
    // AddSurface grows the list before each square is placed, so a, b and c stand at x = 8, 12 and
    // 16, clear of default's square at 0.
    void SetUp() override {
        DialogFixture::SetUp();
        AddSquare(0, 0);
        for (const char* name : {"a", "b", "c"}) {
            const uint32_t id = doc.AddSurface(name);
            AddSquare(static_cast<float>(doc.surfaces.size()) * 4, id);
        }
        RecomputeAndAsk(doc.model);
        dialog.Open();
    }

    Surface& Record(int index) { return *doc.surfaces[static_cast<size_t>(index)]; }

    // The dialog is not passed this object, yet its boxes are collected here, so it must be alive
    // while the dialog runs. Being declared first, it is destroyed after the dialog.
    HeadlessMessages boxes;
    SurfaceDialog dialog{doc, selection};
};

TEST_F(SurfaceDialogTest, OpensWithTheSurfaceNamesAndNothingChosen) {
    EXPECT_EQ(dialog.Title(), "Modify Surface");
    EXPECT_EQ(dialog.Items(S::kList), (std::vector<std::string>{"default", "a", "b", "c"}));
    EXPECT_TRUE(dialog.Chosen(S::kList).empty());
    EXPECT_EQ(dialog.Text(S::kPolys), "0");
    for (int id : {S::kAddSelection, S::kDelete, S::kDiscard, S::kClone}) EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    EXPECT_TRUE(dialog.IsEnabled(S::kCreate));
}

TEST_F(SurfaceDialogTest, DefaultAloneCannotBeDiscardedButWithOthersDiscardSkipsIt) {
    dialog.Choose(S::kList, {0});
    EXPECT_EQ(dialog.Text(S::kName), "default");
    EXPECT_EQ(dialog.Text(S::kId), "0");
    // One chosen line pads the count to four digits; with nothing chosen the field reads "0".
    EXPECT_EQ(dialog.Text(S::kPolys), "0001");
    EXPECT_EQ(dialog.Text(S::kColor), "00ffffff");
    EXPECT_FALSE(dialog.IsEnabled(S::kDiscard));
    EXPECT_FALSE(dialog.IsEnabled(S::kDelete));
    EXPECT_TRUE(dialog.IsEnabled(S::kClone));
    EXPECT_FALSE(dialog.IsEnabled(S::kAddSelection)) << "no poly is selected";

    dialog.Choose(S::kList, {0, 2});
    EXPECT_TRUE(dialog.IsEnabled(S::kDiscard));
    EXPECT_FALSE(dialog.IsEnabled(S::kClone));
    // Read before the click, because b's record goes with the discard and index 2 then holds c.
    const uint32_t bId = Record(2).id;
    dialog.Click(S::kDiscard);
    EXPECT_EQ(doc.surfaces.size(), 3u);
    EXPECT_STREQ(Record(0).name, "default");
    EXPECT_EQ(dialog.Items(S::kList), (std::vector<std::string>{"default", "a", "c"}));
    EXPECT_EQ(doc.model.polys[2].surface, 0u) << "b's poly went back to surface 0";
    EXPECT_EQ(doc.model.polyCount, 4) << "discarding keeps the polys";
    // Ids are single bits of one mask, and b's bit has to be clear again before another surface
    // can take it.
    EXPECT_EQ(doc.surfaceIds.taken & bId, 0u);
    EXPECT_TRUE(dialog.ChosenIndices().empty());
}

TEST_F(SurfaceDialogTest, DeleteRemovesTheChosenSurfacesWithTheirPolys) {
    selection.SelectPoly(doc.model, 2, true);  // b's poly, which moves to slot 1
    dialog.Choose(S::kList, {1, 3});
    dialog.Click(S::kDelete);
    EXPECT_EQ(selection.Polys(), std::vector<int32_t>{1}) << "the selection follows the poly to its new slot";
    EXPECT_EQ(dialog.Items(S::kList), (std::vector<std::string>{"default", "b"}));
    ASSERT_EQ(doc.surfaces.size(), 2u);
    EXPECT_STREQ(Record(1).name, "b");
    EXPECT_EQ(doc.model.polyCount, 2);
    // Four squares brought 16 corners; the eight under a's and c's polys go with them.
    EXPECT_EQ(doc.model.verts.count, 8);
}

TEST_F(SurfaceDialogTest, SeveralChosenShowTheirIdsEachFollowedByABlank) {
    dialog.Choose(S::kList, {1, 2, 3});
    EXPECT_EQ(dialog.Text(S::kName), "[multiple]");
    EXPECT_EQ(dialog.Text(S::kId), "1 2 4 ");
    EXPECT_EQ(dialog.Text(S::kPolys), "0003");
    EXPECT_EQ(dialog.Text(S::kColor), "00ffffff");
    dialog.Type(S::kId, "16");
    dialog.Type(S::kName, "renamed");
    EXPECT_EQ(Record(1).id, 1u) << "typing in ID does nothing while several are chosen";
    EXPECT_STREQ(Record(1).name, "a");

    Record(3).SetColor(0x123456);
    dialog.Choose(S::kList, {1, 3});
    EXPECT_EQ(dialog.Text(S::kColor), "") << "the colours differ";
}

TEST_F(SurfaceDialogTest, ColourIsReadAsHexWithTheDialogsOwnPrefix) {
    dialog.Choose(S::kList, {1, 2});
    dialog.Type(S::kColor, "ff0000");
    EXPECT_EQ(Record(1).colour, 0xFF0000u);
    EXPECT_EQ(Record(2).colour, 0xFF0000u);
    // The edit also reaches the colour held on the polys of the chosen surfaces, while c's poly
    // stays white.
    EXPECT_EQ(doc.model.polys[1].colour, 0xFF0000u);
    EXPECT_EQ(doc.model.polys[2].colour, 0xFF0000u);
    EXPECT_EQ(doc.model.polys[3].colour, 0xFFFFFFu);

    // With its own prefix the text reads as 0x0xff0000, whose value ends at
    // the second x.
    dialog.Type(S::kColor, "0xff0000");
    EXPECT_EQ(Record(1).colour, 0u);
    EXPECT_EQ(doc.model.polys[2].colour, 0u);

    // Text that is no number changes nothing, an empty edit included.
    for (const char* text : {"", "zz", " "}) {
        dialog.Type(S::kColor, text);
        EXPECT_EQ(Record(1).colour, 0u) << text;
    }
    // Thirteen hex digits need more than 32 bits. The value is clamped, not cut to its low eight
    // digits, which would give 0x67890abc.
    dialog.Type(S::kColor, "1234567890abc");
    EXPECT_EQ(Record(1).colour, 0xFFFFFFFFu) << "a value beyond 32 bits is held at the largest";
}

TEST_F(SurfaceDialogTest, IndeterminateHiddenGoesToUncheckedThenChecked) {
    // a is hidden and b is not, which gives the mixed state; neither is locked, so that box is
    // plainly unchecked.
    Record(1).SetProps(SurfaceProp::Hidden);
    dialog.Choose(S::kList, {1, 2});
    ASSERT_EQ(dialog.Check(S::kHidden), CheckState::Indeterminate);
    EXPECT_EQ(dialog.Check(S::kLocked), CheckState::Unchecked);

    dialog.Click(S::kHidden);
    EXPECT_EQ(dialog.Check(S::kHidden), CheckState::Unchecked);
    EXPECT_EQ(Record(1).props, 0u);
    EXPECT_EQ(Record(2).props, 0u);

    dialog.Click(S::kHidden);
    EXPECT_EQ(dialog.Check(S::kHidden), CheckState::Checked);
    EXPECT_EQ(Record(1).props, SurfaceProp::Hidden);
    EXPECT_EQ(Record(2).props, SurfaceProp::Hidden);
    EXPECT_EQ(doc.model.polys[1].state, SurfaceProp::Hidden);

    // From checked the platform moves on to indeterminate, which the dialog
    // shows as unchecked.
    dialog.Click(S::kHidden);
    EXPECT_EQ(dialog.Check(S::kHidden), CheckState::Unchecked);
    EXPECT_EQ(Record(2).props, 0u);

    dialog.Choose(S::kList, {});
    EXPECT_EQ(dialog.Check(S::kHidden), CheckState::Indeterminate);
    EXPECT_FALSE(dialog.IsEnabled(S::kHidden));
    EXPECT_EQ(dialog.Text(S::kName), "");
}

TEST_F(SurfaceDialogTest, ClosingSelectsTheChosenSurfacesThatAreNeitherHiddenNorLocked) {
    selection.SelectPoly(doc.model, 0, true);  // default's poly, not chosen below
    Record(2).SetProps(SurfaceProp::Hidden);
    Record(3).SetProps(SurfaceProp::Locked);
    dialog.Choose(S::kList, {1, 2, 3});
    dialog.PressOk();
    ASSERT_FALSE(dialog.IsOpen());
    // The old selection is replaced, not added to: poly 0 drops out, and a is the one chosen
    // surface that is neither hidden nor locked. Its four corners make up the vertex count.
    EXPECT_EQ(selection.Polys(), std::vector<int32_t>{1});
    EXPECT_EQ(selection.VertexCount(), 4);
    EXPECT_EQ(doc.model.polys[0].selected, 0);
    EXPECT_EQ(Record(1).selected, 1);
    EXPECT_EQ(Record(2).selected, 0);
    EXPECT_EQ(Record(3).selected, 0);
}

// Cancel undoes nothing here: closing either way turns the chosen lines into the selection, in
// this case c's poly 3.
TEST_F(SurfaceDialogTest, TheCloseBoxSelectsTheSameWay) {
    dialog.Choose(S::kList, {3});
    dialog.PressCancel();
    EXPECT_EQ(selection.Polys(), std::vector<int32_t>{3});
}

TEST_F(SurfaceDialogTest, CreateMovesTheSelectedPolysIntoANewSurface) {
    // a is made green and locked so that the moved poly can be seen to take white and no props
    // from the new surface instead of keeping a's.
    Record(1).SetColor(0x00FF00);
    Record(1).SetProps(SurfaceProp::Locked);
    selection.SelectPoly(doc.model, 1, true);
    dialog.Click(S::kCreate);
    ASSERT_EQ(doc.surfaces.size(), 5u);
    EXPECT_STREQ(Record(4).name, "new surface");
    // Ids 1, 2 and 4 are taken, so the next free bit is 8.
    EXPECT_EQ(Record(4).id, 8u);
    EXPECT_EQ(doc.model.polys[1].surface, 8u);
    EXPECT_EQ(doc.model.polys[1].colour, 0xFFFFFFu);
    EXPECT_EQ(doc.model.polys[1].state, 0u);
    EXPECT_EQ(dialog.Items(S::kList).back(), "new surface");
}

TEST_F(SurfaceDialogTest, CreateWithEveryIdTakenWarnsAndUsesDefault) {
    // All 32 bits are set, which leaves no id to hand out.
    doc.surfaceIds.taken = 0xFFFFFFFFu;
    selection.SelectPoly(doc.model, 1, true);
    dialog.Click(S::kCreate);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Out of surfaces.  Using default");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Warning");
    EXPECT_EQ(doc.model.polys[1].surface, 0u) << "the polys went to the first id-0 surface";
    // Compared with the record count and not a fixed number: whether or not a record was added,
    // lines and records must stay equal in number.
    EXPECT_EQ(dialog.Items(S::kList).size(), doc.surfaces.size());
}

TEST_F(SurfaceDialogTest, AddSelectionPutsTheSelectedPolysIntoTheChosenSurface) {
    selection.SelectPoly(doc.model, 0, true);
    dialog.Choose(S::kList, {2});
    ASSERT_TRUE(dialog.IsEnabled(S::kAddSelection));
    dialog.Click(S::kAddSelection);
    EXPECT_EQ(doc.model.polys[0].surface, Record(2).id);
    // With several chosen the button keeps its state but does nothing.
    dialog.Choose(S::kList, {1, 3});
    selection.SelectPoly(doc.model, 3, true);
    dialog.Click(S::kAddSelection);
    EXPECT_EQ(doc.model.polys[3].surface, 4u);
}

TEST_F(SurfaceDialogTest, NameAndIdEditsChangeTheOneChosenRecord) {
    dialog.Choose(S::kList, {2});
    dialog.Type(S::kName, "a name much longer than thirty-one characters");
    // The first 31 characters are kept, and the record, the list line and the edit all show the
    // cut name.
    EXPECT_STREQ(Record(2).name, "a name much longer than thirty-");
    EXPECT_EQ(dialog.Items(S::kList)[2], "a name much longer than thirty-");
    EXPECT_EQ(dialog.Text(S::kName), "a name much longer than thirty-");
    EXPECT_EQ(dialog.Chosen(S::kList), std::vector<int>{2}) << "the renamed line stays chosen";

    // Text without leading digits leaves the id at 2, while "4 and more" is read up to the blank
    // as 4.
    dialog.Type(S::kId, "abc");
    EXPECT_EQ(Record(2).id, 2u);
    dialog.Type(S::kId, "4 and more");
    EXPECT_EQ(Record(2).id, 4u);
    // Polys belong to a surface by id value alone. With b and c both on 4, the count for b finds
    // c's poly, and poly 2, still on 2, matches no record.
    EXPECT_EQ(Record(2).CountPolys(), 1) << "b now holds c's poly, on id 4, and no longer its own";
    EXPECT_EQ(doc.model.polys[2].surface, 2u) << "the polys keep their surface values";
}

TEST_F(SurfaceDialogTest, CloneAddsTheCloneAsTheLastLine) {
    dialog.Choose(S::kList, {1});
    dialog.Click(S::kClone);
    // The clone is record 4 and brings a copy of a's one poly, so the poly count goes from 4 to 5.
    ASSERT_EQ(doc.surfaces.size(), 5u);
    EXPECT_EQ(dialog.Items(S::kList).back(), std::string(Record(4).name));
    EXPECT_EQ(doc.model.polyCount, 5);
}

// Each line names the record at its index, whichever way a clone fails.
TEST_F(SurfaceDialogTest, FailedClonesKeepTheLinesInStepWithTheRecords) {
    const auto linesMatchRecords = [&] {
        const std::vector<std::string> lines = dialog.Items(S::kList);
        // The counts are compared first, so that the loop can index both lists with i.
        if (lines.size() != doc.surfaces.size()) return false;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != doc.surfaces[i]->name) return false;
        return true;
    };
    dialog.Choose(S::kList, {1});

    const int32_t polys = doc.model.polyCount;
    // Raising the count alone makes the model look full. It is put back right after the click, as
    // no polys were added to match it.
    doc.model.polyCount = kMaxPolys;  // no room for a's poly again
    dialog.Click(S::kClone);
    doc.model.polyCount = polys;
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Surface is too big to clone");
    EXPECT_TRUE(linesMatchRecords()) << "a refused clone adds no line";

    // Running out of ids ends differently from running out of polys: the new record is already
    // appended, on id 0, and stays.
    doc.surfaceIds.taken = 0xFFFFFFFFu;
    dialog.Click(S::kClone);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "Clone Failed:  Out of surfaces");
    EXPECT_EQ(doc.surfaces.back()->id, 0u);
    EXPECT_TRUE(linesMatchRecords()) << "the id-0 record left behind gets its line";
}

}  // namespace
