#pragma once
#include <cstddef>
#include <string>
#include <vector>

class FileCalls;

// The one way files are written.  The bytes go to a temporary file made
// exclusively in the target's folder (never following a link, readable by
// the owner only), are written whole and flushed to the disk, the file gets
// the target's mode (a new file the usual mode under the umask), and only
// then is it renamed over the target and the folder flushed, so that a power
// cut leaves the old file or the new one, never a mix or an empty one.  The
// previous version is kept as NAME~ (by a hard link, never by a copy).  The
// target must be a regular file or a link to one: a link is written through,
// a dangling link gets its file created; pipes, devices, sockets and loops of
// links are refused without being opened.  Temporaries that a killed save
// left behind are removed by the next save of the same file.

enum class ReplaceResult {
    Ok,
    CannotOpen,     // no such folder, a folder in the way, or a file we may not write
    WriteFailed,    // the disk refused some of the bytes, or the flush to it failed
    ReplaceFailed,  // written whole, but the old file could not be replaced
    NotRegular,     // a pipe, device or socket: never written over
    LinkLoop,       // a chain of links that never ends at a file
};

// Whether writes on this thread keep NAME~ when their caller does not say:
// on, unless a BackupChoice in force says otherwise.  The document puts the
// user's preference into force around its own saves this way, so that every
// format's writer follows it without each taking the preference as an
// argument, and an editor's choice never reaches another's writes.
bool BackupsWanted();
class BackupChoice {
public:
    explicit BackupChoice(bool keep);
    ~BackupChoice();
    BackupChoice(const BackupChoice&) = delete;
    BackupChoice& operator=(const BackupChoice&) = delete;

private:
    bool before_;
};

struct WriteOptions {
    // Keep the file that is replaced as NAME~, replacing an older NAME~.
    bool keepBackup = BackupsWanted();
    // The system calls to make; the system's when null.
    FileCalls* calls = nullptr;
};

// Writes `size` bytes as the file at `path`.
ReplaceResult ReplaceFileContents(const std::string& path, const void* data, size_t size,
                                  const WriteOptions& options = {});

// One file of a set written together.
struct FilePart {
    std::string path;
    const void* data = nullptr;
    size_t size = 0;
};

// What happened to a set, and which file (its index) failed first.
struct ReplaceOutcome {
    ReplaceResult result = ReplaceResult::Ok;
    size_t failed = 0;
};

// Writes every part to its temporary first and renames them over their
// targets, in the order given, only when all are written.  A failure to
// write any leaves every old file as it was.  A failure to rename one file
// puts every file renamed before it back: each old file was held under a hidden name before
// its rename (and becomes NAME~ only once the whole set is in place), and a
// part that was new is removed, so the old files and their NAME~ stay as
// they were.  Only where the system refuses the hold (a folder that takes no
// new name) or the rename back does a part keep its new version; an old file
// that could not be put back is kept as NAME~.  A failed flush of a folder
// after every rename is reported, but the new set stays.  List a main file
// after the companions it names, so it never appears before them.
ReplaceOutcome ReplaceFiles(const std::vector<FilePart>& parts, const WriteOptions& options = {});

// The name a backup of `path` is kept under.
std::string BackupName(const std::string& path);
