#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/Point.h"
#include "model/EdgeIndex.h"
#include "model/FrozenList.h"
#include "model/Material.h"
#include "model/Poly.h"
#include "model/SelectionMode.h"
#include "model/Surface.h"

class Model;
class Selection;

// One state of the document: the used parts of the model and copies of the
// surface records.  The model's lists are held as frozen states, whose
// blocks of slots are shared with the steps before and after and with the
// live model wherever they hold the same slots, so a step costs what its
// command changed, not the model's size.  Vertex flags are not held,
// because restoring leaves the live ones as they are.  Texture images are
// shared, not copied (a picture is copied only by whoever writes to it).
struct Snapshot {
    std::string label;
    // Which capture this is: every state taken gets a serial of its own,
    // also when it reuses the storage of a step that left the history.
    uint64_t serial = 0;
    FrozenList<Point> location;
    FrozenList<Point> normal;
    FrozenList<int32_t> selected;
    FrozenList<Poly> polys;
    int32_t textureCount = 0;
    std::unique_ptr<Material[]> textures;  // kMaxTextures slots; the first textureCount used
    std::vector<std::unique_ptr<Surface>> surfaces;
    // The session's selection lists in their order: the marks alone cannot
    // say which poly came first ("the selected poly"), nor which hidden
    // polys are marked off the list.
    std::vector<int32_t> listedVerts;
    std::vector<int32_t> listedPolys;
    // The selected edges as vertex pairs, and the mode the lists were made in.
    std::vector<MeshEdge> listedEdges;
    SelectionMode listedMode = SelectionMode::Vertex;

    // Takes the model's used parts (freezing its lists), a copy of each
    // surface record (which registers its id) and the selection's lists,
    // when there is a selection.  Reuses this snapshot's storage where it can.
    void Capture(const std::string& text, Model& model, const std::vector<std::unique_ptr<Surface>>& list,
                 const Selection* selection);
    // Puts the state back as Model::CopyFrom would (vertex flags stay),
    // replaces the list with fresh copies of the held records and, when
    // there is a selection, puts its lists back.
    void Restore(Model& model, std::vector<std::unique_ptr<Surface>>& list, Selection* selection) const;
};

// How the document stands to its saved state (QuarnDoc::DiffersFromSaved).
struct SavedMark {
    uint64_t savedStep = 0;     // serial of the step equal to the saved state; 0: none is
    bool matchesStep = true;    // the document equals the history's current step
    bool historyMoved = false;  // a step was taken or restored since the flag was last set
};

// The undo history of the document: at most depth + 1 snapshots (12 undo
// steps unless the user chose another depth).  Its operations are the
// document's (QuarnDoc::PushUndo and friends).
struct UndoHistory {
    static constexpr int kMaxSteps = 12;
    // The depths a user may choose.
    static constexpr int kMinDepth = 1;
    static constexpr int kMaxDepth = 100;

    // Sets the depth, kept within the limits above.  A history deeper than
    // that loses its oldest steps at the next push.
    void SetDepth(int steps);

    UndoHistory();
    ~UndoHistory();

    std::vector<std::unique_ptr<Snapshot>> snapshots;  // oldest first
    int32_t position = 0;   // the snapshot equal to the current state
    int32_t redoCount = 0;  // snapshots after the position
    int32_t depth = kMaxSteps;  // undo steps kept
    // Counts the steps pushed and the resets, so that whoever must put the
    // document back can tell whether a step was taken meanwhile.
    uint64_t changes = 0;
    // The serials handed out to snapshots so far.
    uint64_t captures = 0;
    // The serial of the current step (0 when no snapshot is held).
    uint64_t CurrentSerial() const;
};
