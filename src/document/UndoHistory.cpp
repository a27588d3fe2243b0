// Undo by whole snapshots, twelve steps deep unless the user chose another
// depth.  A snapshot is a frozen state of the used prefix of each model list,
// sharing every block of slots that did not change, so pushing and restoring
// cost what the command changed and a deep history of small edits stays
// small however large the model is.

#include "document/UndoHistory.h"

#include <algorithm>
#include <cstring>

#include "base/Assert.h"
#include "document/QuarnDoc.h"
#include "model/Model.h"
#include "model/Selection.h"

namespace {

constexpr const char kInitialLabel[] = "initial";

}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

// ---- snapshots -------------------------------------------------------------

namespace {

std::vector<std::unique_ptr<Surface>> CopySurfaces(const std::vector<std::unique_ptr<Surface>>& list) {
    std::vector<std::unique_ptr<Surface>> copies;
    copies.reserve(list.size());
    for (const auto& s : list) copies.push_back(std::make_unique<Surface>(*s));
    return copies;
}

}  // namespace

void Snapshot::Capture(const std::string& text, Model& model,
                       const std::vector<std::unique_ptr<Surface>>& list, const Selection* selection) {
    // Everything that takes memory comes first: when some of it cannot be
    // had, this snapshot is left as it was (only its arrays may have grown).
    const int32_t nv = model.CheckedVertexCount();
    const int32_t np = model.CheckedPolyCount();
    const int32_t nt = model.CheckedTextureCount();
    std::string newLabel = text;
    FrozenList<Point> newLocation = model.verts.location.Freeze(static_cast<size_t>(nv));
    FrozenList<Point> newNormal = model.verts.normal.Freeze(static_cast<size_t>(nv));
    FrozenList<int32_t> newSelected = model.verts.selected.Freeze(static_cast<size_t>(nv));
    FrozenList<Poly> newPolys = model.polys.Freeze(static_cast<size_t>(np));
    listedVerts.reserve(static_cast<size_t>(selection ? selection->VertexCount() : 0));
    listedPolys.reserve(static_cast<size_t>(selection ? selection->PolyCount() : 0));
    listedEdges.reserve(static_cast<size_t>(selection ? selection->EdgeCount() : 0));
    std::unique_ptr<Material[]> table = textures ? nullptr : std::make_unique<Material[]>(kMaxTextures);
    std::vector<std::unique_ptr<Surface>> copies = CopySurfaces(list);

    // From here on nothing allocates.
    label.swap(newLabel);
    location = std::move(newLocation);
    normal = std::move(newNormal);
    selected = std::move(newSelected);
    polys = std::move(newPolys);
    listedVerts.clear();
    listedPolys.clear();
    listedEdges.clear();
    listedMode = SelectionMode::Vertex;
    if (selection) {
        selection->VertexList().ForEach([&](int32_t v) { listedVerts.push_back(v); });
        selection->PolyList().ForEach([&](int32_t i) { listedPolys.push_back(i); });
        selection->EdgeList().ForEach([&](MeshEdge e) { listedEdges.push_back(e); });
        listedMode = selection->Mode();
    }

    // The slot table itself is small, and the images of used slots are
    // shares of the model's: a step holds no pixels of its own.
    if (table) textures = std::move(table);
    for (int32_t i = 0; i < kMaxTextures; ++i) {
        if (i < nt) {
            std::memcpy(textures[i].name, model.textures[i].name, kNameSize);
            textures[i].image.CopyFrom(model.textures[i].image);
        } else if (i < textureCount) {
            std::memset(textures[i].name, 0, kNameSize);
            textures[i].image.Clear();
        }
    }
    textureCount = nt;
    surfaces.swap(copies);
}

void Snapshot::Restore(Model& model, std::vector<std::unique_ptr<Surface>>& list, Selection* selection) const {
    // The copies first, as in Capture: running out of memory leaves the model
    // as it was.  Fresh surface copies each register their id again, so a
    // surface discarded after this state counts as in use once more.
    std::vector<std::unique_ptr<Surface>> copies = CopySurfaces(surfaces);
    model.verts.MakeSlotsUpTo(static_cast<int32_t>(location.size()));
    model.polys.MakeRoom(polys.size());

    // From here on nothing allocates: only the blocks that differ from the
    // live lists are written.
    model.verts.count = static_cast<int32_t>(location.size());
    model.verts.location.Thaw(location);
    model.verts.normal.Thaw(normal);
    model.verts.selected.Thaw(selected);
    model.polyCount = static_cast<int32_t>(polys.size());
    model.polys.Thaw(polys);

    // Slots that fall out of use are emptied, as every slot beyond the count is.
    for (int32_t i = 0; i < kMaxTextures; ++i) {
        if (i < textureCount) {
            std::memcpy(model.textures[i].name, textures[i].name, kNameSize);
            model.textures[i].image.CopyFrom(textures[i].image);
        } else if (i < model.textureCount) {
            std::memset(model.textures[i].name, 0, kNameSize);
            model.textures[i].image.Clear();
        }
    }
    model.textureCount = textureCount;
    list.swap(copies);
    if (selection) selection->PutBack(model, listedVerts, listedPolys, listedEdges, listedMode);
}

// ---- the document's undo operations ----------------------------------------

void QuarnDoc::ResetUndo() {
    if (!keepsHistory_) {
        history.snapshots.clear();
        history.position = 0;
        history.redoCount = 0;
        ++history.changes;
        return;
    }
    // The new first state is taken before the old history goes, so that
    // running out of memory leaves the history whole.
    auto first = std::make_unique<Snapshot>();
    first->Capture(kInitialLabel, model, surfaces, selection_);
    first->serial = ++history.captures;
    std::vector<std::unique_ptr<Snapshot>> fresh;
    fresh.push_back(std::move(first));
    history.snapshots.swap(fresh);
    history.position = 0;
    history.redoCount = 0;
    ++history.changes;
    // The document is this first step; a change marked after the reset is
    // not the reset's (a recovered file), and a document reset at its saved
    // state (opened, saved, new) is saved at this step.
    savedMark_.matchesStep = true;
    savedMark_.historyMoved = false;
    if (!modified_) savedMark_.savedStep = history.CurrentSerial();
}

void UndoHistory::SetDepth(int steps) { depth = std::clamp(steps, kMinDepth, kMaxDepth); }

void QuarnDoc::PushUndo(const char* label) {
    if (!keepsHistory_) return;
    UndoHistory& h = history;
    // A depth lowered since the last push lets the oldest steps go: the
    // states they lead back to are given up either way.
    while (h.position > h.depth && h.snapshots.size() > 1) {
        h.snapshots.erase(h.snapshots.begin());
        --h.position;
    }
    // A snapshot that leaves the history lends its storage to the new one,
    // so a full history pushes without allocating the model arrays again:
    // the newest redo step, else the oldest state at full depth.  It is
    // written before it leaves, and Capture leaves it whole when memory runs
    // out, so a push that fails changes nothing.
    const bool dropsRedo = h.redoCount > 0 && !h.snapshots.empty();
    const bool dropsOldest = !dropsRedo && h.position >= h.depth && !h.snapshots.empty();
    std::unique_ptr<Snapshot> fresh;
    Snapshot* target = nullptr;
    if (dropsRedo) {
        target = h.snapshots.back().get();
    } else if (dropsOldest) {
        target = h.snapshots.front().get();
    } else {
        h.snapshots.reserve(h.snapshots.size() + 1);
        fresh = std::make_unique<Snapshot>();
        target = fresh.get();
    }
    target->Capture(label ? label : "", model, surfaces, selection_);
    target->serial = ++h.captures;

    // From here on nothing allocates.
    if (dropsRedo) {
        std::unique_ptr<Snapshot> spare = std::move(h.snapshots.back());
        h.snapshots.pop_back();
        --h.redoCount;
        while (h.redoCount > 0 && !h.snapshots.empty()) {
            h.snapshots.pop_back();
            --h.redoCount;
        }
        // At full depth the oldest state goes too, as for any push there.
        if (h.position >= h.depth && !h.snapshots.empty()) h.snapshots.erase(h.snapshots.begin());
        else ++h.position;
        h.snapshots.push_back(std::move(spare));
    } else if (dropsOldest) {
        std::rotate(h.snapshots.begin(), h.snapshots.begin() + 1, h.snapshots.end());
    } else {
        h.snapshots.push_back(std::move(fresh));
        ++h.position;
    }
    ++h.changes;
    StepTaken();
}

void QuarnDoc::Undo() {
    UndoHistory& h = history;
    if (h.position <= 0 || h.position >= static_cast<int32_t>(h.snapshots.size())) return;
    --h.position;
    ++h.redoCount;
    h.snapshots[h.position]->Restore(model, surfaces, selection_);
    StepTaken();
}

void QuarnDoc::Redo() {
    UndoHistory& h = history;
    const int32_t n = static_cast<int32_t>(h.snapshots.size());
    if (h.redoCount <= 0 || h.redoCount > n) return;
    h.snapshots[n - h.redoCount]->Restore(model, surfaces, selection_);
    --h.redoCount;
    ++h.position;
    StepTaken();
}

uint64_t UndoHistory::CurrentSerial() const {
    const int32_t n = static_cast<int32_t>(snapshots.size());
    return position >= 0 && position < n ? snapshots[static_cast<size_t>(position)]->serial : 0;
}

void QuarnDoc::StepTaken() {
    savedMark_.matchesStep = true;
    savedMark_.historyMoved = true;
}

void QuarnDoc::SetModifiedFlag(bool modified) {
    modified_ = modified;
    if (!modified) {
        // Saved (or opened): the file is the current step, unless the
        // document holds a change no step has.
        savedMark_.savedStep = savedMark_.matchesStep ? history.CurrentSerial() : 0;
    } else if (!savedMark_.historyMoved) {
        // A change that no step holds: a nudge, a recovered file.
        savedMark_.matchesStep = false;
    }
    savedMark_.historyMoved = false;
}

bool QuarnDoc::DiffersFromSaved() const {
    if (!modified_) return false;
    if (!keepsHistory_ || !savedMark_.matchesStep || savedMark_.savedStep == 0) return true;
    return history.CurrentSerial() != savedMark_.savedStep;
}

int32_t QuarnDoc::UndoPosition() const { return history.position; }

int32_t QuarnDoc::RedoCount() const { return history.redoCount; }

std::string QuarnDoc::UndoLabel() const {
    const int32_t n = static_cast<int32_t>(history.snapshots.size());
    if (history.position > 0 && history.position < n) return history.snapshots[history.position]->label;
    return {};
}

std::string QuarnDoc::RedoLabel() const {
    const int32_t n = static_cast<int32_t>(history.snapshots.size());
    if (history.redoCount > 0 && history.redoCount <= n) return history.snapshots[n - history.redoCount]->label;
    return {};
}
