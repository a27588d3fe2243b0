#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/EmbeddedImages.h"
#include "document/UndoHistory.h"
#include "math/Point.h"
#include "model/Material.h"
#include "model/Model.h"
#include "model/Poly.h"
#include "model/Surface.h"

class QuarnDoc;

// The document as it was before an action, to be put back exactly when the
// action runs out of memory half way: counts, the used vertices (flags
// included, which undo steps do not hold), the used polys, the surface
// records and their ids, the modified flag, the path, and where the history
// stood.  The model's lists are held as frozen states that share their
// blocks with the live lists and the undo steps, and texture images are
// shares of the model's (copied only when the action writes into them), so
// a checkpoint costs what changed since the lists last froze, not the
// model's size.
//
// Taking one needs memory (and may itself throw std::bad_alloc, leaving the
// document untouched); putting it back needs none.
class DocumentCheckpoint {
public:
    DocumentCheckpoint();
    ~DocumentCheckpoint();
    DocumentCheckpoint(const DocumentCheckpoint&) = delete;
    DocumentCheckpoint& operator=(const DocumentCheckpoint&) = delete;

    enum class Images {
        Shared,  // the model keeps its images, the checkpoint a share of each
        Moved,   // the action replaces the document: the images (and the
                 // document's held embedded images) are taken out of it,
                 // which is left without them, and put back
    };
    void Take(QuarnDoc& doc, Images images);
    // True when no undo step was pushed and the history was not reset since
    // Take: only then may Restore put the document back (a pushed step holds
    // the finished change, and undoing it is the user's choice).
    bool HistoryUnchanged(const QuarnDoc& doc) const;
    // Puts back what Take copied, once; does nothing when no Take finished
    // since the last Restore.
    void Restore(QuarnDoc& doc) noexcept;
    // Lets go of what Take kept, once the action stood: the shares of images
    // the action replaced must not outlive it.  Restore is then a no-op.
    void Release() noexcept;

private:
    // The model's lists and the moved ones trade places.
    void SwapLists(Model& model) noexcept;
    // Frees the frozen and the moved lists.
    void ReleaseLists() noexcept;

    bool taken_ = false;
    int32_t vertexCount_ = 0;
    int32_t polyCount_ = 0;
    FrozenList<Point> location_;
    FrozenList<Point> normal_;
    FrozenList<int32_t> selected_;
    FrozenList<uint32_t> flags_;
    FrozenList<Poly> polys_;
    // When moved: the model's own lists, which the action does not touch.
    VertexList<Point> movedLocation_;
    VertexList<Point> movedNormal_;
    VertexList<int32_t> movedSelected_;
    VertexList<uint32_t> movedFlags_;
    PolyList movedPolys_;
    uint32_t renumberings_ = 0;
    int32_t textureCount_ = 0;
    std::unique_ptr<Material[]> textures_;  // kMaxTextures slots
    bool moved_ = false;
    std::vector<HeldImage> heldImages_;  // when moved
    std::vector<std::unique_ptr<Surface>> surfaces_;
    uint32_t idsTaken_ = 0;
    bool modified_ = false;
    SavedMark savedMark_;
    std::string path_;
    std::string modelFolder_;
    int32_t position_ = 0;
    int32_t redoCount_ = 0;
    uint64_t changes_ = 0;
};
