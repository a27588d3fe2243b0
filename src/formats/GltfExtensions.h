#pragma once
#include <string>
#include <utility>

// The glTF extensions the reader understands, beyond the core format.

namespace tinygltf {
class Model;
}

inline constexpr char kDracoExtension[] = "KHR_draco_mesh_compression";
inline constexpr char kTextureTransformExtension[] = "KHR_texture_transform";
inline constexpr char kQuantizationExtension[] = "KHR_mesh_quantization";

// The first extension the file says it cannot be read without that the
// reader does not read; "" when there is none.
std::string UnreadRequiredExtension(const tinygltf::Model& g);

// A base colour texture's placement (KHR_texture_transform): scale, then
// rotation, then offset, as the extension orders them.
struct TextureTransform {
    double su = 1, sv = 1, cosine = 1, sine = 0, du = 0, dv = 0;

    std::pair<double, double> Apply(double u, double v) const {
        return {cosine * su * u + sine * sv * v + du, -sine * su * u + cosine * sv * v + dv};
    }
};

// The transform on material `material`'s base colour texture; the
// identity for none, or for one that is not well formed.
TextureTransform TextureTransformOf(const tinygltf::Model& g, int material);
