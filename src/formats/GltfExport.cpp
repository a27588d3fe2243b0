// File, Save As (and quarn convert) to a glTF path: every file of the export
// is written together, so none replaces its old file unless all are written.

#include <string>
#include <utility>
#include <vector>

#include "document/QuarnDoc.h"
#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "platform/MessageBox.h"

int ExportGltf(QuarnDoc& doc, const std::string& path) {
    if (path.size() > kMaxExportPath) {
        ShowMessage("Save Failed: file name too long", "ERROR");
        return 0;
    }
    std::vector<const Surface*> surfaces;
    for (const auto& s : doc.surfaces) surfaces.push_back(s.get());
    std::vector<std::pair<std::string, std::string>> files;
    for (GltfFile& f : BuildGltfFiles(doc.model, surfaces, path))
        files.emplace_back(std::move(f.path), std::move(f.bytes));
    return WriteExportFiles(files);
}
