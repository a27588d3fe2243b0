#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Assert.h"
#include "math/Point.h"
#include "model/Limits.h"
#include "model/SlotList.h"

// A list of one value per vertex, sized to what the model holds.
template <typename T>
using VertexList = SlotList<T, static_cast<size_t>(kMaxVertices)>;
// The same for values no state keeps (render scratch): writes are not tracked.
template <typename T>
using VertexScratch = SlotList<T, static_cast<size_t>(kMaxVertices), false>;

// Parallel per-vertex lists, so the used prefix of each can be copied in
// bulk.  Each holds the slots made so far (at least the used ones once
// written); the capacity kMaxVertices is a limit that Add and the operations
// check, not a size.
struct VertexSet {
    int32_t count = 0;
    VertexList<Point> location;
    VertexList<Point> normal;  // derived by Model::Recompute
    VertexList<int32_t> selected;
    VertexList<uint32_t> flags;

    // Render scratch, written by the perspective drawing and read by the
    // renderer; never copied or stored.
    VertexScratch<Point> screen;
    VertexScratch<float> rhw;
    VertexScratch<int32_t> diffuse;
    VertexScratch<int32_t> highlight;
    VertexScratch<uint8_t> renderState;

    // No vertex and no slot.
    VertexSet() = default;
    // The same as a default set: slots are made as vertices come.
    struct NoSlots {};
    explicit VertexSet(NoSlots) {}

    // True when every used vertex has its slot in each stored list.
    bool HasSlots() const;
    // The count for code that indexes the lists by it: no operation lets it
    // pass the capacity or the slots made, so one out of range is the
    // program's own mistake.
    int32_t CheckedCount() const {
        QUARN_ASSERT(count >= 0 && count <= kMaxVertices && HasSlots(),
                     "the vertex lists never count more vertices than they have slots");
        return count;
    }
    // Makes the slots of every used vertex that are not made yet.
    void MakeSlots();
    // Makes room for `more` vertices past the count in every list, so that
    // adding them moves no slot (references taken after this stay valid).
    void MakeRoom(int32_t more);
    // Makes the slots below `slots` in every list that are not made yet.
    void MakeSlotsUpTo(int32_t slots);

    // Copies location and flags of `source` to `target` and clears the
    // target's mark.  Does nothing when the source is not a used vertex or
    // the set is full.
    void CopyVertex(int32_t source, int32_t target);

    // Appends a vertex (flags and mark 0); answers its index, or -1 when full.
    int32_t Add(const Point& p);

    // How many of the used vertices have a location that is not finite.
    int32_t NonFiniteCount() const;
    // Moves every used vertex from `first` on whose location is not finite
    // to the origin; answers how many moved.
    int32_t ZeroNonFinite(int32_t first);
};
