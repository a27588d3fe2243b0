#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "image/Bitmap.h"
#include "math/Point.h"
#include "model/Limits.h"
#include "model/Material.h"
#include "model/Poly.h"
#include "model/VertexSet.h"

class Selection;

// The editable low-polygon model: a vertex set of 65536, a table of 16384
// polys and 64 texture slots, all allocated once.  Slots 0 .. polyCount-1 are
// the model's polys in order; slots beyond are scratch that operations fill
// before raising the count.
//
// Invariants kept by every operation: every corner of every used poly is
// below verts.count; a texture index is -1 or names a used slot.
class Model {
public:
    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    VertexSet verts;
    std::vector<Poly> polys;  // kMaxPolys slots
    int32_t polyCount = 0;
    int32_t textureCount = 0;
    std::unique_ptr<Material[]> textures;  // kMaxTextures slots

    int32_t VertexCount() const { return verts.count; }
    int32_t RoomForVerts() const { return kMaxVertices - verts.count; }
    int32_t RoomForPolys() const { return kMaxPolys - polyCount; }

    // ---- model data ----------------------------------------------------
    // Counts to 0, texture names and images emptied; slots left as they are.
    void Clear();
    // Copies counts, used vertices (location, normal, mark), used poly
    // records and used texture slots.  Vertex flags are not copied.
    void CopyFrom(const Model& other);
    // Selected mark 0 on every vertex and poly slot.
    void ClearMarks();
    // Removes polys marked deleted and vertices marked unused that no
    // remaining poly uses; renumbers corners.  Derived data is stale after.
    void Purge();
    // Planes, centroids and vertex normals; prompts about unused vertices.
    void Recompute();
    // Largest distance of a used vertex from the origin; 0 when empty.
    double Radius() const;
    void Scale(float factor);

    // The image a texture index names, or nullptr for -1, an index at or
    // beyond the texture count, or a slot whose file could not be read.
    const Bitmap* TextureImage(int32_t index) const;

    // ---- texture slots -------------------------------------------------
    // Adds a slot and loads its image; answers the slot or -1 (full, no name).
    int32_t AddTexture(const char* name);
    // First used slot whose name matches in its first 31 characters, or -1.
    int32_t FindTexture(const char* name) const;
    void ReloadTexture(int32_t slot);
    // Removes a slot; polys on it or above move down one slot.
    void RemoveTexture(int32_t slot);
    Bitmap& TextureBitmap(int32_t slot);
    // Marks exactly the polys on texture t and their vertices.
    void SelectPolysByTexture(int32_t t);

    // ---- editing operations (geometry/) --------------------------------
    // Each operation checks the room it needs before changing anything.
};
