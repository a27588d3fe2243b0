// File, Save As (and quarn convert) to a glTF path: every file of the export
// is written together, so none replaces its old file unless all are written.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "model/Limits.h"

namespace {

// The question before a file our reader would refuse as too large; empty
// when it would read the file back.  Triangles are the only limit to ask
// about: each brings at most three corners, so the polys run out before the
// vertices do.
std::string TooLargeWarning(const Model& model) {
    const int64_t triangles = GltfTriangleCount(model);
    if (triangles <= kMaxPolys) return "";
    char text[128];
    std::snprintf(text, sizeof text, "The glTF file will hold %lld triangles, more than Quarn can read back",
                  static_cast<long long>(triangles));
    return text;
}

}  // namespace

FileWrite WriteGltfFile(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path,
                        const FileAsk& ask) {
    if (path.size() > kMaxExportPath) return FileWrite::Fail("Save Failed: file name too long");
    // A file we could not open again is written only when the user says so.
    if (const std::string warning = TooLargeWarning(model); !warning.empty())
        if (ask({warning, "WARNING", MessageButtons::OkCancel}) != MessageAnswer::Ok) return FileWrite();
    std::vector<std::pair<std::string, std::string>> files;
    for (GltfFile& f : BuildGltfFiles(model, surfaces, path)) files.emplace_back(std::move(f.path), std::move(f.bytes));
    return WriteExportFiles(files);
}
