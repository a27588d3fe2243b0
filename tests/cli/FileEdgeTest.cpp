// What `quarn run` does with the files a user's machine can hold besides
// plain ones: pipes, devices, links planted beside the target, folders that
// do not exist.  Nothing may block, nothing may be written where the script
// did not say, and a failed save is a failed run.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/ScriptFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileEdgeTest : public ScriptFolderTest {
protected:
    FileEdgeTest() : ScriptFolderTest("quarn_edge_") {}
    // Plays `script`; a run that blocks is stopped after a while and gives -1.
    int Run(const std::string& script) {
        Write("s.qrs", script);
        const std::string command = "cd '" + folder_.string() + "' && timeout 20 '" + QUARN_BINARY +
                                    "' run s.qrs 2>'" + Path("stderr.txt") + "'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) && WEXITSTATUS(raw) != 124 ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(FileEdgeTest, AFailedSaveFailsTheRunAndPipesAreNeverWrittenOrWaitedFor) {
    ASSERT_EQ(::mkfifo(Path("pipe.qrn").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.obj").c_str(), 0644), 0);
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"command Cube\nok\nsaveas fine.qrn\n", 0, ""},
        {"command Cube\nok\nsaveas missing/ship.qrn\n", 1, "ERROR: Save Failed: Quarn could not open the file for writing"},
        {"command Cube\nok\nsaveas pipe.qrn\n", 1,
         "ERROR: Save Failed: the file is a device, pipe or socket, not a regular file"},
        {"command Cube\nok\nsaveas pipe.obj\n", 1,
         "ERROR: Save Failed: the file is a device, pipe or socket, not a regular file"},
        {"command Cube\nok\nsaveas missing/ship.qrn\nsaveas fine.qrn\n", 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        EXPECT_EQ(Run(k.script), k.status) << Read("stderr.txt");
        EXPECT_NE(Read("stderr.txt").find(k.message), std::string::npos) << Read("stderr.txt");
    }
    EXPECT_TRUE(fs::is_fifo(Path("pipe.qrn")));
    EXPECT_TRUE(fs::is_fifo(Path("pipe.obj")));
    EXPECT_FALSE(fs::exists(Path("pipe.mtl")));  // the pair is refused whole
}

TEST_F(FileEdgeTest, PipesDevicesAndKernelFilesAreNotModels) {
    ASSERT_EQ(::mkfifo(Path("pipe.qrn").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.obj").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.3ds").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(Path("lib.mtl").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Path("zero.obj"));
    fs::create_symlink("/proc/self/status", Path("status.obj"));
    Write("named.obj", "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    for (const char* name : {"pipe.qrn", "pipe.obj", "pipe.3ds", "zero.obj", "status.obj"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run(std::string("open ") + name + "\n"), 0);
        EXPECT_NE(Read("stderr.txt").find("ERROR: Open Failed"), std::string::npos) << Read("stderr.txt");
    }
    // A library that is a pipe is one that cannot be read; the model opens.
    EXPECT_EQ(Run("open named.obj\ndump state.json\n"), 0);
    EXPECT_NE(Read("state.json").find("\"verts\": [0, 1, 2]"), std::string::npos) << Read("state.json");
}

TEST_F(FileEdgeTest, PlantedPartLinksSendNothingElsewhereAndDumpsReplaceWholeFiles) {
    Write("victim.txt", "precious");
    fs::create_symlink("victim.txt", Path("top.png.part"));
    fs::create_symlink("victim.txt", Path("state.json.part"));
    Write("state.json", "old state");
    EXPECT_EQ(Run("command Cube\nok\nrender top top.png\ndump state.json\n"), 0) << Read("stderr.txt");
    EXPECT_EQ(Read("victim.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("top.png"))));
    EXPECT_EQ(Read("state.json").rfind("{", 0), 0u);
    // Pictures and states are made again at will: no backups of them.
    EXPECT_FALSE(fs::exists(Path("state.json~")));
    EXPECT_FALSE(fs::exists(Path("top.png~")));
}

}  // namespace
