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
    polyCount_ = np;
    moved_ = images == Images::Moved;
    if (!moved_) {
        // Frozen states share every block with the live lists, so taking one
        // costs what changed since the lists last froze.  Putting them back
        // must not allocate: the slots they go to are made now, and an
        // action that keeps the document only ever adds slots.
        model.MakeSlots();
        location_ = model.verts.location.Freeze(static_cast<size_t>(nv));
        normal_ = model.verts.normal.Freeze(static_cast<size_t>(nv));
        selected_ = model.verts.selected.Freeze(static_cast<size_t>(nv));
        flags_ = model.verts.flags.Freeze(static_cast<size_t>(nv));
        polys_ = model.polys.Freeze(static_cast<size_t>(np));
    }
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
    savedMark_ = doc.savedMark_;
    path_ = doc.PathName();
    modelFolder_ = model.textureSource.modelFolder;
    position_ = doc.history.position;
    redoCount_ = doc.history.redoCount;
    changes_ = doc.history.changes;

    // Last, once nothing more can fail: the images and the lists leave the
    // model, which the action replaces whole.
    if (moved_) {
        SwapLists(model);
        for (int32_t i = 0; i < textureCount_; ++i) SwapBitmaps(textures_[i].image, model.textures[i].image);
        heldImages_.clear();
        heldImages_.swap(doc.heldImages);
    }
    taken_ = true;
}

// Restore does not make this test itself, so the caller must.
bool DocumentCheckpoint::HistoryUnchanged(const QuarnDoc& doc) const { return doc.history.changes == changes_; }

void DocumentCheckpoint::Restore(QuarnDoc& doc) noexcept {
    if (!taken_) return;
    taken_ = false;
    Model& model = doc.model;
    // The lists come back whole when they were moved out; copies go to
    // slots that Take made, so nothing here allocates.
    model.verts.count = vertexCount_;
    model.polyCount = polyCount_;
    if (moved_) {
        SwapLists(model);
        ReleaseLists();
    } else {
        QUARN_ASSERT(model.verts.location.size() >= location_.size() && model.polys.size() >= polys_.size(),
                     "an action that keeps the document never gives up slots");
        model.verts.location.Thaw(location_);
        model.verts.normal.Thaw(normal_);
        model.verts.selected.Thaw(selected_);
        model.verts.flags.Thaw(flags_);
        model.polys.Thaw(polys_);
        ReleaseLists();
    }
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
    doc.savedMark_ = savedMark_;
    doc.path_.swap(path_);
    model.textureSource.modelFolder.swap(modelFolder_);
    doc.history.position = position_;
    doc.history.redoCount = redoCount_;
}

void DocumentCheckpoint::SwapLists(Model& model) noexcept {
    std::swap(model.verts.location, movedLocation_);
    std::swap(model.verts.normal, movedNormal_);
    std::swap(model.verts.selected, movedSelected_);
    std::swap(model.verts.flags, movedFlags_);
    std::swap(model.polys, movedPolys_);
}

void DocumentCheckpoint::ReleaseLists() noexcept {
    location_ = {};
    normal_ = {};
    selected_ = {};
    flags_ = {};
    polys_ = {};
    movedLocation_ = {};
    movedNormal_ = {};
    movedSelected_ = {};
    movedFlags_ = {};
    movedPolys_ = {};
}

void DocumentCheckpoint::Release() noexcept {
    taken_ = false;
    ReleaseLists();
    if (textures_)
        for (int32_t i = 0; i < kMaxTextures; ++i) textures_[i].image.Clear();
    surfaces_.clear();
    heldImages_.clear();
}
