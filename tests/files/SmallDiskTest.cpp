// The writer on a real, small file system that fills up: a 64 KB tmpfs
// mounted in a mount namespace of a child process, where the system lets a
// test make one (as root, or through a user namespace).  Elsewhere the seam
// tests stand in for it.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestFolder.h"
#include "files/ReplaceFile.h"

namespace {

constexpr int kUnavailable = 77;

bool MountSmallDisk(const std::string& at) {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Runs `scenario` in a child on a small disk mounted at `at`; answers what
// it found wrong ("" when nothing), or "unavailable".
template <typename Scenario>
std::string OnSmallDisk(const std::string& at, Scenario scenario) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (!MountSmallDisk(at)) ::_exit(kUnavailable);
        const std::string found = scenario();
        (void)!::write(out[1], found.data(), found.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string found;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) found.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) return "unavailable";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
    return found;
}

ReplaceResult Save(const std::string& path, const std::string& text) {
    return ReplaceFileContents(path, text.data(), text.size());
}

TEST(SmallDiskTest, AFullDiskIsAFailedSaveThatKeepsTheOldFileAndThePair) {
    FileTestFolder dir;
    const std::string at = dir.Path();
    const std::string found = OnSmallDisk(at, [&]() -> std::string {
        std::string wrong;
        auto check = [&](bool ok, const char* what) {
            if (!ok) wrong += std::string(what) + "; ";
        };
        const std::string old(20000, 'o');
        check(Save(at + "/ship.qrn", old) == ReplaceResult::Ok, "a file that fits is saved");
        check(Save(at + "/ship.qrn", std::string(100000, 'n')) == ReplaceResult::WriteFailed,
              "a file too big for the disk fails");
        check(Slurp(at + "/ship.qrn") == old, "the old file stays");
        check(dir.Listing() == "ship.qrn", "nothing is left behind");
        ::unlink((at + "/ship.qrn").c_str());

        Plant(at + "/pair.mtl", "old library");
        Plant(at + "/pair.obj", "old model");
        const std::string mtl(60000, 'm'), obj(2000, 'v');
        const ReplaceOutcome out =
            ReplaceFiles({{at + "/pair.mtl", mtl.data(), mtl.size()}, {at + "/pair.obj", obj.data(), obj.size()}});
        check(out.result == ReplaceResult::WriteFailed, "a pair that does not fit fails");
        check(Slurp(at + "/pair.mtl") == "old library" && Slurp(at + "/pair.obj") == "old model",
              "the old pair stays");
        check(dir.Listing() == "pair.mtl pair.obj", "no temporaries of the pair are left");
        return wrong;
    });
    if (found == "unavailable") GTEST_SKIP() << "no mount namespace for a small disk here";
    EXPECT_EQ(found, "");
}

}  // namespace
