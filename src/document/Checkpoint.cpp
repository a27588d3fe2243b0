#include "document/Checkpoint.h"

#include <algorithm>
#include <cstring>

#include "base/Assert.h"
#include "document/QuarnDoc.h"

DocumentCheckpoint::DocumentCheckpoint() = default;
DocumentCheckpoint::~DocumentCheckpoint() = default;

void DocumentCheckpoint::Take(QuarnDoc& doc, Images images) {
    taken_ = false;
    Model& model = doc.model;
    const int32_t nv = model.CheckedVertexCount();
    const int32_t np = model.CheckedPolyCount();
    vertexCount_ = nv;
    location_.assign(model.verts.location.begin(), model.verts.location.begin() + nv);
    normal_.assign(model.verts.normal.begin(), model.verts.normal.begin() + nv);
    selected_.assign(model.verts.selected.begin(), model.verts.selected.begin() + nv);
    flags_.assign(model.verts.flags.begin(), model.verts.flags.begin() + nv);
    polys_.assign(model.polys.begin(), model.polys.begin() + np);
    renumberings_ = model.renumberings;

    textureCount_ = model.CheckedTextureCount();
    if (!textures_) textures_ = std::make_unique<Material[]>(kMaxTextures);
    for (int32_t i = 0; i < kMaxTextures; ++i) {
        std::memcpy(textures_[i].name, model.textures[i].name, kNameSize);
        if (i < textureCount_ && images == Images::Shared) textures_[i].image.CopyFrom(model.textures[i].image);
        else textures_[i].image.Clear();
    }
    // Copies of the records hold the same ids, which are taken already.
    surfaces_.clear();
    surfaces_.reserve(doc.surfaces.size());
    for (const auto& s : doc.surfaces) surfaces_.push_back(std::make_unique<Surface>(*s));
    idsTaken_ = doc.surfaceIds.taken;

    modified_ = doc.IsModified();
    path_ = doc.PathName();
    modelFolder_ = model.textureSource.modelFolder;
    position_ = doc.history.position;
    redoCount_ = doc.history.redoCount;
    changes_ = doc.history.changes;

    // Last, once nothing more can fail: the images leave the model.
    moved_ = images == Images::Moved;
    if (moved_) {
        for (int32_t i = 0; i < textureCount_; ++i) SwapBitmaps(textures_[i].image, model.textures[i].image);
        heldImages_.clear();
        heldImages_.swap(doc.heldImages);
    }
    taken_ = true;
}

bool DocumentCheckpoint::HistoryUnchanged(const QuarnDoc& doc) const { return doc.history.changes == changes_; }

void DocumentCheckpoint::Restore(QuarnDoc& doc) noexcept {
    if (!taken_) return;
    taken_ = false;
    Model& model = doc.model;
    // The model's arrays have their full size, so nothing here allocates.
    model.verts.count = vertexCount_;
    std::copy(location_.begin(), location_.end(), model.verts.location.begin());
    std::copy(normal_.begin(), normal_.end(), model.verts.normal.begin());
    std::copy(selected_.begin(), selected_.end(), model.verts.selected.begin());
    std::copy(flags_.begin(), flags_.end(), model.verts.flags.begin());
    model.polyCount = static_cast<int32_t>(polys_.size());
    std::copy(polys_.begin(), polys_.end(), model.polys.begin());
    model.renumberings = renumberings_;

    // Every slot gets its name and image back; slots taken since are empty
    // again, as every slot beyond the count is.
    for (int32_t i = 0; i < kMaxTextures; ++i) {
        Material& slot = model.textures[i];
        std::memcpy(slot.name, textures_[i].name, kNameSize);
        SwapBitmaps(slot.image, textures_[i].image);
        textures_[i].image.Clear();
    }
    model.textureCount = textureCount_;
    if (moved_) doc.heldImages.swap(heldImages_);
    heldImages_.clear();

    doc.surfaces.swap(surfaces_);
    surfaces_.clear();
    doc.surfaceIds.taken = idsTaken_;

    doc.SetModifiedFlag(modified_);
    doc.path_.swap(path_);
    model.textureSource.modelFolder.swap(modelFolder_);
    doc.history.position = position_;
    doc.history.redoCount = redoCount_;
}

void DocumentCheckpoint::Release() noexcept {
    taken_ = false;
    if (textures_)
        for (int32_t i = 0; i < kMaxTextures; ++i) textures_[i].image.Clear();
    surfaces_.clear();
    heldImages_.clear();
}
