/*
 * Checks the two ways of reading a file, whole into a vector or as a stdio stream, against real
 * files, links, pipes, folders and kernel files in a scratch folder. The first test runs a table
 * of paths and limits through ReadRegularFile; the second checks OpenRegularStream's pointer
 * together with the reason it reports.
 */
#include "files/ReadFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestFolder.h"

namespace {

// Nothing here may block: a pipe without a writer, a device that never
// ends and the kernel's files are all refused at once.
TEST(ReadFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    FileTestFolder dir;
    Plant(dir / "ship.obj", "v 1 2 3\n");
    Plant(dir / "empty.obj", "");
    ASSERT_EQ(::mkfifo((dir / "pipe.obj").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.obj");
    std::filesystem::create_symlink("ship.obj", dir / "link.obj");
    std::filesystem::create_symlink("pipe.obj", dir / "to-pipe.obj");
    struct Case {
        std::string path;
        size_t limit;
        ReadResult result;
        std::string bytes;
    };
    // The limit is inclusive: the planted text is 8 bytes long, so a limit of 8 reads it and 7
    // answers TooLarge. Links are judged by what they lead to. /proc/self/status calls itself a
    // regular file of size 0, so its type alone would not get it refused.
    const Case cases[] = {
        {dir / "ship.obj", 100, ReadResult::Ok, "v 1 2 3\n"},
        {dir / "ship.obj", 8, ReadResult::Ok, "v 1 2 3\n"},
        {dir / "ship.obj", 7, ReadResult::TooLarge, ""},
        {dir / "empty.obj", 100, ReadResult::Ok, ""},
        {dir / "link.obj", 100, ReadResult::Ok, "v 1 2 3\n"},
        {dir / "pipe.obj", 100, ReadResult::NotRegular, ""},
        {dir / "to-pipe.obj", 100, ReadResult::NotRegular, ""},
        {dir / "folder.obj", 100, ReadResult::NotRegular, ""},
        {"/dev/zero", 100, ReadResult::NotRegular, ""},
        {"/proc/self/status", 1 << 20, ReadResult::NotRegular, ""},
        {dir / "missing.obj", 100, ReadResult::CannotOpen, ""},
        {"", 100, ReadResult::CannotOpen, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        // Starts non-empty so that a refused read must also clear old contents, and a good one
        // must replace them rather than append.
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_EQ(ReadRegularFile(k.path, out, k.limit), k.result);
        EXPECT_EQ(std::string(out.begin(), out.end()), k.bytes);
    }
}

TEST(ReadFileTest, AStreamIsOpenedOnlyOnARegularFileAndReadsNormally) {
    FileTestFolder dir;
    Plant(dir / "a.qrn", "QRN5");
    ASSERT_EQ(::mkfifo((dir / "pipe.qrn").c_str(), 0644), 0);
    ReadResult why = ReadResult::Ok;
    EXPECT_EQ(OpenRegularStream(dir / "pipe.qrn", &why), nullptr);
    EXPECT_EQ(why, ReadResult::NotRegular);
    EXPECT_EQ(OpenRegularStream("/dev/zero"), nullptr);
    std::FILE* f = OpenRegularStream(dir / "a.qrn", &why);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(why, ReadResult::Ok);
    char tag[5] = {};
    EXPECT_EQ(std::fread(tag, 1, 4, f), 4u);
    EXPECT_STREQ(tag, "QRN5");
    std::fclose(f);
}

}  // namespace
