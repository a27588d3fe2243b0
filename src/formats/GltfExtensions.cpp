/*
 * Decides whether a parsed file demands an extension the reader lacks, and turns a material's
 * texture transform into ready-made factors. The helpers write their results only when the JSON
 * value is well formed, so whatever is missing or malformed keeps its identity default.
 */
#include "formats/GltfExtensions.h"

#include <tiny_gltf.h>

#include <cmath>

namespace {

// A number of the extension's object, when it is one and finite.
bool Number(const tinygltf::Value& object, const char* key, double& out) {
    if (!object.Has(key) || !object.Get(key).IsNumber()) return false;
    const double d = object.Get(key).GetNumberAsDouble();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

// A pair of numbers of the extension's object, when it is one.
bool Pair(const tinygltf::Value& object, const char* key, double& a, double& b) {
    if (!object.Has(key)) return false;
    const tinygltf::Value& list = object.Get(key);
    if (!list.IsArray() || list.ArrayLen() != 2 || !list.Get(0).IsNumber() || !list.Get(1).IsNumber()) return false;
    const double x = list.Get(0).GetNumberAsDouble(), y = list.Get(1).GetNumberAsDouble();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    // Both are stored or neither, so a list like [2, "x"] leaves the defaults whole.
    a = x;
    b = y;
    return true;
}

}  // namespace

std::string UnreadRequiredExtension(const tinygltf::Model& g) {
    // Only required extensions count; one the file merely uses does not stop it.
    for (const std::string& name : g.extensionsRequired)
        if (name != kDracoExtension && name != kTextureTransformExtension && name != kQuantizationExtension)
            return name;
    return "";
}

TextureTransform TextureTransformOf(const tinygltf::Model& g, int material) {
    TextureTransform t;
    if (material < 0 || static_cast<size_t>(material) >= g.materials.size()) return t;
    const tinygltf::ExtensionMap& extensions =
        g.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorTexture.extensions;
    const auto found = extensions.find(kTextureTransformExtension);
    if (found == extensions.end() || !found->second.IsObject()) return t;
    const tinygltf::Value& e = found->second;
    // Each part stands alone: a bad offset does not discard a good scale.
    Pair(e, "offset", t.du, t.dv);
    Pair(e, "scale", t.su, t.sv);
    double rotation = 0;
    if (Number(e, "rotation", rotation)) {
        // The angle is in radians. A quarter turn gives cosine 0 and sine 1, so Apply sends (1, 0)
        // to (0, -1).
        t.cosine = std::cos(rotation);
        t.sine = std::sin(rotation);
    }
    return t;
}
