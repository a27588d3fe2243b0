#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/ReadFile.h"

// What a reader is handed.  Its caller opens and reads the model file, so a
// reader works on bytes alone; the files a format keeps beside the model (an
// OBJ file's material libraries, a glTF file's buffers) it reads through the
// look-up it is handed with them, so a test or a fuzz target can hand a
// reader files held in memory and no reader goes to the disk by itself.

class FileLookup {
public:
    virtual ~FileLookup() = default;
    // Reads the whole file at `path`, of at most `maxBytes`, with the answers
    // of ReadRegularFile; on failure `out` is empty.
    virtual ReadResult Read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) const = 0;
    // True when `path` names a regular file that Read would open.
    virtual bool Exists(const std::string& path) const = 0;
};

// The files on the disk, through the one safe way of reading them.
const FileLookup& DiskFiles();

struct FileInput {
    // The name the bytes were read by: the files beside the model are found
    // from its folder.
    std::string path;
    // The whole file.  The reader may change them in place (the OBJ reader
    // joins continued lines there) or take them.
    std::vector<uint8_t> bytes;
    const FileLookup* beside = &DiskFiles();
};
