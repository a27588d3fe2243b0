#include "cli/ConvertTargets.h"

#include "formats/FormatTable.h"

namespace {

const ConvertTarget kTargets[] = {
    {"qrn", "Quarn document"}, {"obj", "OBJ"}, {"vib", "VirtuaLight"}, {"glb", "glTF"}, {"gltf", "glTF"},
};

}  // namespace

const ConvertTarget* FindConvertTarget(const std::string& extension) {
    for (const ConvertTarget& t : kTargets)
        if (extension == t.extension) return &t;
    return nullptr;
}

bool ConvertTargetAvailable(const ConvertTarget& target) {
    // Every path falls back to the native writer, so only the native
    // extension may be answered by it.
    const FileFormat& writer = FormatForWriting(std::string("file.") + target.extension);
    return writer.native == (std::string(target.extension) == "qrn");
}

std::string AvailableConvertTargets() {
    std::string names;
    for (const ConvertTarget& t : kTargets) {
        if (!ConvertTargetAvailable(t)) continue;
        if (!names.empty()) names += '|';
        names += t.extension;
    }
    return names;
}
