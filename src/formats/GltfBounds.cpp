#include "formats/GltfBounds.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

using json = nlohmann::json;

// A glTF number as the parser reads a count or an offset: absent is 0; a
// value no double holds exactly as an integer, or a negative one, is -1.
double Unsigned(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0.0;
    if (!it->is_number()) return -1.0;
    const double v = it->get<double>();
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (!std::isfinite(v) || v < 0.0 || v >= kExact) return -1.0;
    return v;
}

// The JSON text of the file, as the parser finds it; empty when a .glb's
// headers are cut short.
std::string_view JsonText(const std::vector<uint8_t>& bytes) {
    size_t start = 0, length = 0;
    if (!FindGltfJson(bytes, start, length)) return {};
    return {reinterpret_cast<const char*>(bytes.data()) + start, length};
}

// The array of that name, or nullptr.
const json* ArrayOf(const json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? &*it : nullptr;
}

// The object at a valid index of the array, or nullptr.
const json* At(const json* array, const json& index) {
    if (!array || !index.is_number_integer()) return nullptr;
    const int64_t i = index.get<int64_t>();
    if (i < 0 || static_cast<uint64_t>(i) >= array->size() || !(*array)[static_cast<size_t>(i)].is_object()) return nullptr;
    return &(*array)[static_cast<size_t>(i)];
}

}  // namespace

bool ImageViewsInsideBuffers(const std::vector<uint8_t>& bytes) {
    const std::string_view text = JsonText(bytes);
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return true;
    const json* images = ArrayOf(doc, "images");
    const json* views = ArrayOf(doc, "bufferViews");
    const json* buffers = ArrayOf(doc, "buffers");
    if (!images) return true;
    for (const json& image : *images) {
        if (!image.is_object() || !image.contains("bufferView")) continue;
        const json* view = At(views, image["bufferView"]);
        if (!view || !view->contains("buffer")) continue;
        const json* buffer = At(buffers, (*view)["buffer"]);
        if (!buffer) continue;
        // The parser has made the buffer exactly its declared length.
        const double offset = Unsigned(*view, "byteOffset"), length = Unsigned(*view, "byteLength");
        const double size = Unsigned(*buffer, "byteLength");
        if (offset < 0.0 || length < 0.0 || size < 0.0 || offset > size || length > size - offset) return false;
    }
    return true;
}

bool FindGltfJson(const std::vector<uint8_t>& bytes, size_t& start, size_t& length) {
    constexpr size_t kGlbHeader = 12, kChunkHeader = 8;
    start = 0;
    length = bytes.size();
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "glTF", 4) != 0) return true;
    if (bytes.size() < kGlbHeader + kChunkHeader) return false;
    uint32_t chunk = 0;
    std::memcpy(&chunk, bytes.data() + kGlbHeader, 4);
    start = kGlbHeader + kChunkHeader;
    length = chunk;
    return length <= bytes.size() - start;
}
