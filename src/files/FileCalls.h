#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// The system calls that the file writer and reader make, behind one small
// interface.  The program uses the system's; tests put a recording one in
// its place to see the calls and their order, or to make any of them fail
// the way a full or broken disk would.  Each call answers as the system call
// of the same name does: -1 with errno set on failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int OpenAt(int dir, const char* name, int flags, mode_t mode) = 0;
    virtual int StatAt(int dir, const char* name, struct stat& st, int flags) = 0;
    virtual int Fstat(int fd, struct stat& st) = 0;
    virtual ssize_t ReadLinkAt(int dir, const char* name, char* buffer, size_t size) = 0;
    virtual ssize_t Read(int fd, void* data, size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Fchmod(int fd, mode_t mode) = 0;
    virtual int Fchown(int fd, uid_t owner, gid_t group) = 0;
    virtual int Close(int fd) = 0;
    // Both names in the same folder.
    virtual int RenameAt(int dir, const char* from, const char* to) = 0;
    virtual int LinkAt(int dir, const char* from, const char* to) = 0;
    virtual int UnlinkAt(int dir, const char* name) = 0;
    // The names in the open folder `dir` (without "." and ".."); empty when
    // it cannot be listed.
    virtual std::vector<std::string> ListFolder(int dir) = 0;
    // True when no process with this id runs any more.
    virtual bool ProcessGone(pid_t pid) = 0;
    virtual pid_t ProcessId() = 0;
    // The file-creation mask, without changing it.
    virtual mode_t Umask() = 0;
};

// The real system calls.
FileCalls& SystemFileCalls();
