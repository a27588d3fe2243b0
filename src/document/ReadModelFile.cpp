/*
 * Fetches a file's bytes through `beside`, then runs the format's reader on them.
 */
#include "document/ReadModelFile.h"

#include "formats/FormatTable.h"

FileRead ReadModelFile(const FileFormat& format, const std::string& path, const FileLookup& beside) {
    // Only the address of `beside` is kept, so it must outlive the read.
    FileInput input{.path = path, .bytes = {}, .beside = &beside};
    // Any result but Ok ends here, before the reader runs.
    if (beside.Read(path, input.bytes, format.maxBytes) != ReadResult::Ok) return FileRead::Refuse(format.unreadable);
    return format.read(input);
}

FileRead ReadModelFile(const std::string& path, const FileLookup& beside) {
    return ReadModelFile(FormatForReading(path), path, beside);
}
