// File, Save As (and quarn convert) to a glTF path: every file of the export
// is written together, so none replaces its old file unless all are written.

#include <string>
#include <utility>
#include <vector>

#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "model/Limits.h"

FileWrite WriteGltfFile(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path,
                        const FileAsk&) {
    if (path.size() > kMaxExportPath) return FileWrite::Fail(MessageId::SaveNameTooLong);
    // Nothing to ask: our reader makes the polys of every file we write
    // again, so whatever the editor holds opens again.
    std::vector<std::pair<std::string, std::string>> files;
    for (GltfFile& f : BuildGltfFiles(model, surfaces, path)) files.emplace_back(std::move(f.path), std::move(f.bytes));
    return WriteExportFiles(files);
}
