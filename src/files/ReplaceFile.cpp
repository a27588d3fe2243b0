#include "files/ReplaceFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include "files/FileCalls.h"

namespace {

// Links followed from the name the user gave before the chain counts as a
// loop; the system itself gives up after 40.
constexpr int kMaxLinkHops = 40;
// Attempts at finding a free temporary name before giving up.
constexpr int kTempNameAttempts = 16;
// The target's name is kept to this many bytes inside a temporary's name, so
// that the name with its process id and random part stays within NAME_MAX.
constexpr size_t kMaxStemInTemp = 200;
constexpr const char* kTempSuffix = ".tmp";
// Modes beyond the permission bits that a file may carry over.
constexpr mode_t kModeBits = 07777;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;

// One target on its way to being replaced.
struct Target {
    int dir = -1;          // the folder the file is (or will be) in
    std::string name;      // its name in that folder
    bool exists = false;   // a file is there now
    struct stat old = {};  // what it is, when it exists
    int fd = -1;           // the temporary, while it is being written
    std::string temp;      // the temporary's name in the folder
    std::string hold;      // the old file under a hidden name, until the set is in place
    bool movedAway = false;  // the hold is the old file renamed, not a second link to it
    bool replaced = false;   // the temporary was renamed over the target
};

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = cut == 0 ? "/" : path.substr(0, cut);
        name = path.substr(cut + 1);
    }
}

// The hidden names this writer gives the temporaries of `name`: the name, the
// saving process and a random part.  A leftover one is recognised by them.
std::string TempPrefix(const std::string& name) { return "." + name.substr(0, kMaxStemInTemp) + "."; }

std::string TempName(const std::string& name, pid_t pid, uint32_t random) {
    char tail[40];
    std::snprintf(tail, sizeof tail, "%ld.%08x%s", static_cast<long>(pid), random, kTempSuffix);
    return TempPrefix(name) + tail;
}

// The process id inside a name made by TempName for `name`, or -1 when the
// name is not one of them.
pid_t TempOwner(const std::string& candidate, const std::string& name) {
    const std::string prefix = TempPrefix(name);
    const std::string suffix = kTempSuffix;
    if (candidate.size() < prefix.size() + suffix.size() + 10 || candidate.compare(0, prefix.size(), prefix) != 0 ||
        candidate.compare(candidate.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string middle = candidate.substr(prefix.size(), candidate.size() - prefix.size() - suffix.size());
    long pid = 0;
    char random[9] = {};
    int used = 0;
    if (std::sscanf(middle.c_str(), "%ld.%8[0-9a-f]%n", &pid, random, &used) != 2 ||
        static_cast<size_t>(used) != middle.size() || std::string(random).size() != 8 || pid <= 0)
        return -1;
    return static_cast<pid_t>(pid);
}

uint32_t RandomWord() {
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<uint32_t>(engine());
}

// Finds the file the path names, following links, and checks it may be
// written over.  On success `t` holds the open folder.
ReplaceResult Resolve(FileCalls& calls, const std::string& path, Target& t) {
    std::string current = path;
    for (int hops = 0;; ++hops) {
        std::string folder;
        SplitPath(current, folder, t.name);
        if (t.name.empty() || t.name == "." || t.name == "..") return ReplaceResult::CannotOpen;
        t.dir = calls.OpenAt(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (t.dir < 0) return errno == ELOOP ? ReplaceResult::LinkLoop : ReplaceResult::CannotOpen;
        if (calls.StatAt(t.dir, t.name.c_str(), t.old, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing there yet (or a dangling link's end): a new file.
            return errno == ENOENT ? ReplaceResult::Ok : ReplaceResult::CannotOpen;
        }
        if (!S_ISLNK(t.old.st_mode)) break;
        if (hops >= kMaxLinkHops) return ReplaceResult::LinkLoop;
        char target[PATH_MAX];
        const ssize_t n = calls.ReadLinkAt(t.dir, t.name.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return ReplaceResult::CannotOpen;
        const std::string link(target, static_cast<size_t>(n));
        current = link.front() == '/' ? link : folder + "/" + link;
        calls.Close(t.dir);
        t.dir = -1;
    }
    if (S_ISDIR(t.old.st_mode)) return ReplaceResult::CannotOpen;
    if (!S_ISREG(t.old.st_mode)) return ReplaceResult::NotRegular;
    // A file we may not write stays as it is, as it would if we wrote it in
    // place.  Opening it for writing changes nothing in it; it is opened
    // without blocking and without following a link, in case it was swapped
    // for a pipe or a link since it was looked at.
    const int fd = calls.OpenAt(t.dir, t.name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENXIO ? ReplaceResult::NotRegular : ReplaceResult::CannotOpen;
    const bool regular = calls.Fstat(fd, t.old) == 0 && S_ISREG(t.old.st_mode);
    calls.Close(fd);
    if (!regular) return ReplaceResult::NotRegular;
    t.exists = true;
    return ReplaceResult::Ok;
}

// Removes what killed saves of this file left behind.  A temporary whose
// process still runs may be another save in progress and stays.
void RemoveLeftovers(FileCalls& calls, const Target& t) {
    const pid_t self = calls.ProcessId();
    for (const std::string& entry : calls.ListFolder(t.dir)) {
        const pid_t owner = TempOwner(entry, t.name);
        if (owner > 0 && owner != self && calls.ProcessGone(owner)) calls.UnlinkAt(t.dir, entry.c_str());
    }
}

ReplaceResult CreateTemporary(FileCalls& calls, Target& t) {
    const pid_t self = calls.ProcessId();
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        t.temp = TempName(t.name, self, RandomWord());
        t.fd = calls.OpenAt(t.dir, t.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
        if (t.fd >= 0) return ReplaceResult::Ok;
        if (errno != EEXIST) break;
    }
    t.temp.clear();
    return ReplaceResult::CannotOpen;
}

bool WriteAll(FileCalls& calls, int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = calls.Write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes to a new temporary beside the target and flushes them,
// with the target's mode and owner, and closes it.
ReplaceResult WriteTemporary(FileCalls& calls, Target& t, const void* data, size_t size) {
    if (const ReplaceResult r = CreateTemporary(calls, t); r != ReplaceResult::Ok) return r;
    bool ok = WriteAll(calls, t.fd, data, size);
    // The mode is given before the flush so that it reaches the disk with the
    // bytes.  Where a file system keeps no modes the private one stays, which
    // errs on the safe side, so a refusal here is no failure.
    const mode_t mode = t.exists ? (t.old.st_mode & kModeBits) : (kNewFileMode & ~calls.Umask());
    if (ok && t.exists) calls.Fchown(t.fd, t.old.st_uid, t.old.st_gid);
    if (ok) calls.Fchmod(t.fd, mode);
    ok = ok && calls.Fsync(t.fd) == 0;
    ok = calls.Close(t.fd) == 0 && ok;
    t.fd = -1;
    return ok ? ReplaceResult::Ok : ReplaceResult::WriteFailed;
}

// Holds on to the file about to be replaced under a hidden name, so that it
// can become NAME~ once the whole set is in place, or be put back when a
// later part cannot be.  A second hard link, so that the target's name never
// goes missing; where the file system has no hard links the old file is
// renamed away instead, which the failed replacement must undo.  A hold that
// cannot be made leaves `hold` empty: that file then has no backup and
// cannot be put back.
void HoldOldFile(FileCalls& calls, Target& t) {
    const std::string hold = TempName(t.name, calls.ProcessId(), RandomWord());
    if (calls.LinkAt(t.dir, t.name.c_str(), hold.c_str()) == 0) {
        t.hold = hold;
        return;
    }
    if ((errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) &&
        calls.RenameAt(t.dir, t.name.c_str(), hold.c_str()) == 0) {
        t.hold = hold;
        t.movedAway = true;
    }
}

// The held old file becomes NAME~ (replacing an older NAME~ whole), or goes
// when no backup is wanted or its name would be too long.  The hidden name
// is removed whether or not the rename moved it: where NAME~ already is a
// link of the same file (a user's hard link, the backup a failed save left,
// or another save of the same file that got there first) the rename does
// nothing and reports success, as POSIX has it.
void FinishHold(FileCalls& calls, Target& t, bool keepBackup) {
    if (t.hold.empty()) return;
    const std::string backup = t.name + "~";
    if (keepBackup && backup.size() <= NAME_MAX) calls.RenameAt(t.dir, t.hold.c_str(), backup.c_str());
    calls.UnlinkAt(t.dir, t.hold.c_str());
    t.hold.clear();
}

// Puts the old file back where the set's new one went, or removes the new
// one where there was none.  Answers whether the target is as it was.
bool PutBack(FileCalls& calls, Target& t) {
    if (!t.exists) return calls.UnlinkAt(t.dir, t.name.c_str()) == 0;
    if (t.hold.empty()) return false;
    if (calls.RenameAt(t.dir, t.hold.c_str(), t.name.c_str()) != 0) return false;
    t.hold.clear();
    return true;
}

// The target whose own rename failed: a link held stays the old file's
// second name and goes; an old file renamed away comes back.
void ReleaseHold(FileCalls& calls, Target& t) {
    if (t.hold.empty()) return;
    if (t.movedAway) {
        if (calls.RenameAt(t.dir, t.hold.c_str(), t.name.c_str()) == 0) t.hold.clear();
    } else {
        calls.UnlinkAt(t.dir, t.hold.c_str());
        t.hold.clear();
    }
}

// Flushes the folder so that the rename itself survives a power cut.  File
// systems that cannot flush a folder say so with EINVAL; that is no failure.
bool FlushFolder(FileCalls& calls, int dir) { return calls.Fsync(dir) == 0 || errno == EINVAL || errno == EROFS; }

void Release(FileCalls& calls, std::vector<Target>& targets) {
    for (Target& t : targets) {
        if (t.fd >= 0) calls.Close(t.fd);
        if (!t.temp.empty() && t.dir >= 0) calls.UnlinkAt(t.dir, t.temp.c_str());
        // An old file that could not be put back is kept as the backup
        // rather than lost.
        if (!t.hold.empty() && t.dir >= 0) FinishHold(calls, t, true);
        if (t.dir >= 0) calls.Close(t.dir);
        t = Target();
    }
}

// Undoes the renames of the parts before `failed`, latest first, and flushes
// their folders so that a power cut cannot bring a half-replaced set back.
void PutBackEarlierParts(FileCalls& calls, std::vector<Target>& targets, size_t failed) {
    for (size_t j = failed; j-- > 0;) {
        if (targets[j].replaced && PutBack(calls, targets[j])) targets[j].replaced = false;
    }
    for (size_t j = 0; j < failed; ++j) FlushFolder(calls, targets[j].dir);
}

}  // namespace

ReplaceOutcome ReplaceFiles(const std::vector<FilePart>& parts, const WriteOptions& options) {
    FileCalls& calls = options.calls ? *options.calls : SystemFileCalls();
    std::vector<Target> targets(parts.size());
    auto fail = [&](ReplaceResult r, size_t i) {
        Release(calls, targets);
        return ReplaceOutcome{r, i};
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].path.empty()) return fail(ReplaceResult::CannotOpen, i);
        if (const ReplaceResult r = Resolve(calls, parts[i].path, targets[i]); r != ReplaceResult::Ok) return fail(r, i);
        RemoveLeftovers(calls, targets[i]);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const ReplaceResult r = WriteTemporary(calls, targets[i], parts[i].data, parts[i].size);
        if (r != ReplaceResult::Ok) return fail(r, i);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        Target& t = targets[i];
        // Every part but the last may have to be put back when a later one
        // fails, so its old file is held even when no backup is wanted.
        const bool last = i + 1 == parts.size();
        const bool backup = options.keepBackup && (t.name + "~").size() <= NAME_MAX;
        if (t.exists && (backup || !last)) HoldOldFile(calls, t);
        if (calls.RenameAt(t.dir, t.temp.c_str(), t.name.c_str()) != 0) {
            ReleaseHold(calls, t);
            PutBackEarlierParts(calls, targets, i);
            return fail(ReplaceResult::ReplaceFailed, i);
        }
        t.temp.clear();
        t.replaced = true;
    }
    for (Target& t : targets) FinishHold(calls, t, options.keepBackup);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!FlushFolder(calls, targets[i].dir)) return fail(ReplaceResult::WriteFailed, i);
    }
    Release(calls, targets);
    return {};
}

namespace {
thread_local bool backupsWanted = true;
}  // namespace

bool BackupsWanted() { return backupsWanted; }

BackupChoice::BackupChoice(bool keep) : before_(backupsWanted) { backupsWanted = keep; }

BackupChoice::~BackupChoice() { backupsWanted = before_; }

ReplaceResult ReplaceFileContents(const std::string& path, const void* data, size_t size,
                                  const WriteOptions& options) {
    return ReplaceFiles({FilePart{path, data, size}}, options).result;
}

std::string BackupName(const std::string& path) { return path + "~"; }
