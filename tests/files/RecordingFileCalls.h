/*
 * Passes file operations through to the system implementation while keeping an ordered log of
 * them, so a test can check both the result on disk and the sequence that led to it. Faults and
 * the write limit are set before the code under test runs. Methods that support faults ask Fails
 * first or just after acting, and Record logs the call and hands its result back with errno
 * intact.
 */
#pragma once
// A file seam for tests: every call goes to the real system and is written
// down, and any call can be made to fail the way a full or broken disk
// would, at its n-th use.

#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/FileCalls.h"

class RecordingFileCalls final : public FileCalls {
public:
    struct Call {
        Call(std::string w, int f = -1, std::string n = {}, int fl = 0, mode_t m = 0)
            : what(std::move(w)), fd(f), name(std::move(n)), flags(fl), mode(m) {}
        std::string what;  // "openat", "write", "fsync", "rename", ...
        // For calls that take a folder and a name this is the folder's descriptor, except openat,
        // which keeps the new descriptor, or -1 on failure, and not the folder.
        int fd;            // the descriptor the call used or answered
        std::string name;  // the name it gave, "from>to" for rename and link
        int flags;
        mode_t mode;
    };

    // Makes the `nth` (from 1) call named `what` fail with `error`.
    void FailAt(const std::string& what, int nth, int error) { faults_.push_back({what, nth, error}); }
    // Writes stop with ENOSPC once this many bytes went out in all.
    void LimitWrites(size_t bytes) { writeLimit_ = bytes; }
    const std::vector<Call>& Calls() const { return calls_; }

    int OpenAt(int dir, const char* name, int flags, mode_t mode) override {
        // An injected failure returns before the real call, so no file is created and the log
        // shows -1.
        if (Fails("openat")) return Record({"openat", -1, name, flags, mode}, -1);
        const int fd = real_.OpenAt(dir, name, flags, mode);
        return Record({"openat", fd, name, flags, mode}, fd);
    }
    int StatAt(int dir, const char* name, struct stat& st, int flags) override {
        if (Fails("stat")) return Record({"stat", dir, name}, -1);
        return Record({"stat", dir, name}, real_.StatAt(dir, name, st, flags));
    }
    int Fstat(int fd, struct stat& st) override { return Record({"fstat", fd}, real_.Fstat(fd, st)); }
    ssize_t ReadLinkAt(int dir, const char* name, char* buffer, size_t size) override {
        Record({"readlink", dir, name}, 0);
        return real_.ReadLinkAt(dir, name, buffer, size);
    }
    ssize_t Read(int fd, void* data, size_t size) override {
        if (Fails("read")) return Record({"read", fd}, -1);
        Record({"read", fd}, 0);
        return real_.Read(fd, data, size);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        // Logged before the outcome is known, so failed and shortened writes appear as well; the
        // entry holds neither size nor result.
        Record({"write", fd}, 0);
        if (Fails("write")) return -1;
        if (written_ + size > writeLimit_) {
            // Cuts the write to what still fits, as a filling disk does. With a limit of 65536 and
            // 60000 bytes out, a write of 10000 passes on 5536; once those are written, the next
            // one fails with ENOSPC.
            size = writeLimit_ - written_;
            if (size == 0) {
                errno = ENOSPC;
                return -1;
            }
        }
        const ssize_t n = real_.Write(fd, data, size);
        // Counts what the system accepted, not what was asked, and sums over all descriptors.
        if (n > 0) written_ += static_cast<size_t>(n);
        return n;
    }
    int Fsync(int fd) override {
        if (Fails("fsync")) return Record({"fsync", fd}, -1);
        return Record({"fsync", fd}, real_.Fsync(fd));
    }
    int Fchmod(int fd, mode_t mode) override { return Record({"fchmod", fd, {}, 0, mode}, real_.Fchmod(fd, mode)); }
    int Fchown(int fd, uid_t owner, gid_t group) override {
        return Record({"fchown", fd}, real_.Fchown(fd, owner, group));
    }
    int Close(int fd) override {
        // The real close comes first even when a fault is due, so the descriptor is not leaked and
        // its number can be reused.
        const int r = real_.Close(fd);
        if (Fails("close")) return Record({"close", fd}, -1);
        return Record({"close", fd}, r);
    }
    int RenameAt(int dir, const char* from, const char* to) override {
        if (Fails("rename")) return Record({"rename", dir, std::string(from) + ">" + to}, -1);
        return Record({"rename", dir, std::string(from) + ">" + to}, real_.RenameAt(dir, from, to));
    }
    int LinkAt(int dir, const char* from, const char* to) override {
        if (Fails("link")) return Record({"link", dir, std::string(from) + ">" + to}, -1);
        return Record({"link", dir, std::string(from) + ">" + to}, real_.LinkAt(dir, from, to));
    }
    int UnlinkAt(int dir, const char* name) override {
        return Record({"unlink", dir, name}, real_.UnlinkAt(dir, name));
    }
    std::vector<std::string> ListFolder(int dir) override {
        Record({"list", dir}, 0);
        return real_.ListFolder(dir);
    }
    // These three queries are passed on without being logged or counted.
    bool ProcessGone(pid_t pid) override { return real_.ProcessGone(pid); }
    pid_t ProcessId() override { return real_.ProcessId(); }
    mode_t Umask() override { return real_.Umask(); }

private:
    struct Fault {
        std::string what;
        int nth;
        int error;
    };

    bool Fails(const std::string& what) {
        // Each name has its own count, which rises on failed uses too, so a fault fires once: with
        // FailAt("fsync", 2, EIO) the first fsync works, the second fails and the third works.
        // Only methods that call Fails can be made to fail; fstat, readlink, fchmod, fchown,
        // unlink and list do not.
        const int seen = ++uses_[what];
        for (const Fault& f : faults_) {
            if (f.what == what && f.nth == seen) {
                errno = f.error;
                return true;
            }
        }
        return false;
    }
    template <typename T>
    T Record(Call call, T result) {
        // Growing the log may allocate and change errno, which the caller still needs to read
        // after a failed call.
        const int saved = errno;
        calls_.push_back(std::move(call));
        errno = saved;
        return result;
    }

    FileCalls& real_ = SystemFileCalls();
    std::vector<Call> calls_;
    std::vector<Fault> faults_;
    std::map<std::string, int> uses_;
    size_t written_ = 0;
    // The largest size_t, which in effect means no limit until LimitWrites is called.
    size_t writeLimit_ = static_cast<size_t>(-1);
};
