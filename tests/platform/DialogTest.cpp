/*
 * Drives dialogs without a screen: the tests act as the user through Click, Type, Choose, Slide
 * and PressOk, then look at control state, the result code and the order in which handlers ran.
 * ProbeDialog supplies the controls and logs its handlers. The later tests run dialogs through
 * Ui(), where a HeadlessUi in scope answers from queues and drivers, and HeadlessMessages does the
 * same for message boxes. Such an object has to exist before the call it is meant to answer. The
 * number parsers and formatters behind the edits are tested directly as well.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"

namespace {

// A small dialog with one control of each kind that has behaviour of its
// own, recording the events it receives.
class ProbeDialog : public Dialog {
public:
    static constexpr int kEdit = 100, kDigits = 101, kSize = 102, kRatio = 103;
    static constexpr int kTwo = 110, kThree = 111, kRadioA = 112, kRadioB = 113, kOther = 114;
    static constexpr int kButton = 120, kList = 130, kMulti = 131, kCombo = 132, kSlider = 140;

    // Add and its relatives return a reference to the stored control, so options such as group,
    // items and the slider's range are set on the dialog's own control. The two radio groups
    // differ only in their group number.
    ProbeDialog() : Dialog(900, "Probe", {0, 0, 200, 100}) {
        AddEdit(kEdit, {});
        AddIntEdit(kDigits, "Count", 2, 64, {}).digitsOnly = true;
        AddIntEdit(kSize, "Faces", 3, 64, {});
        AddFloatEdit(kRatio, "Scale U", 0.001, 10000.0, {});
        Add(ControlKind::CheckBox, kTwo, "Two", {});
        Add(ControlKind::CheckBox3, kThree, "Three", {});
        Add(ControlKind::RadioButton, kRadioA, "A", {}).group = 1;
        Add(ControlKind::RadioButton, kRadioB, "B", {}).group = 1;
        Add(ControlKind::RadioButton, kOther, "Other group", {}).group = 2;
        Add(ControlKind::PushButton, kButton, "Press", {});
        Add(ControlKind::ListBox, kList, "", {}).items = {"a", "b", "c"};
        Add(ControlKind::MultiListBox, kMulti, "", {}).items = {"a", "b", "c", "d"};
        Add(ControlKind::DropDownList, kCombo, "", {}).items = {"Wireframe", "Solid"};
        Control& s = Add(ControlKind::Slider, kSlider, "", {});
        s.sliderMin = 256;
        s.sliderMax = 1024;
        Add(ControlKind::DefaultButton, kIdOk, "OK", {});
        Add(ControlKind::PushButton, kIdCancel, "Cancel", {});
    }

    // Handlers append here in the order they run, so one comparison checks which handlers ran, in
    // what order and, for edits, with what text.
    std::vector<std::string> events;
    // While true, OnOk answers false and the dialog stays open.
    bool refuseOk = false;

    using Dialog::DeleteItem;
    using Dialog::InsertItem;
    using Dialog::SetCheck;
    using Dialog::SetChosen;
    using Dialog::SetEnabled;

protected:
    // Gives each checked number field a value within its range. An empty text is not a number, so
    // without these the tests that press OK would be stopped by a field they do not care about.
    void OnInit() override {
        events.push_back("init");
        SetText(kDigits, "4");
        SetText(kSize, "4");
        SetText(kRatio, "1");
    }
    void OnClick(int id) override { events.push_back("click " + std::to_string(id)); }
    void OnSelChange(int id) override { events.push_back("sel " + std::to_string(id)); }
    // Records the text as it stands when the edit is left, after any characters have been filtered
    // out.
    void OnEditKillFocus(int id) override { events.push_back("leave " + std::to_string(id) + " " + Text(id)); }
    bool OnOk() override {
        events.push_back("ok");
        return !refuseOk;
    }
    void OnCancel() override { events.push_back("cancel"); }
};

TEST(DialogTest, ThreeStateBoxCyclesUncheckedCheckedIndeterminate) {
    ProbeDialog d;
    d.Open();
    // The box starts unchecked, so three clicks make the full cycle and the fourth shows that it
    // starts over.
    const CheckState expected[] = {CheckState::Checked, CheckState::Indeterminate, CheckState::Unchecked,
                                   CheckState::Checked};
    for (CheckState want : expected) {
        ASSERT_TRUE(d.Click(ProbeDialog::kThree));
        EXPECT_EQ(d.Check(ProbeDialog::kThree), want);
    }
    // A two-state box only toggles, and cannot be put into the third state.
    d.Click(ProbeDialog::kTwo);
    d.Click(ProbeDialog::kTwo);
    EXPECT_EQ(d.Check(ProbeDialog::kTwo), CheckState::Unchecked);
    d.SetCheck(ProbeDialog::kTwo, CheckState::Indeterminate);
    EXPECT_EQ(d.Check(ProbeDialog::kTwo), CheckState::Unchecked);
}

TEST(DialogTest, RadioButtonClearsOnlyItsOwnGroup) {
    ProbeDialog d;
    d.Open();
    // The button of the other group is set first, so that the two clicks that follow could clear
    // it if groups were ignored.
    d.Click(ProbeDialog::kOther);
    d.Click(ProbeDialog::kRadioA);
    d.Click(ProbeDialog::kRadioB);
    EXPECT_EQ(d.Check(ProbeDialog::kRadioA), CheckState::Unchecked);
    EXPECT_EQ(d.Check(ProbeDialog::kRadioB), CheckState::Checked);
    EXPECT_EQ(d.Check(ProbeDialog::kOther), CheckState::Checked);
}

TEST(DialogTest, UserActionsReachOnlyUsableControlsOfTheRightKind) {
    ProbeDialog d;
    // The dialog has been built but not opened, so even an enabled button refuses the click.
    EXPECT_FALSE(d.Click(ProbeDialog::kButton)) << "a dialog that is not open takes no clicks";
    d.Open();
    d.SetEnabled(ProbeDialog::kButton, false);
    EXPECT_FALSE(d.Click(ProbeDialog::kButton));
    EXPECT_FALSE(d.Click(999));
    EXPECT_FALSE(d.Type(ProbeDialog::kButton, "x"));
    EXPECT_FALSE(d.Choose(ProbeDialog::kList, {0, 1})) << "a single-choice list takes one line";
    // The list has three lines, numbered 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(d.Choose(ProbeDialog::kList, {3}));
    EXPECT_FALSE(d.Slide(ProbeDialog::kEdit, 3));
    // A refused action must not reach a handler either; only the init event from Open is there.
    EXPECT_EQ(d.events, std::vector<std::string>{"init"});
}

TEST(DialogTest, TypingLeavesTheEditAndDigitsOnlyEditsDropOtherCharacters) {
    ProbeDialog d;
    d.Open();
    ASSERT_TRUE(d.Type(ProbeDialog::kEdit, "hull"));
    ASSERT_TRUE(d.Type(ProbeDialog::kDigits, "-1a2"));
    // The minus sign and the letter are dropped and the digits keep their order, so "-1a2" becomes
    // "12".
    EXPECT_EQ(d.Text(ProbeDialog::kDigits), "12");
    EXPECT_EQ(d.events, (std::vector<std::string>{"init", "leave 100 hull", "leave 101 12"}));
}

TEST(DialogTest, ListsKeepTheirChosenLinesAsLinesComeAndGo) {
    ProbeDialog d;
    d.Open();
    ASSERT_TRUE(d.Choose(ProbeDialog::kMulti, {3, 0, 2}));
    // Chosen lines are reported in ascending order, whatever order they were picked in.
    EXPECT_EQ(d.Chosen(ProbeDialog::kMulti), (std::vector<int>{0, 2, 3}));
    d.DeleteItem(ProbeDialog::kMulti, 2);
    EXPECT_EQ(d.Chosen(ProbeDialog::kMulti), (std::vector<int>{0, 2}));
    d.InsertItem(ProbeDialog::kMulti, 1, "new");
    EXPECT_EQ(d.Chosen(ProbeDialog::kMulti), (std::vector<int>{0, 3}));
    EXPECT_EQ(d.Items(ProbeDialog::kMulti), (std::vector<std::string>{"a", "new", "b", "d"}));

    ASSERT_TRUE(d.Choose(ProbeDialog::kCombo, {1}));
    // The text of a drop-down list is that of its chosen line.
    EXPECT_EQ(d.Text(ProbeDialog::kCombo), "Solid");
    EXPECT_EQ(d.events.back(), "sel 132");
}

TEST(DialogTest, SliderStaysWithinItsRange) {
    ProbeDialog d;
    d.Open();
    d.Slide(ProbeDialog::kSlider, 5000);
    // A position outside the range is moved to the nearer end, so 5000 becomes 1024 and 10 becomes
    // 256.
    EXPECT_EQ(d.SliderPosition(ProbeDialog::kSlider), 1024);
    d.Slide(ProbeDialog::kSlider, 10);
    EXPECT_EQ(d.SliderPosition(ProbeDialog::kSlider), 256);
}

// One text typed into a field before OK, and the message box it should bring up.
struct CheckCase {
    int id;
    const char* text;
    const char* message;  // empty: accepted
};

TEST(DialogTest, OkChecksNumbersAndNamesTheFieldAndItsRange) {
    // Both ends of a range are accepted: 64, 10000 and 1e-3, which equals the lower limit 0.001.
    // Blanks around a number are ignored, but 4.5 is no integer even though it lies between 3 and
    // 64.
    const CheckCase cases[] = {
        {ProbeDialog::kSize, "65", "Faces: Please enter an integer between 3 and 64."},
        {ProbeDialog::kSize, "4.5", "Faces: Please enter an integer between 3 and 64."},
        {ProbeDialog::kSize, " 64 ", ""},
        {ProbeDialog::kRatio, "0", "Scale U: Please enter a number between 0.001 and 10000."},
        {ProbeDialog::kRatio, "abc", "Scale U: Please enter a number between 0.001 and 10000."},
        {ProbeDialog::kRatio, "10000", ""},
        {ProbeDialog::kRatio, "1e-3", ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.text);
        HeadlessMessages boxes;
        ProbeDialog d;
        d.Open();
        d.Type(c.id, c.text);
        // The answer tells that the press was taken and not that the values were accepted, so it
        // is true in both branches.
        EXPECT_TRUE(d.PressOk());
        if (*c.message) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.message);
            EXPECT_TRUE(d.IsOpen());
            // The focus goes to the field at fault, so the user can correct it at once.
            EXPECT_EQ(d.FocusId(), c.id);
            EXPECT_EQ(d.events.back(), "leave " + std::to_string(c.id) + " " + c.text) << "OK never ran";
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_FALSE(d.IsOpen());
            EXPECT_EQ(d.Result(), kIdOk);
        }
    }
}

TEST(DialogTest, OkAndCancelEndTheRunOnlyWhenThePresenterAgrees) {
    ProbeDialog d;
    d.Open();
    d.refuseOk = true;
    d.Click(kIdOk);
    EXPECT_TRUE(d.IsOpen());
    // OnCancel returns nothing, so unlike OK it cannot keep the dialog open, and refuseOk has no
    // effect here.
    d.Click(kIdCancel);
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.Result(), kIdCancel);
    EXPECT_FALSE(d.PressOk()) << "a closed dialog takes no OK";
    EXPECT_EQ(d.events, (std::vector<std::string>{"init", "ok", "cancel"}));
    d.Open();
    // Opening again clears the result of the previous run.
    EXPECT_EQ(d.Result(), 0);
}

TEST(DialogTest, ParsersTakeWholeNumbersOnly) {
    // The starting value shows that a failed parse leaves the output untouched: i is still 7 after
    // three refusals.
    int i = 7;
    EXPECT_FALSE(ParseIntText("", i));
    EXPECT_FALSE(ParseIntText("12x", i));
    EXPECT_FALSE(ParseIntText("99999999999", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(ParseIntText(" -12 ", i));
    EXPECT_EQ(i, -12);
    double f = 0;
    EXPECT_FALSE(ParseFloatText("nan", f));
    EXPECT_FALSE(ParseFloatText("1e999", f));
    // Finite as a double but not as the model's floats.
    EXPECT_FALSE(ParseFloatText("1e39", f));
    EXPECT_FALSE(ParseFloatText("-3.5e38", f));
    // The largest float is about 3.4028e38, so 3.4e38 still fits while -3.5e38 does not.
    EXPECT_TRUE(ParseFloatText("3.4e38", f));
    EXPECT_TRUE(ParseFloatText("600.7", f));
    EXPECT_EQ(FormatFloat(0.1), "0.1");
    EXPECT_EQ(FormatFloat(600.7), "600.7");
}

// A toolkit may install the desktop's locale for the whole process; the
// edits keep writing and reading the decimal point all the same.
TEST(DialogTest, NumbersKeepTheDecimalPointInALocaleWithADecimalComma) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
        if (setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    char probe[16];
    // Plain snprintf follows the locale, so this proves that a decimal comma is really in force
    // during the calls below.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string shown = FormatFloat(0.5);
    double f = 0;
    const bool read = ParseFloatText("600.7", f);
    const bool commaRead = ParseFloatText("600,7", f);
    // The locale belongs to the whole process, so it is restored before any assertion; a failing
    // ASSERT returns at once and would leave the comma in place for later tests.
    setlocale(LC_NUMERIC, before.c_str());
    ASSERT_STREQ(probe, "0,5") << comma << " has no decimal comma";
    EXPECT_EQ(shown, "0.5");
    EXPECT_TRUE(read);
    EXPECT_FALSE(commaRead);
}

TEST(HeadlessUiTest, RunModalHandsTheOpenDialogToQueuedDriversThenTheStandingOne) {
    HeadlessUi ui;
    // A queued driver serves one dialog and the standing one takes over when the queue is empty.
    // RunModal has opened the dialog by then, since Type and PressOk need it open.
    ui.QueueDriver([](Dialog& d) {
        d.Type(ProbeDialog::kSize, "12");
        d.PressOk();
    });
    ui.SetDriver([](Dialog& d) { d.Click(ProbeDialog::kButton); });  // leaves it open

    ProbeDialog first;
    EXPECT_EQ(Ui().RunModal(first), kIdOk);
    EXPECT_EQ(first.Text(ProbeDialog::kSize), "12");

    ProbeDialog second;
    EXPECT_EQ(Ui().RunModal(second), kIdCancel) << "a dialog its driver left open is cancelled";
    EXPECT_EQ(second.events, (std::vector<std::string>{"init", "click 120", "cancel"}));
    EXPECT_EQ(ui.DialogsRun(), (std::vector<std::string>{"Probe", "Probe"}));
}

TEST(HeadlessUiTest, WithoutAHeadlessUiEveryQuestionIsCancelled) {
    ProbeDialog d;
    // With no HeadlessUi in scope the default answer is cancel. This also relies on the objects of
    // other tests having withdrawn themselves when destroyed.
    EXPECT_EQ(Ui().RunModal(d), kIdCancel);
    EXPECT_FALSE(Ui().ChooseFile(FileRequest{}).has_value());
    EXPECT_FALSE(Ui().ChooseColor(0x123456).has_value());
}

TEST(HeadlessUiTest, FileAnswersTakeTheDefaultExtensionAndAskBeforeReplacing) {
    const std::string dir = ::testing::TempDir();
    const std::string existing = dir + "/quarn_dialog_existing.qrn";
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // first question.
    std::ofstream(existing) << "x";

    HeadlessMessages boxes;
    HeadlessUi ui;
    FileRequest save;
    save.save = true;
    save.defaultExtension = "QRN";
    save.overwritePrompt = true;

    ui.QueueFile(dir + "/quarn_dialog_new");
    // The name has no extension and gets ".QRN". No such file exists, so no replace question is
    // asked, which the count of one box further down confirms.
    EXPECT_EQ(Ui().ChooseFile(save).value_or(""), dir + "/quarn_dialog_new.QRN");

    boxes.Queue(MessageAnswer::No);
    ui.QueueFile(existing);
    EXPECT_FALSE(Ui().ChooseFile(save).has_value());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "quarn_dialog_existing.qrn already exists.\nDo you want to replace it?");

    boxes.Queue(MessageAnswer::Yes);
    ui.QueueFile(existing);
    EXPECT_EQ(Ui().ChooseFile(save).value_or(""), existing);

    ui.QueueFileCancel();
    EXPECT_FALSE(Ui().ChooseFile(save).has_value());
    EXPECT_FALSE(Ui().ChooseFile(save).has_value()) << "an empty queue cancels";
    // One request for each call so far: the new name, No, Yes, the queued cancel and the empty
    // queue. Cancelled questions are recorded too.
    EXPECT_EQ(ui.FileRequests().size(), 5u);

    FileRequest open;
    open.defaultExtension = "QRN";
    open.maxPath = 16;
    ui.QueueFile(dir + "/a/path/longer/than/sixteen");
    EXPECT_FALSE(Ui().ChooseFile(open).has_value()) << "a path the dialog cannot hold is not handed back";
    std::remove(existing.c_str());
}

TEST(HeadlessUiTest, ColoursComeFromTheQueueWithoutAlpha) {
    HeadlessUi ui;
    ui.QueueColor(0xFF00FF00u);
    ui.QueueColorCancel();
    // The top byte is cleared, so 0xFF00FF00 comes back as 0x0000FF00. The fallback of 1 differs
    // from the expected colour, so a missing answer would show.
    EXPECT_EQ(Ui().ChooseColor(0).value_or(1), 0x0000FF00u);
    EXPECT_FALSE(Ui().ChooseColor(0).has_value());
}

TEST(HeadlessUiTest, FileNamesAndExtensions) {
    EXPECT_EQ(FileNameOf("/models/hull.pcx"), "hull.pcx");
    EXPECT_EQ(FileNameOf("C:\\models\\hull.pcx"), "hull.pcx");
    // The dot in "a.b" belongs to the folder, so only the part after the last separator decides
    // whether an extension is missing.
    EXPECT_EQ(WithDefaultExtension("/a.b/hull", "PCX"), "/a.b/hull.PCX");
    EXPECT_EQ(WithDefaultExtension("/a/hull.pcx", "PCX"), "/a/hull.pcx");
}

}  // namespace
