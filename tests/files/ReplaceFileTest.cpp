#include "files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestFolder.h"
#include "RecordingFileCalls.h"

namespace {

namespace fs = std::filesystem;

ReplaceResult Save(const std::string& path, const std::string& text, WriteOptions options = {}) {
    return ReplaceFileContents(path, text.data(), text.size(), options);
}

// Index of the first call from `from` on named `what` that satisfies
// `match`, or -1.  (Descriptors are numbers used again once closed.)
template <typename Match>
int IndexOf(const std::vector<RecordingFileCalls::Call>& calls, const std::string& what, Match match, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < calls.size(); ++i)
        if (calls[i].what == what && match(calls[i])) return static_cast<int>(i);
    return -1;
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    return name.rfind("." + target + ".", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
}

TEST(ReplaceFileTest, TheTemporaryIsPrivateExclusiveFlushedBeforeTheRenameAndTheFolderAfter) {
    FileTestFolder dir;
    Plant(dir / "ship.qrn", "old");
    RecordingFileCalls calls;
    ASSERT_EQ(Save(dir / "ship.qrn", "new bytes", {.keepBackup = true, .calls = &calls}), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(dir / "ship.qrn"), "new bytes");
    EXPECT_EQ(Slurp(dir / "ship.qrn~"), "old");

    const auto& c = calls.Calls();
    const int create = IndexOf(c, "openat", [](const auto& k) { return (k.flags & O_CREAT) != 0; });
    ASSERT_GE(create, 0);
    EXPECT_TRUE(IsTemporaryOf(c[create].name, "ship.qrn")) << c[create].name;
    EXPECT_EQ(c[create].flags & (O_EXCL | O_NOFOLLOW), O_EXCL | O_NOFOLLOW);
    EXPECT_EQ(c[create].mode, 0600u);
    const int temp = c[create].fd;
    const std::string tempName = c[create].name;

    const int write = IndexOf(c, "write", [&](const auto& k) { return k.fd == temp; }, create);
    const int chmod = IndexOf(c, "fchmod", [&](const auto& k) { return k.fd == temp; }, create);
    const int flush = IndexOf(c, "fsync", [&](const auto& k) { return k.fd == temp; }, create);
    const int close = IndexOf(c, "close", [&](const auto& k) { return k.fd == temp; }, create);
    const int link = IndexOf(c, "link", [](const auto& k) { return k.name.rfind("ship.qrn>", 0) == 0; });
    const int rename = IndexOf(c, "rename", [&](const auto& k) { return k.name == tempName + ">ship.qrn"; });
    ASSERT_GE(rename, 0);
    const int folder = c[rename].fd;
    const int folderFlush = IndexOf(c, "fsync", [&](const auto& k) { return k.fd == folder; }, rename);
    EXPECT_LT(create, write);
    EXPECT_LT(write, chmod);
    EXPECT_LT(chmod, flush);
    EXPECT_LT(flush, close);
    EXPECT_LT(close, link);
    EXPECT_LT(link, rename);
    EXPECT_GT(folderFlush, rename);
    EXPECT_GE(flush, 0);
    EXPECT_GE(close, 0);
    // The old file is never opened for anything but the check that it may be
    // written, and never written.
    EXPECT_EQ(IndexOf(c, "openat", [](const auto& k) { return k.name == "ship.qrn" && (k.flags & O_TRUNC); }), -1);
    EXPECT_EQ(dir.Listing(), "ship.qrn ship.qrn~");
}

// Every step that can fail leaves the old file byte for byte, no backup
// taken over it and no temporary behind.
TEST(ReplaceFileTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBehind) {
    struct Case {
        const char* call;
        int nth;
        int error;
        ReplaceResult result;
    };
    const Case cases[] = {
        {"openat", 1, EACCES, ReplaceResult::CannotOpen},   // the folder
        {"stat", 1, EIO, ReplaceResult::CannotOpen},
        {"openat", 3, ENOSPC, ReplaceResult::CannotOpen},   // the temporary
        {"write", 1, ENOSPC, ReplaceResult::WriteFailed},
        {"write", 1, EIO, ReplaceResult::WriteFailed},
        {"fsync", 1, EIO, ReplaceResult::WriteFailed},      // the file's flush
        {"close", 2, EIO, ReplaceResult::WriteFailed},      // the temporary's close
        {"rename", 1, EXDEV, ReplaceResult::ReplaceFailed}, // the temporary over the target
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.call) + " #" + std::to_string(k.nth));
        FileTestFolder dir;
        Plant(dir / "ship.qrn", "old");
        RecordingFileCalls calls;
        calls.FailAt(k.call, k.nth, k.error);
        EXPECT_EQ(Save(dir / "ship.qrn", "new", {.keepBackup = false, .calls = &calls}), k.result);
        EXPECT_EQ(Slurp(dir / "ship.qrn"), "old");
        EXPECT_EQ(dir.Listing(), "ship.qrn");
    }
}

TEST(ReplaceFileTest, AFailedFlushOfTheFolderIsAFailedSave) {
    FileTestFolder dir;
    RecordingFileCalls calls;
    calls.FailAt("fsync", 2, EIO);
    EXPECT_EQ(Save(dir / "a.obj", "x", {.calls = &calls}), ReplaceResult::WriteFailed);
}

TEST(ReplaceFileTest, ShortWritesAreContinuedAndAFullDiskIsAFailure) {
    FileTestFolder dir;
    Plant(dir / "big.qrn", "old");
    const std::string text(100000, 'q');
    RecordingFileCalls calls;
    calls.LimitWrites(65536);
    EXPECT_EQ(Save(dir / "big.qrn", text, {.calls = &calls}), ReplaceResult::WriteFailed);
    EXPECT_EQ(Slurp(dir / "big.qrn"), "old");
    EXPECT_EQ(dir.Listing(), "big.qrn");
}

TEST(ReplaceFileTest, TheBackupIsTheVersionBeforeEachSaveAndAHardLinkOfIt) {
    FileTestFolder dir;
    const std::string path = dir / "ship.qrn";
    ASSERT_EQ(Save(path, "one"), ReplaceResult::Ok);
    EXPECT_FALSE(fs::exists(path + "~"));  // nothing was replaced
    struct stat before = {};
    ::stat(path.c_str(), &before);
    ASSERT_EQ(Save(path, "two"), ReplaceResult::Ok);
    struct stat backup = {};
    ::stat((path + "~").c_str(), &backup);
    EXPECT_EQ(backup.st_ino, before.st_ino);
    ASSERT_EQ(Save(path, "three"), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(path + "~"), "two");
    EXPECT_EQ(BackupName(path), path + "~");

    ASSERT_EQ(Save(path, "four", {.keepBackup = false}), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(path + "~"), "two");  // left as it was
    EXPECT_EQ(Slurp(path), "four");
}

// NAME~ and NAME as two links of one file (a user's hard link, or the backup
// a failed save left): the rename of the old file's hidden name onto NAME~
// does nothing, and the hidden name must go all the same.  Two saves of one
// file at once meet the same case when the second holds the file the first
// has just made the backup.
TEST(ReplaceFileTest, ABackupThatIsALinkOfTheFileLeavesNoHiddenName) {
    FileTestFolder dir;
    Plant(dir / "m.qrn", "old");
    ASSERT_EQ(::link((dir / "m.qrn").c_str(), (dir / "m.qrn~").c_str()), 0);
    ASSERT_EQ(Save(dir / "m.qrn", "new"), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(dir / "m.qrn"), "new");
    EXPECT_EQ(Slurp(dir / "m.qrn~"), "old");
    EXPECT_EQ(dir.Listing(), "m.qrn m.qrn~");

    pid_t savers[2];
    for (pid_t& saver : savers) {
        saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int i = 0; i < 300; ++i)
                if (Save(dir / "m.qrn", "save " + std::to_string(i)) != ReplaceResult::Ok) ::_exit(1);
            ::_exit(0);
        }
    }
    for (pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(dir.Listing(), "m.qrn m.qrn~");
}

TEST(ReplaceFileTest, WithoutHardLinksTheOldFileIsRenamedToTheBackup) {
    FileTestFolder dir;
    Plant(dir / "m.qrn", "old");
    RecordingFileCalls calls;
    calls.FailAt("link", 1, EPERM);
    ASSERT_EQ(Save(dir / "m.qrn", "new", {.calls = &calls}), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(dir / "m.qrn~"), "old");
    EXPECT_EQ(Slurp(dir / "m.qrn"), "new");
    EXPECT_EQ(dir.Listing(), "m.qrn m.qrn~");
}

TEST(ReplaceFileTest, AnExistingFileKeepsItsModeAndANewOneGetsTheUmasksMode) {
    FileTestFolder dir;
    const mode_t oldMask = ::umask(027);
    ASSERT_EQ(Save(dir / "new.qrn", "x"), ReplaceResult::Ok);
    EXPECT_EQ(ModeOf(dir / "new.qrn"), 0640u);
    ::umask(oldMask);
    Plant(dir / "private.qrn", "secret");
    ::chmod((dir / "private.qrn").c_str(), 0600);
    ASSERT_EQ(Save(dir / "private.qrn", "secret 2"), ReplaceResult::Ok);
    EXPECT_EQ(ModeOf(dir / "private.qrn"), 0600u);
    ::chmod((dir / "private.qrn").c_str(), 0754);
    ASSERT_EQ(Save(dir / "private.qrn", "secret 3"), ReplaceResult::Ok);
    EXPECT_EQ(ModeOf(dir / "private.qrn"), 0754u);
}

// What a name may be: a file or a link to one is written; what is not a
// file is refused without being opened, so a pipe never blocks.
TEST(ReplaceFileTest, TargetsThatAreNotRegularFilesAreRefusedAndLinksAreWrittenThrough) {
    FileTestFolder dir;
    Plant(dir / "real.obj", "old");
    fs::create_symlink("real.obj", dir / "link.obj");
    fs::create_symlink("missing.obj", dir / "dangling.obj");
    fs::create_symlink("loop-b.obj", dir / "loop-a.obj");
    fs::create_symlink("loop-a.obj", dir / "loop-b.obj");
    fs::create_directory(dir / "folder.obj");
    ASSERT_EQ(::mkfifo((dir / "pipe.obj").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir / "sock.obj";
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    fs::create_symlink("pipe.obj", dir / "to-pipe.obj");
    // A device node can only be made by root; it must then stay a device.
    const bool device = ::mknod((dir / "null.obj").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* name;
        ReplaceResult result;
    };
    const Case cases[] = {
        {"link.obj", ReplaceResult::Ok},
        {"dangling.obj", ReplaceResult::Ok},
        {"loop-a.obj", ReplaceResult::LinkLoop},
        {"folder.obj", ReplaceResult::CannotOpen},
        {"pipe.obj", ReplaceResult::NotRegular},
        {"to-pipe.obj", ReplaceResult::NotRegular},
        {"sock.obj", ReplaceResult::NotRegular},
        {"no-such-folder/a.obj", ReplaceResult::CannotOpen},
        {"", ReplaceResult::CannotOpen},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Save(*k.name ? dir / k.name : std::string(), "new"), k.result);
    }
    if (device) {
        EXPECT_EQ(Save(dir / "null.obj", "new"), ReplaceResult::NotRegular);
    }
    ::close(sock);

    EXPECT_TRUE(fs::is_symlink(dir / "link.obj"));
    EXPECT_EQ(Slurp(dir / "real.obj"), "new");
    EXPECT_EQ(Slurp(dir / "real.obj~"), "old");  // the backup sits beside the file itself
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.obj"));
    EXPECT_EQ(Slurp(dir / "missing.obj"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.obj"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.obj"));
    EXPECT_TRUE(fs::is_socket(dir / "sock.obj"));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(dir / "null.obj"));
    }
}

TEST(ReplaceFileTest, PathsUpToTheSystemsLimitAreWritten) {
    FileTestFolder dir;
    std::string folder = dir.Path();
    const std::string part(200, 'd');
    while (folder.size() + part.size() + 1 < PATH_MAX - 220) {
        folder += "/" + part;
        fs::create_directory(folder);
    }
    const std::string path = folder + "/" + std::string(PATH_MAX - 2 - folder.size(), 'f');
    ASSERT_EQ(path.size(), static_cast<size_t>(PATH_MAX - 1));
    ASSERT_EQ(Save(path, "old"), ReplaceResult::Ok);
    ASSERT_EQ(Save(path, "new"), ReplaceResult::Ok);
    EXPECT_EQ(Slurp(path), "new");
}

// A process that has ended, for temporaries that a killed save left.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(ReplaceFileTest, TemporariesOfKilledSavesAreRemovedByTheNextSaveOfThatFile) {
    FileTestFolder dir;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());
    Plant(dir / (".ship.qrn." + dead + ".0badf00d.tmp"), "half");
    Plant(dir / (".ship.qrn." + alive + ".0badf00d.tmp"), "another save in progress");
    Plant(dir / (".other.qrn." + dead + ".0badf00d.tmp"), "another file's");
    Plant(dir / ".ship.qrn.notes", "not ours");
    ASSERT_EQ(Save(dir / "ship.qrn", "new"), ReplaceResult::Ok);
    EXPECT_EQ(dir.Listing(), ".other.qrn." + dead + ".0badf00d.tmp .ship.qrn." + alive +
                                 ".0badf00d.tmp .ship.qrn.notes ship.qrn");
}

TEST(ReplaceFileTest, ASetIsRenamedOnlyWhenEveryFileIsWritten) {
    FileTestFolder dir;
    Plant(dir / "ship.mtl", "old library");
    Plant(dir / "ship.obj", "old model");
    const std::string mtl = "new library", obj = "new model";
    const std::vector<FilePart> parts = {{dir / "ship.mtl", mtl.data(), mtl.size()},
                                         {dir / "ship.obj", obj.data(), obj.size()}};
    for (const char* failing : {"write", "fsync"}) {
        SCOPED_TRACE(failing);
        RecordingFileCalls calls;
        calls.FailAt(failing, 2, ENOSPC);  // the second file's
        const ReplaceOutcome out = ReplaceFiles(parts, {.calls = &calls});
        EXPECT_EQ(out.result, ReplaceResult::WriteFailed);
        EXPECT_EQ(out.failed, 1u);
        EXPECT_EQ(Slurp(dir / "ship.mtl"), "old library");
        EXPECT_EQ(Slurp(dir / "ship.obj"), "old model");
        EXPECT_EQ(dir.Listing(), "ship.mtl ship.obj");
    }
    RecordingFileCalls calls;
    ASSERT_EQ(ReplaceFiles(parts, {.calls = &calls}).result, ReplaceResult::Ok);
    EXPECT_EQ(Slurp(dir / "ship.obj"), "new model");
    EXPECT_EQ(Slurp(dir / "ship.mtl"), "new library");
    // The library is in place before the model that names it.
    const auto& c = calls.Calls();
    const int lib = IndexOf(c, "rename", [](const auto& k) { return k.name.ends_with(">ship.mtl"); });
    const int model = IndexOf(c, "rename", [](const auto& k) { return k.name.ends_with(">ship.obj"); });
    EXPECT_LT(lib, model);
    // Both files are on the disk before either is renamed.
    int flushes = 0;
    for (int i = 0; i < lib; ++i) flushes += c[i].what == "fsync";
    EXPECT_EQ(flushes, 2);
}

}  // namespace

// A rename that fails part way through a set puts back the parts already
// renamed: each old file and its older backup as they were, a new part gone.
TEST(ReplaceFileTest, ARenameThatFailsPartWayPutsBackThePartsBeforeIt) {
    struct Fault {
        const char* call;
        int nth;
        int error;
    };
    struct Case {
        const char* name;
        bool keepBackup;
        std::vector<Fault> faults;
        size_t failed;
    };
    // Renames count the temporaries over their targets in order, and, where
    // the file system has no hard links, the old files moved aside first.
    const Case cases[] = {
        {"the first part", true, {{"rename", 1, EIO}}, 0},
        {"the second part", true, {{"rename", 2, EIO}}, 1},
        {"the last part", true, {{"rename", 3, EIO}}, 2},
        {"the last part, no backups", false, {{"rename", 3, EIO}}, 2},
        {"no hard links", true, {{"link", 1, EPERM}, {"link", 2, EPERM}, {"rename", 5, EIO}}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FileTestFolder dir;
        Plant(dir / "hull.png", "old picture");
        Plant(dir / "hull.png~", "older picture");
        Plant(dir / "ship.obj", "old model");
        // ship.mtl is new: it must not be left behind.
        const std::string png = "new picture", mtl = "new library", obj = "new model";
        const std::vector<FilePart> parts = {{dir / "hull.png", png.data(), png.size()},
                                             {dir / "ship.mtl", mtl.data(), mtl.size()},
                                             {dir / "ship.obj", obj.data(), obj.size()}};
        RecordingFileCalls calls;
        for (const Fault& f : k.faults) calls.FailAt(f.call, f.nth, f.error);
        const ReplaceOutcome out = ReplaceFiles(parts, {.keepBackup = k.keepBackup, .calls = &calls});
        EXPECT_EQ(out.result, ReplaceResult::ReplaceFailed);
        EXPECT_EQ(out.failed, k.failed);
        EXPECT_EQ(Slurp(dir / "hull.png"), "old picture");
        EXPECT_EQ(Slurp(dir / "hull.png~"), "older picture");
        EXPECT_EQ(Slurp(dir / "ship.obj"), "old model");
        EXPECT_EQ(dir.Listing(), "hull.png hull.png~ ship.obj");
    }
}

// Where the system also refuses to rename an old file back, that part keeps
// its new version and the old one survives as its backup; the other parts
// are still put back.
TEST(ReplaceFileTest, AnOldFileThatCannotBePutBackIsKeptAsTheBackup) {
    FileTestFolder dir;
    Plant(dir / "ship.mtl", "old library");
    Plant(dir / "ship.obj", "old model");
    const std::string mtl = "new library", obj = "new model";
    const std::vector<FilePart> parts = {{dir / "ship.mtl", mtl.data(), mtl.size()},
                                         {dir / "ship.obj", obj.data(), obj.size()}};
    RecordingFileCalls calls;
    calls.FailAt("rename", 2, EIO);  // ship.obj's
    calls.FailAt("rename", 3, EIO);  // ship.mtl's old file back
    const ReplaceOutcome out = ReplaceFiles(parts, {.keepBackup = false, .calls = &calls});
    EXPECT_EQ(out.result, ReplaceResult::ReplaceFailed);
    EXPECT_EQ(out.failed, 1u);
    EXPECT_EQ(Slurp(dir / "ship.mtl"), "new library");
    EXPECT_EQ(Slurp(dir / "ship.mtl~"), "old library");
    EXPECT_EQ(Slurp(dir / "ship.obj"), "old model");
    EXPECT_EQ(dir.Listing(), "ship.mtl ship.mtl~ ship.obj");
}
