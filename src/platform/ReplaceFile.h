#pragma once
#include <cstddef>
#include <string>

// Saving without ever leaving a half-written file under the user's name: the
// bytes go to a temporary file in the target's folder, every write, the flush
// and the close are checked, and only then is the temporary renamed over the
// target.  On any failure the old file stays exactly as it was.

enum class ReplaceResult {
    Ok,
    CannotOpen,     // no such folder, a folder in the way, or a file we may not write
    WriteFailed,    // the disk refused some of the bytes
    ReplaceFailed,  // written whole, but the old file could not be replaced
};

// Writes `size` bytes as the file at `path`.  A symlink is written through
// (the link stays); an existing file's permissions are kept.
ReplaceResult ReplaceFileContents(const std::string& path, const void* data, size_t size);
