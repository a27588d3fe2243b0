#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "formats/FileInput.h"
#include "formats/ModelFile.h"
#include "formats/ObjMaterials.h"

// The material libraries one OBJ file names.  Each distinct library is read
// once however often the file names it, and all of them together are held
// to one budget, so a file of a few bytes cannot make its libraries cost
// more than a few real ones would: a downloaded model is opened by the file
// manager's thumbnailer without anyone choosing to.
class MtlLibraries {
public:
    // A library is a few lines per material and models use a few dozen, so
    // real libraries are kilobytes; 64 MB for all of them together is far
    // beyond a real file and keeps the worst to one read of that size.
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    // Distinct names a file may give.  Each costs an open whether or not
    // the file is there; models name one library, a few at most, so a
    // thousand is far beyond a real file while it keeps the opens to a few
    // milliseconds.
    static constexpr size_t kMaxLibraries = 1024;

    // The libraries are read through `beside`; `budget` is for the tests,
    // which cannot afford 64 MB files.
    explicit MtlLibraries(const FileLookup& beside = DiskFiles(), size_t budget = kMaxBytes)
        : beside_(beside), budget_(budget), bytesLeft_(budget) {}

    // Reads the library `name` from `folder` into the table (see
    // ReadMtlText), unless it was read before; a library that cannot be read
    // leaves the table as it was and adds its message.
    void Name(const std::string& folder, std::string_view name, ObjMaterialTable& table, FileMessages& messages);

private:
    const FileLookup& beside_;
    std::unordered_set<std::string> named_;
    size_t budget_;
    size_t bytesLeft_;
};
