/*
 * Checks the life of an autosave: naming it, writing it, opening it again, offering it for
 * recovery and removing it. The fixture gives each test a fresh directory and a document holding
 * one cube. File times are set by hand and the test for running processes is passed in as a
 * function, so recovery can be checked without waiting or starting other processes.
 */
#include "views/Autosave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace fs = std::filesystem;

namespace {

class AutosaveTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test programs running side by side apart. Only
    // the root is created here; the autosave folder is left out, so WriteAutosave has to make it.
    void SetUp() override {
        root = fs::path("/tmp") / ("qa" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = (root / "state/quarn/autosave").string();
        doc.OnNewDocument();
        Selection selection;
        doc.model.CreateCube(selection, 8, 8, 8, 1, 2, 3);
        RecomputeAndAsk(doc.model);
    }
    void TearDown() override { fs::remove_all(root); }

    // These two answer for every process id alike, so a test decides whether the writers of the
    // autosaves count as ended or still at work.
    static bool NoneRunning(long) { return false; }
    static bool AllRunning(long) { return true; }

    // Sets a file's time `seconds` from now.
    static void Age(const std::string& path, int seconds) {
        // A negative number puts the time in the past: Age(path, -100) makes the file 100 seconds
        // old.
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }

    HeadlessMessages messages;
    fs::path root;
    std::string folder;
    QuarnDoc doc;
};

}  // namespace

TEST_F(AutosaveTest, TheFolderFollowsTheStateHomeAndNamesNeverCollide) {
    EXPECT_EQ(AutosaveFolder("/s", "/h"), "/s/quarn/autosave");
    EXPECT_EQ(AutosaveFolder(nullptr, "/h"), "/h/.local/state/quarn/autosave");
    EXPECT_EQ(AutosaveFolder("relative", "/h"), "/h/.local/state/quarn/autosave");
    EXPECT_EQ(AutosaveFolder(nullptr, nullptr), "");
    std::set<std::string> names;
    // Five paths times three process ids must give fifteen different names. Two paths share a file
    // name in different directories, and one differs only in the case of its extension, so the
    // name must depend on more than the last part of the path.
    for (const char* path : {"", "/a/ship.qrn", "/b/ship.qrn", "/a/ship.QRN", "/a/odd name/\n;*.qrn"})
        for (long pid : {1L, 2L, 4000000L}) {
            const std::string name = AutosaveFileName(path, pid);
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
                      std::string::npos)
                << name;
        }
    EXPECT_EQ(AutosaveFileName("", 42), "Untitled-42.qrn");
    EXPECT_EQ(AutosaveFileName("/a/ship.qrn", 42).substr(0, 9), "ship.qrn-");
}

TEST_F(AutosaveTest, AWrittenAutosaveOpensAsTheModelAndLeavesTheDocumentAlone) {
    doc.SetPathName("/a/ship.qrn");
    doc.SetModifiedFlag(true);
    const std::string path = folder + "/" + AutosaveFileName(doc.PathName(), 77);
    ASSERT_TRUE(WriteAutosave(doc, path));
    // The folder is for its owner alone: mode 0700, with no bits for group or others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(doc.PathName(), "/a/ship.qrn");
    EXPECT_TRUE(doc.IsModified());
    QuarnDoc back;
    ASSERT_EQ(back.OnOpenDocument(path), OpenOutcome::Opened);
    ASSERT_EQ(back.model.verts.count, doc.model.verts.count);
    for (int i = 0; i < doc.model.verts.count; ++i) {
        EXPECT_EQ(back.model.verts.location[i].x, doc.model.verts.location[i].x);
        EXPECT_EQ(back.model.verts.location[i].z, doc.model.verts.location[i].z);
    }
    EXPECT_FALSE(fs::exists(path + "~"));  // no backups of autosaves
    RemoveAutosave(path);
    EXPECT_FALSE(fs::exists(path));
    RemoveAutosave(path);  // gone already: nothing happens
}

TEST_F(AutosaveTest, OnlyAutosavesOfThisDocumentNewerThanItAndLeftByEndedProcessesAreOffered) {
    const std::string model = (root / "ship.qrn").string();
    ASSERT_EQ(doc.OnSaveDocument(model), 1);
    // The saved model is set 100 seconds back so that autosaves can lie on both sides of it: those
    // at -50 and -10 are newer, the one at -200 is older.
    Age(model, -100);
    const std::string older = folder + "/" + AutosaveFileName(model, 10);
    const std::string newer = folder + "/" + AutosaveFileName(model, 11);
    const std::string stale = folder + "/" + AutosaveFileName(model, 12);
    const std::string own = folder + "/" + AutosaveFileName(model, 13);
    const std::string untitled = folder + "/" + AutosaveFileName("", 14);
    const std::string other = folder + "/" + AutosaveFileName((root / "other.qrn").string(), 15);
    for (const std::string& p : {older, newer, stale, own, untitled, other}) ASSERT_TRUE(WriteAutosave(doc, p));
    Age(older, -50);
    Age(newer, -10);
    Age(stale, -200);  // older than the saved model: its changes were saved since
    // The 13 is the asking process's own id. Its autosave is left out even though NoneRunning
    // calls that process ended. The two that remain come newest first.
    const auto found = FindRecoverable(folder, model, 13, NoneRunning);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, newer);
    EXPECT_EQ(found[0].pid, 11);
    EXPECT_EQ(found[1].path, older);
    EXPECT_TRUE(FindRecoverable(folder, model, 13, AllRunning).empty());
    const auto untitledFound = FindRecoverable(folder, "", 13, NoneRunning);
    ASSERT_EQ(untitledFound.size(), 1u);
    EXPECT_EQ(untitledFound[0].path, untitled);
    // A document whose file is gone: every autosave of it counts.
    fs::remove(model);
    // With no saved file to compare times with, the stale one counts as well, which makes three.
    // The asking process's own autosave is still left out.
    EXPECT_EQ(FindRecoverable(folder, model, 13, NoneRunning).size(), 3u);
    EXPECT_TRUE(FindRecoverable((root / "none").string(), model, 13, NoneRunning).empty());
}
