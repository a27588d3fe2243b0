#include "cli/ConvertTargets.h"

namespace {

const ConvertTarget kTargets[] = {
    {"qrn", "Quarn document", true},
    {"obj", "OBJ", true},
    {"vib", "VirtuaLight", true},
    {"glb", "glTF", false},
    {"gltf", "glTF", false},
};

}  // namespace

const ConvertTarget* FindConvertTarget(const std::string& extension) {
    for (const ConvertTarget& t : kTargets)
        if (extension == t.extension) return &t;
    return nullptr;
}

std::string AvailableConvertTargets() {
    std::string names;
    for (const ConvertTarget& t : kTargets) {
        if (!t.available) continue;
        if (!names.empty()) names += '|';
        names += t.extension;
    }
    return names;
}
