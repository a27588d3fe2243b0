#pragma once
#include <string>

#include "formats/FileInput.h"
#include "formats/ModelFile.h"

struct FileFormat;

// Where a model file is opened and read: once, whole, through the safe
// reader (files/ReadFile.h: no pipe, device or folder, at most the
// format's size), and its bytes handed to the format's reader, which never
// opens the file itself.  A file that cannot be read is refused with the
// format's own text.  `beside` is how the reader finds the files a format
// keeps next to the model.
FileRead ReadModelFile(const FileFormat& format, const std::string& path, const FileLookup& beside = DiskFiles());
// The same with the reader the format table picks for the path.
FileRead ReadModelFile(const std::string& path, const FileLookup& beside = DiskFiles());
