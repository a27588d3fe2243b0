#include "document/EmbeddedImages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "image/PngChunks.h"
#include "image/StbImage.h"
#include "model/Model.h"
#include "model/TexturePath.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxName = kNameSize - 1;
constexpr const char kPng[] = ".png";

const HeldImage* Held(const std::vector<HeldImage>& held, const char* name) {
    for (const HeldImage& h : held)
        if (h.name == name) return &h;
    return nullptr;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// PNG data as they are; other data (JPEG) decoded and written as PNG, so that
// reading the file gives the colours the first decode gave.  Empty when the
// data do not decode (the slot then had no image either).
std::vector<uint8_t> AsPng(const std::vector<uint8_t>& bytes) {
    if (LooksLikePng(bytes.data(), bytes.size())) return bytes;
    int w = 0, h = 0;
    const auto rgb = StbDecodeRgb(bytes.data(), bytes.size(), w, h);
    std::vector<uint8_t> png;
    if (rgb) stbi_write_png_to_func(AppendBytes, &png, w, h, 3, rgb.get(), w * 3);
    return png;
}

// True when something (a file, a folder, a link even if dangling) has this
// name in the folder: it is never written over, whatever it is.
bool Taken(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found || ec.value() == ENAMETOOLONG;
}

// True when the folder already holds exactly these bytes under this name,
// as an earlier save or copy to the same folder left them.
bool HoldsAlready(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& png) {
    std::vector<uint8_t> there;
    return ReadRegularFile((folder / name).string(), there, png.size()) == ReadResult::Ok && there == png;
}

std::string Numbered(const std::string& plain, int n) {
    std::string stem = plain.substr(0, plain.size() - (sizeof kPng - 1));
    const std::string suffix = "-" + std::to_string(n) + kPng;
    if (stem.size() + suffix.size() > kMaxName) stem.resize(kMaxName - suffix.size());
    return stem + suffix;
}

// A name for slot `slot` that no file in the folder has, no other slot has
// and no image of this save took; empty when none of the first thousand is free.
std::string FreeName(const Model& model, int32_t slot, const fs::path& folder, const std::set<std::string>& written,
                     const std::string& prefix) {
    const std::string plain = HeldImageName(prefix, model.textures[slot].name);
    for (int n = 0; n < 1000; ++n) {
        const std::string name = n == 0 ? plain : Numbered(plain, n);
        if (written.count(name) || Taken(folder, name)) continue;
        bool otherSlot = false;
        for (int32_t t = 0; t < model.textureCount && !otherSlot; ++t)
            otherSlot = t != slot && name == model.textures[t].name;
        if (!otherSlot) return name;
    }
    return "";
}

}  // namespace

std::string PlainPngName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string out;
    for (unsigned char c : base)
        out += std::isalnum(c) || c == '-' || c == '_' || c == '.' ? static_cast<char>(c) : '_';
    // No hidden file and no "..": leading dots go.
    out.erase(0, out.find_first_not_of('.'));
    const size_t dot = out.rfind('.');
    if (dot != std::string::npos) out.resize(dot);
    if (out.empty() || out.find_first_not_of('_') == std::string::npos) out = "image";
    if (out.size() > kMaxName - (sizeof kPng - 1)) out.resize(kMaxName - (sizeof kPng - 1));
    return out + kPng;
}

std::string HeldImageName(const std::string& prefix, const std::string& name) {
    const std::string plain = PlainPngName(name);
    if (prefix.empty()) return plain;
    std::string stem = prefix + "+" + plain.substr(0, plain.size() - (sizeof kPng - 1));
    if (stem.size() > kMaxName - (sizeof kPng - 1)) stem.resize(kMaxName - (sizeof kPng - 1));
    return stem + kPng;
}

Outcome WriteHeldImages(Model& model, std::vector<HeldImage>& held, const std::string& modelPath,
                        const std::string& prefix) {
    if (held.empty()) return Outcome::Done();
    const fs::path folder = ModelFolderOf(modelPath);
    std::set<std::string> written;
    std::vector<HeldImage> still;
    for (int32_t slot = 0; slot < model.textureCount; ++slot) {
        const HeldImage* image = Held(held, model.textures[slot].name);
        if (!image) continue;
        const std::vector<uint8_t> png = AsPng(image->bytes);
        if (png.empty()) continue;
        const std::string shown = model.textures[slot].name;
        // Saved again where it was saved before, the image is found under the
        // name it is written under and is not written again.
        const std::string wanted = HeldImageName(prefix, shown);
        const bool kept = !written.count(wanted) && HoldsAlready(folder, wanted, png);
        const std::string name = kept ? wanted : FreeName(model, slot, folder, written, prefix);
        if (name.empty()) return Outcome::Refused(MessageId::SaveNoTextureName, {shown});
        // A new file: there is nothing to keep a backup of.
        const std::string path = (folder / name).string();
        if (!kept && ReplaceFileContents(path, png.data(), png.size(), {.keepBackup = false}) != ReplaceResult::Ok)
            return Outcome::Refused(MessageId::SaveTextureWriteFailed, {path});
        written.insert(name);
        still.push_back({name, image->bytes});
        std::memset(model.textures[slot].name, 0, kNameSize);
        std::memcpy(model.textures[slot].name, name.data(), std::min(name.size(), kMaxName));
    }
    // The slots keep their images under the names written; a copy elsewhere
    // writes them again, under these names where they are free.
    held = std::move(still);
    return Outcome::Done();
}
