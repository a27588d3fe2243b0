#pragma once
#include <cstdint>

#include "math/Point.h"
#include "model/Limits.h"
#include "model/RecomputeReport.h"

class Model;
class Selection;

// The surface ids in use: one bit each.  The document keeps one for as long
// as it lives; opening or starting a document never clears it, so an id
// given out once stays taken until its surface is discarded or deleted.
struct SurfaceIds {
    uint32_t taken = 0;

    // Lowest free bit, now taken; 0 when all 32 are taken.
    uint32_t Allocate();
};

// A named group of polys.  Ids are single bits (1, 2, 4, ...) taken from the
// document's SurfaceIds; 0 is the default surface.
class Surface {
public:
    uint32_t id = 0;
    char name[kNameSize] = {};
    uint32_t colour = 0xFFFFFF;
    uint32_t props = 0;
    int32_t selected = 0;
    Point cloneOffset{64.0f, 0.0f, 0.0f};
    Model* model = nullptr;
    SurfaceIds* ids = nullptr;

    // Name copied (at most 31 characters); the id's bits enter `ids`.
    Surface(Model& model, SurfaceIds& ids, const char* name, uint32_t id);
    // Copies id, name, colour, props, selected, model and ids; the clone
    // offset starts again at (64, 0, 0); the id's bits enter the ids again.
    Surface(const Surface& other);
    Surface& operator=(const Surface&) = delete;

    void SetName(const char* text);

    // Every poly in the selection joins this surface and takes its colour
    // and props; their vertices take the props as flags.
    void AddSelection(const Selection& selection);
    void SetColor(uint32_t colour);
    void SetProps(uint32_t props);
    // Member polys: id 0 holds the polys of surface 0, another id the polys
    // whose surface shares a bit with it.
    int CountPolys() const;
    bool Contains(uint32_t polySurface) const;
    // Polys exactly on this id go to surface 0; the id is free again.
    void Discard();
    // Polys exactly on this id are deleted with their vertices, then purge
    // and recompute; the id is free again.  Reports the recompute, whose
    // unused vertices are the caller's to ask about.
    [[nodiscard]] RecomputeReport Delete();
};
