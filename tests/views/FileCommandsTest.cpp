/*
 * Checks the recent file list against an in-memory profile: order, limit of four, duplicates, and
 * what is written back.
 */
#include <gtest/gtest.h>

#include "views/FileCommands.h"

TEST(RecentFileList, KeepsTheLastFourNewestFirstEachOnce) {
    MemoryProfile profile;
    RecentFileList list(profile);
    // After c the list is c, b, a. The second b moves to the front, d follows, and e pushes out a.
    for (const char* p : {"a.qrn", "b.qrn", "c.qrn", "b.qrn", "d.qrn", "e.qrn"}) list.Add(p);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"e.qrn", "d.qrn", "b.qrn", "c.qrn"}));
    EXPECT_EQ(profile.ReadRecentFiles(), list.Entries());
    EXPECT_EQ(list.MenuText(0), "&1 e.qrn");
    EXPECT_EQ(list.MenuText(4), "");
    EXPECT_EQ(list.Entry(-1), "");
    list.Remove(1);
    // An index past the end removes nothing.
    list.Remove(7);
    EXPECT_EQ(profile.ReadRecentFiles(), (std::vector<std::string>{"e.qrn", "b.qrn", "c.qrn"}));
    list.Add("");
    EXPECT_EQ(list.Count(), 3);
}

TEST(RecentFileList, ReadsWhatTheProfileKeptWithoutDuplicatesOrExtras) {
    MemoryProfile profile;
    // Blanks and repeats do not use up the four places.
    profile.WriteRecentFiles({"a.qrn", "", "a.qrn", "b.qrn", "c.qrn", "d.qrn", "e.qrn"});
    RecentFileList list(profile);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"a.qrn", "b.qrn", "c.qrn", "d.qrn"}));
}
