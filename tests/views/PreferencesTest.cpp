/*
 * Runs commands through a whole Editor with an in-memory profile and headless dialogs, and checks
 * what a preference changes outside the dialog: undo depth, backup files, the OBJ header and where
 * a report appears. Answers are set up before the command that needs them, because the dialog or
 * file prompt is met inside Execute. Three tests change a preference through the Preferences
 * command; the last writes it into the session and calls ApplyPreferences itself.
 */
#include "views/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "views/PreferencesDialog.h"
#include "files/ReplaceFile.h"
#include "formats/FormatTable.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"

TEST(Preferences, TheUndoDepthAndLivePanesTakeEffectAndTheShellIsTold) {
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor(profile);
    int told = 0;
    // Counts the calls, so that one accepted dialog can be told from a cancelled one.
    editor.GetShell().preferencesChanged = [&told] { ++told; };
    ui.QueueDriver([](Dialog& d) {
        d.Type(PreferencesDialog::kUndoDepth, "3");
        d.Click(PreferencesDialog::kLivePanes);
        d.PressOk();
    });
    ASSERT_EQ(editor.Execute(CommandId::Preferences), Editor::Outcome::Done);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(editor.Session().view.livePanes, 0);
    // Each cube is one undoable command whose own dialog needs a queued driver. Six are made at a
    // depth of 3, so the undo position ends at 3 instead of 6.
    for (int i = 0; i < 6; ++i) {
        ui.QueueDriver([](Dialog& d) { d.PressOk(); });
        editor.Execute(CommandId::CreateCube);
    }
    EXPECT_EQ(editor.Doc().UndoPosition(), 3);
    // Cancelled: nothing changes and the shell hears nothing.
    ui.QueueDriver([](Dialog& d) {
        d.Type(PreferencesDialog::kUndoDepth, "50");
        d.PressCancel();
    });
    editor.Execute(CommandId::Preferences);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(editor.Session().preferences.undoDepth, 3);
}

TEST(Preferences, TheBackupSwitchDecidesWhetherSavesKeepThePreviousVersion) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side out of each other's folder; whatever
    // an earlier process with the same id left there is cleared first.
    const fs::path folder = fs::path(testing::TempDir()) / ("quarn_backups_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string ship = (folder / "ship.qrn").string();
    const std::string copy = (folder / "ship.obj").string();
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor(profile);
    auto cube = [&] {
        ui.QueueDriver([](Dialog& d) { d.PressOk(); });
        editor.Execute(CommandId::CreateCube);
    };
    // Adds a cube, so the model differs from the last one written, then writes both files: the
    // document through Save As and the OBJ through the export command looked up in the format
    // table. Each file name is queued just before the command that takes it.
    auto save = [&] {
        cube();
        ui.QueueFile(ship);
        editor.Execute(CommandId::FileSaveAs);
        ui.QueueFile(copy);
        editor.Execute(FindFileFormat("Wavefront OBJ")->exportModel.command);
    };
    // On by default: the second save of each keeps the first as NAME~.
    save();
    save();
    EXPECT_TRUE(fs::exists(ship + "~"));
    EXPECT_TRUE(fs::exists(copy + "~"));
    // The backups made so far have to go, or they would still be found by the checks after the
    // switch is turned off.
    fs::remove(ship + "~");
    fs::remove(copy + "~");
    ui.QueueDriver([](Dialog& d) {
        d.Click(PreferencesDialog::kKeepBackups);
        d.PressOk();
    });
    ASSERT_EQ(editor.Execute(CommandId::Preferences), Editor::Outcome::Done);
    EXPECT_EQ(editor.Session().preferences.keepBackups, 0);
    save();
    EXPECT_TRUE(fs::exists(ship));
    EXPECT_FALSE(fs::exists(ship + "~"));
    EXPECT_FALSE(fs::exists(copy + "~"));
    // The choice is the editor's: writes outside its commands keep theirs.
    EXPECT_TRUE(BackupsWanted());
    fs::remove_all(folder);
}

TEST(Preferences, TheClassicObjSwitchDecidesTheFrameOfOurObjFiles) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / ("quarn_objframe_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string obj = (folder / "cube.obj").string();
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor(profile);
    ui.QueueDriver([](Dialog& d) { d.PressOk(); });
    editor.Execute(CommandId::CreateCube);
    // Exports again on each call, so the line read follows the preference in force at that moment.
    // The stream is local and closes on return, before the next export writes to the same path.
    auto firstLine = [&] {
        ui.QueueFile(obj);
        editor.Execute(FindFileFormat("Wavefront OBJ")->exportModel.command);
        std::ifstream in(obj);
        std::string line;
        std::getline(in, line);
        return line;
    };
    EXPECT_EQ(firstLine(), "# Wavefront OBJ exported by Quarn 1.6.2");
    ui.QueueDriver([](Dialog& d) {
        // The switch starts off, so one click turns it on and the version in the header shortens
        // from 1.6.2 to 1.6.
        d.Click(PreferencesDialog::kClassicObj);
        d.PressOk();
    });
    ASSERT_EQ(editor.Execute(CommandId::Preferences), Editor::Outcome::Done);
    EXPECT_EQ(editor.Session().preferences.classicObj, 1);
    EXPECT_EQ(firstLine(), "# Wavefront OBJ exported by Quarn 1.6");
    fs::remove_all(folder);
}

// Reduce Verts tells its count in a box, as session scripts expect; with
// the preference the shell shows it in one line of the status bar instead.
// Without a shell to show it the box stays.
TEST(Preferences, QuietReduceVertsReportsInTheStatusBarInsteadOfABox) {
    struct Case {
        int quiet;
        bool shellListens;
        size_t boxes;
        const char* reported;
    };
    const Case cases[] = {
        {0, true, 1, ""},
        {1, true, 0, "Reduced 8 verts. There are 8 verts remaining."},
        {1, false, 1, ""},
    };
    for (const Case& c : cases) {
        HeadlessMessages messages;
        HeadlessUi ui;
        MemoryProfile profile;
        Editor editor(profile);
        // No dialog is involved here, so the value has to be put in force by the ApplyPreferences
        // call that follows.
        editor.Session().preferences.quietReduceVerts = c.quiet;
        ApplyPreferences(editor);
        std::string reported;
        if (c.shellListens) editor.GetShell().report = [&reported](const std::string& text) { reported = text; };
        // Set once instead of queued, this driver answers whichever dialogs the four commands
        // below open.
        ui.SetDriver([](Dialog& d) { d.PressOk(); });
        // The cube has 8 verts and its clone brings them to 16; reducing merges the 8 doubles
        // away, which leaves 8 and gives both numbers in the reported line.
        for (int id : {CommandId::CreateCube, CommandId::Clone, CommandId::SelectAll, CommandId::ReduceVerts})
            ASSERT_EQ(editor.Execute(id), Editor::Outcome::Done) << id;
        EXPECT_EQ(editor.Doc().model.VertexCount(), 8);
        EXPECT_EQ(messages.Boxes().size(), c.boxes) << c.quiet << c.shellListens;
        EXPECT_EQ(reported, c.reported);
    }
}
