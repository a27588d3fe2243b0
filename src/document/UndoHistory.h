#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The undo history of the document: at most 13 snapshots (12 undo steps).
// Snapshots hold only the used parts of the model.  Its operations are the
// document's (QuarnDoc::PushUndo and friends).
struct Snapshot;

struct UndoHistory {
    static constexpr int kMaxSteps = 12;

    UndoHistory();
    ~UndoHistory();

    std::vector<std::unique_ptr<Snapshot>> snapshots;  // oldest first
    int32_t position = 0;
    int32_t redoCount = 0;
};
