#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Assert.h"
#include "base/Outcome.h"
#include "image/Bitmap.h"
#include "math/Axis.h"
#include "math/Point.h"
#include "model/Limits.h"
#include "model/Material.h"
#include "model/Poly.h"
#include "model/RecomputeReport.h"
#include "model/VertexSet.h"

class Selection;
class EdgeMidpointTable;

// ---- kinds taken by the editing operations (geometry/) -------------------
// What Model::Extrude grows out of each selected poly.
enum class ExtrudeKind { Extrude = 0, Bevel = 1, Stud = 2 };
// How Model::MapTexture lays a texture onto the selected polys, in the order
// of the Texture Mapping dialog's list.
enum class TextureMapping { Planar = 0, Cylindrical = 1, Spherical = 2, Stretch = 3, None = 4 };
// Which layout Model::PaintTemplate draws: the planar projection along an
// axis, or the u, v the polys hold now.
enum class TemplateLayout { Planar = 0, Uv = 1 };

// A list of one record per poly, sized to what the model holds.
using PolyList = SlotList<Poly, static_cast<size_t>(kMaxPolys)>;

// The editable low-polygon model: vertices, polys and 64 texture slots.  The
// vertex and poly lists hold the slots made so far, which grow as the model
// grows; the capacities (kMaxVertices, kMaxPolys) are limits that reads and
// operations check before they add, never sizes.  Slots 0 .. polyCount-1 are
// the model's polys in order; slots beyond are scratch that operations fill
// before raising the count (writing a slot makes it, reading one not made
// gives a new slot).
//
// Invariants kept by every operation: every corner of every used poly is
// below verts.count; a texture index is -1 or names a used slot.
class Model {
public:
    // No vertex, no poly, every texture slot empty.
    Model();
    // The same as a default model: slots are made as the model grows.
    struct NoSlots {};
    explicit Model(NoSlots);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    VertexSet verts;
    PolyList polys;
    int32_t polyCount = 0;
    int32_t textureCount = 0;
    std::unique_ptr<Material[]> textures;  // kMaxTextures slots
    TextureSource textureSource;
    // Counts the purges that removed or moved anything, so that whoever keeps
    // indices into the model (the selection lists) can tell that they are
    // stale, whichever operation ran the purge.  Not copied by CopyFrom.
    uint32_t renumberings = 0;

    int32_t VertexCount() const { return verts.count; }
    // The counts for code that indexes the lists by them: no operation lets a
    // count pass the capacity or the slots made, so one out of range is the
    // program's own mistake.
    int32_t CheckedVertexCount() const {
        QUARN_ASSERT(verts.count >= 0 && verts.count <= kMaxVertices && verts.HasSlots(),
                     "the model never counts more vertices than it has slots");
        return verts.count;
    }
    int32_t CheckedPolyCount() const {
        QUARN_ASSERT(polyCount >= 0 && polyCount <= kMaxPolys && polys.size() >= static_cast<size_t>(polyCount),
                     "the model never counts more polys than it has slots");
        return polyCount;
    }
    int32_t CheckedTextureCount() const {
        QUARN_ASSERT(textureCount >= 0 && textureCount <= kMaxTextures,
                     "the model never counts more textures than it has slots");
        return textureCount;
    }
    int32_t RoomForVerts() const { return kMaxVertices - verts.count; }
    int32_t RoomForPolys() const { return kMaxPolys - polyCount; }

    // ---- model data ----------------------------------------------------
    // True when every used vertex and poly has its slot in each list.
    bool HasSlots() const;
    // Makes the slots of the used vertices and polys that are not made yet.
    void MakeSlots();
    // Makes room for `moreVerts` vertices and `morePolys` polys past the
    // counts, so that an operation that checked its room appends without
    // moving a slot (references it took stay valid).  Running out of memory
    // throws and changes nothing the model shows.
    void MakeRoom(int32_t moreVerts, int32_t morePolys);
    // The lists become the vertices and polys 0 .. size-1 without a copy;
    // vertex marks 0.  The three vertex lists have one length; every corner
    // names one of them (a read's records, each built at its final size).
    // What the slots held is freed and the lists are left empty.  Running out
    // of memory throws and changes nothing.
    void TakeSlots(std::vector<Point>&& location, std::vector<Point>&& normal, std::vector<uint32_t>&& flags,
                   std::vector<Poly>&& polyList);
    // Counts to 0, texture names and images emptied; slots left as they are.
    void Clear();
    // Copies counts, used vertices (location, normal, mark), used poly
    // records and used texture slots (whose pictures are shared, not
    // copied).  Vertex flags are not copied.
    void CopyFrom(const Model& other);
    // Selected mark 0 on every vertex and poly slot.
    void ClearMarks();
    // Removes polys marked deleted and vertices marked unused that no
    // remaining poly uses; renumbers corners.  Derived data is stale after.
    void Purge();
    // Planes, centroids and vertex normals; flags the vertices no poly uses
    // and reports how many, leaving the question what to do with them to the
    // caller (RecomputeAndAsk in document/).
    [[nodiscard]] RecomputeReport Recompute();
    // Clears the unused flag of every vertex: they stay in the model.
    void KeepUnusedVerts();
    // Largest distance of a used vertex from the origin; 0 when empty.
    double Radius() const;
    void Scale(float factor);

    // The image a texture index names, or nullptr for -1, an index at or
    // beyond the texture count, or a slot whose file could not be read.
    const Bitmap* TextureImage(int32_t index) const;

    // ---- texture slots -------------------------------------------------
    // Adds a slot and loads its image; answers the slot or -1 (full, no name).
    // A name some slot already has is not read again: the new slot shares
    // that slot's picture.  A picture that does not fit in memory leaves the
    // slot without one and puts the refusal in `told` for the caller to show
    // (nullptr: the caller has no user to tell).
    int32_t AddTexture(const char* name, Outcome* told = nullptr);
    // First used slot whose name matches in its first 31 characters, or -1.
    int32_t FindTexture(const char* name) const;
    // Reads a used slot's image again; an unreadable file keeps the old one.
    // True when the file was read; `told` as for AddTexture.
    bool ReloadTexture(int32_t slot, Outcome* told = nullptr);
    // Removes a used slot; polys on it or above move down one slot.
    void RemoveTexture(int32_t slot);
    // A used slot's image; any other index gets an empty image.
    Bitmap& TextureBitmap(int32_t slot);
    // Marks exactly the polys on texture t and their vertices.
    void SelectPolysByTexture(int32_t t);

    // ---- editing operations (geometry/) --------------------------------
    // Each operation checks the room it needs before changing anything: one
    // that lacks room changes nothing and answers the refusal for the caller
    // to show.
    // Polys with fewer than 3 or more than 8 corners, list entries beyond
    // the used slots and vertex indices beyond the count are passed over.

    // Primitives.  Each appends at the vertex and poly counts and adds the new
    // vertices (index order) and then the new polys (slot order) to the
    // selection.  (lx, ly, lz) is the centre, (sx, sy, sz) the half extent.
    // A count for which the shape makes no sense does nothing (refused, with
    // nothing to tell).
    Outcome CreatePoly(Selection& selection, int sides, double lx, double ly, double lz);
    Outcome CreateCube(Selection& selection, double sx, double sy, double sz, double lx, double ly, double lz);
    Outcome CreateCone(Selection& selection, int faces, double sx, double sy, double sz, double lx, double ly,
                   double lz);
    Outcome CreateCylinder(Selection& selection, int sectors, int rings, double sx, double sy, double sz,
                       double lx, double ly, double lz);
    Outcome CreateSphere(Selection& selection, int sectors, int rings, double sx, double sy, double sz, double lx,
                     double ly, double lz);

    // Grows new geometry out of every listed poly, each on its own; planes
    // and centroids must be current.  New vertices and polys join the
    // selection.  Refused with TooManyParts when the room check refused (the
    // command's step is still taken), with CoordinatesTooLarge when a new
    // vertex would not be a finite float (no step).
    Outcome Extrude(Selection& selection, ExtrudeKind kind, double distance);

    // Cut the listed polys at shared edge midpoints, which `table` keeps
    // from the start of the operation until the next one empties it.
    Outcome Subdivide(Selection& selection, EdgeMidpointTable& table);
    Outcome Split1(Selection& selection, EdgeMidpointTable& table);
    Outcome Split2(Selection& selection, EdgeMidpointTable& table);

    // Welds every vertex into the lowest-indexed vertex closer than the
    // threshold, cleans up the polys and answers the number welded.  The
    // caller purges next; when that purge will renumber, the selection is
    // emptied (marks and lists) here.
    int ReduceVerts(Selection& selection, double threshold);
    // What Reduce Verts tells the user when it welded `welded` of the
    // `before` vertices there were: the count and what remains; nothing when
    // none was welded.
    static Outcome ReduceVertsReport(int welded, int before);

    // Selection edits.
    void FlipNormals(Selection& selection);
    void MirrorSelection(Selection& selection);
    void Flatten(Selection& selection, Axis axis);
    void RemovePolys(Selection& selection);
    void DeleteSelection(Selection& selection);
    Outcome Seal(Selection& selection);
    // Merges listed triangle pairs into quads and drops listed duplicates;
    // purges them itself and rebuilds the selection from the marks, so the
    // lists never name a slot that the purge moved.
    void MergeSelection(Selection& selection);
    // Merges triangle p into triangle s (slot indices) when they share an
    // edge and nearly the same facing; p is marked deleted.
    void MergeTriangles(int32_t s, int32_t p);

    // Texture mapping.  `texture` is a used slot or -1; a planar map
    // projects along `axis`, a cylindrical one wraps about it.  Answers 0 for
    // a slot that is neither.
    int MapTexture(Selection& selection, int32_t texture, TextureMapping mapping, Axis axis, float uScale,
                   float vScale, bool flip, bool mirror, bool rotate, bool secondary);
    int MapCylindrical(Selection& selection, int32_t texture, Axis axis, float uScale, float vScale, bool flip,
                       bool mirror, bool rotate);
    // Draws the planar layout of the marked polys into the slot's image and
    // writes it back to the slot's file (never to a PNG, JPEG, BMP or TGA
    // name, which keeps its own bytes).  Answers 1 when written.  The name
    // comes from the model file, so the file is written only when it lies
    // inside the model's folder; for any other name the layout is drawn and
    // kTemplateNotWritten answered, for the caller to ask the user for a place.
    // With TemplateLayout::Uv the polys' own u, v are drawn instead (u
    // across, v down the picture, outside 0..1 clipped), so an unwrapped
    // layout can be painted over; `axis` is then unused.
    int PaintTemplate(int32_t slot, Axis axis, TemplateLayout layout = TemplateLayout::Planar);
    static constexpr int kTemplateNotWritten = 2;

private:
    // Writes the slot's painted picture back to its file (PaintTemplate's
    // answer).
    int WriteTemplate(int32_t slot);

public:
};

// Sets the poly's plane (through its first three corners) and centroid from
// the vertices' present locations, as Recompute does.
void ComputePlaneAndCentroid(const VertexSet& verts, Poly& p);
