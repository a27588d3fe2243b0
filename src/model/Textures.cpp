// The 64 texture slots of a model: each holds a file name and the image read
// from it, as standard-palette indices (shared with the undo steps and with
// other slots of the same name until something writes to it).  Polys name slots by index only, and
// Model::TextureImage turns an index into an image, so nothing here has to
// repoint anything when slots move.

#include <cstring>
#include <string>

#include "image/ImageFile.h"
#include "model/Model.h"
#include "model/TextureLoad.h"
#include "model/TexturePath.h"

namespace {

// Names are kept to their first 31 characters (a 32-byte field with its NUL).
constexpr size_t kNameChars = kNameSize - 1;

// Reads the file the name leads to (beside the model first) into `image`.
// An 8-bit PCX file's indices are taken as they stand (its own palette is
// ignored: textures are drawn in the standard palette); true colour is
// indexed through the chosen dither.  A file that cannot be read, or whose
// picture does not fit in memory (`told` says so), leaves `image` as it was
// and answers false.
bool LoadImage(const char* name, const TextureSource& source, Bitmap& image, Outcome& told) {
    return GuardedTextureLoad(
               name,
               [&] {
                   const std::string path = FindTextureFile(name, source.modelFolder);
                   return LoadTextureImage(path.c_str(), source.dither, image);
               },
               told) == ImageFile::kOk;
}

// The image handed out for an index that names no used slot: always empty,
// so a caller that draws or copies it finds nothing.
Bitmap& NoTexture() {
    static Bitmap none;
    none.Clear();
    return none;
}

}  // namespace

int32_t Model::AddTexture(const char* name, Outcome* told) {
    if (textureCount >= kMaxTextures || !name || !*name) return -1;
    const int32_t slot = textureCount;
    Material& m = textures[slot];
    std::memset(m.name, 0, kNameSize);
    std::strncpy(m.name, name, kNameChars);
    // A new slot may still hold an image from before a removal; it starts
    // empty so an unreadable file leaves it without one.
    m.image.Clear();
    // Slots that name one file share what it holds: a model whose every
    // slot names the same large picture reads and decodes it once and holds
    // it once, until one of the slots is given pixels of its own.
    Outcome ignored;
    if (const int32_t same = FindTexture(m.name); same >= 0)
        m.image.CopyFrom(textures[same].image);
    else
        LoadImage(name, textureSource, m.image, told ? *told : ignored);
    ++textureCount;
    return slot;
}

int32_t Model::FindTexture(const char* name) const {
    if (!name) return -1;
    for (int32_t i = 0; i < textureCount; ++i)
        if (std::strncmp(textures[i].name, name, kNameChars) == 0) return i;
    return -1;
}

bool Model::ReloadTexture(int32_t slot, Outcome* told) {
    if (slot < 0 || slot >= textureCount) return false;
    Outcome ignored;
    return LoadImage(textures[slot].name, textureSource, textures[slot].image, told ? *told : ignored);
}

void Model::RemoveTexture(int32_t slot) {
    if (slot < 0 || slot >= textureCount) return;
    for (int32_t i = slot + 1; i < textureCount; ++i) {
        std::memcpy(textures[i - 1].name, textures[i].name, kNameSize);
        textures[i - 1].image.CopyFrom(textures[i].image);
    }
    --textureCount;
    // The slot that fell out of use is emptied, as every slot beyond the
    // count is.
    std::memset(textures[textureCount].name, 0, kNameSize);
    textures[textureCount].image.Clear();

    // Indices at or above the removed slot move down one; so the polys on
    // the removed slot take the one before it, or none when it was slot 0.
    for (int32_t i = 0; i < polyCount; ++i) {
        Poly& p = polys[i];
        if (p.texture >= slot) --p.texture;
        if (p.secondaryTexture >= slot) --p.secondaryTexture;
    }
}

Bitmap& Model::TextureBitmap(int32_t slot) {
    if (slot < 0 || slot >= textureCount) return NoTexture();
    return textures[slot].image;
}

void Model::SelectPolysByTexture(int32_t t) {
    ClearMarks();
    for (int32_t i = 0; i < polyCount; ++i) {
        Poly& p = polys[i];
        if (p.texture != t) continue;
        p.selected = 1;
        for (int k = 0; k < p.count && k < kMaxPolyVerts; ++k)
            if (p.verts[k] >= 0 && p.verts[k] < verts.count) verts.selected[p.verts[k]] = 1;
    }
}
