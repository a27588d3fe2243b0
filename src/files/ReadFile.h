#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class FileCalls;

// The one way files are opened for reading.  The name is opened without
// blocking and the open descriptor is asked what it is, so a pipe, a device
// (/dev/zero), a socket or a folder is refused at once instead of freezing
// the program or passing as an empty model; a file that yields more bytes
// than its size says (the kernel's /proc files) is no stored file either.

enum class ReadResult {
    Ok,
    CannotOpen,  // missing, or not ours to read
    NotRegular,  // a folder, pipe, device or socket, or a file without a size
    TooLarge,    // more than the caller's limit
    ReadFailed,  // the disk failed part way
};

// Opens a regular file for reading; answers its descriptor (blocking reads
// again), or -1 with the reason in `why`.
int OpenRegularFile(const std::string& path, ReadResult* why = nullptr, FileCalls* calls = nullptr);

// The same as a stream for the readers that read piece by piece; nullptr on
// failure.  The caller closes it with fclose.
std::FILE* OpenRegularStream(const std::string& path, ReadResult* why = nullptr);

// Reads a whole regular file of at most `maxBytes` bytes.  On failure `out`
// is empty.
ReadResult ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                           FileCalls* calls = nullptr);
