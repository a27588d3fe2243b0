/*
 * Passes file operations straight to POSIX, so results and errno reach the caller untouched and a
 * call interrupted by a signal is not retried here. Rename and link use one folder descriptor for
 * both names. Listing a folder and reading the file-creation mask take several calls each. One
 * object without fields serves every caller of SystemFileCalls.
 */
#include "files/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The mask is read from the process status where the kernel offers it, since
// umask() can only be read by setting it, which another thread creating a
// file at that moment would see.
mode_t ReadUmask() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        // The kernel prints the mask in octal, so "0022" parses to 18, which is 022.
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return static_cast<mode_t>(mask);
    }
    // Reached when the status file cannot be opened or has no Umask line; 022 stands only until
    // the next call restores the old mask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

class SystemCalls final : public FileCalls {
public:
    int OpenAt(int dir, const char* name, int flags, mode_t mode) override { return ::openat(dir, name, flags, mode); }
    int StatAt(int dir, const char* name, struct stat& st, int flags) override {
        return ::fstatat(dir, name, &st, flags);
    }
    int Fstat(int fd, struct stat& st) override { return ::fstat(fd, &st); }
    ssize_t ReadLinkAt(int dir, const char* name, char* buffer, size_t size) override {
        return ::readlinkat(dir, name, buffer, size);
    }
    ssize_t Read(int fd, void* data, size_t size) override { return ::read(fd, data, size); }
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int Fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
    int Close(int fd) override { return ::close(fd); }
    int RenameAt(int dir, const char* from, const char* to) override { return ::renameat(dir, from, dir, to); }
    int LinkAt(int dir, const char* from, const char* to) override { return ::linkat(dir, from, dir, to, 0); }
    int UnlinkAt(int dir, const char* name) override { return ::unlinkat(dir, name, 0); }
    std::vector<std::string> ListFolder(int dir) override {
        std::vector<std::string> names;
        // fdopendir takes the descriptor over, so it gets a copy of its own.
        const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Opening "." rather than duplicating `dir` gives a separate read position, so a listing
        // starts at the first entry.
        if (copy < 0) return names;
        DIR* d = ::fdopendir(copy);
        if (!d) {
            ::close(copy);
            return names;
        }
        // Null means the end or an error, so a failed read leaves a partial list.
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
        }
        ::closedir(d);
        return names;
    }
    // Signal 0 only tests for the process; EPERM means it exists under another user, so it counts
    // as running.
    bool ProcessGone(pid_t pid) override { return ::kill(pid, 0) != 0 && errno == ESRCH; }
    pid_t ProcessId() override { return ::getpid(); }
    mode_t Umask() override { return ReadUmask(); }
};

}  // namespace

FileCalls& SystemFileCalls() {
    static SystemCalls calls;
    return calls;
}
