#pragma once
#include <cstddef>
#include <cstdint>

#include "base/Assert.h"
#include "math/Plane.h"
#include "math/Point.h"
#include "model/Limits.h"

// One polygon of 3 to 8 corners.  A poly names its vertices and its texture
// slots by index; the image of a slot is looked up through the model
// (Model::TextureImage), so a copied record can never point into another
// model's images.
struct Poly {
    uint32_t flags = 0;
    int32_t count = 0;  // number of corners
    int32_t verts[kMaxPolyVerts] = {};
    float u[kMaxPolyVerts] = {};
    float v[kMaxPolyVerts] = {};
    Point centroid;  // derived
    Plane plane;     // derived, from the first three corners
    uint32_t colour = 0xFFFFFF;
    int32_t texture = -1;
    uint32_t state = 0;
    uint32_t surface = 0;
    int32_t selected = 0;
    int32_t shade = 0;      // transient, written by the perspective drawing
    int32_t highlight = 0;  // transient specular 0..150
    uint32_t secondaryFlags = 0;
    int32_t secondaryTexture = -1;
    // UV editing marks, kept with the model but written to no file.
    uint8_t seamEdges = 0;      // bit k: the edge from corner k to corner k+1 is a seam
    uint8_t pinnedCorners = 0;  // bit k: corner k keeps its u, v through Unwrap

    // Back to the state of a new slot.
    void Reset() { *this = Poly(); }
    // The poly copy used by every operation: everything but the derived
    // centroid and plane, which the caller recomputes.
    void CopyFrom(const Poly& o);

    // True when the corner list names vertex index v.
    bool Uses(int32_t v) const;

    // The corner count for code that indexes the corner lists by it: every
    // reader and operation keeps it within the lists, so one out of range is
    // the program's own mistake.
    int Corners() const {
        QUARN_ASSERT(count >= 0 && count <= kMaxPolyVerts, "a poly never counts more corners than its lists hold");
        return count;
    }
};

// True when the n records hold the same stored state bit for bit: every
// byte but those of the transient shade and highlight, which the drawing
// rewrites before it reads them.  Lets an undo step share a block of polys whose
// only change is the lighting of the last frame.
bool SameStored(const Poly* a, const Poly* b, size_t n);
