#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Model;
class QuarnDoc;

// The work behind the polygon dialogs' tool buttons and texts.

// Commands of the pane that the polygon dialogs run (Flip Normal, Remove
// Poly); the command that opens a dialog hands them in, so the dialogs need
// nothing from the views.
struct PaneCommands {
    std::function<void()> flipNormal;
    std::function<void()> removePoly;
};

// The name of the first surface record with this id, or "(unknown)".
std::string SurfaceNameFor(const QuarnDoc& doc, uint32_t surface);
// The name of a texture slot, or "(none)" for -1 (or a slot not in use).
std::string TextureNameFor(const Model& model, int32_t texture);
// The curvature of a poly's corners as the dialog shows it ("%7.5f").
std::string CurvatureText(const Model& model, int32_t poly);

// Number of triangles that triangulating these polys appends.
int TrianglesNeeded(const Model& model, const std::vector<int32_t>& polys);
// Cuts a poly of N >= 4 corners into a fan from its first corner: it keeps
// corners 0, 1, 2 and N - 3 copies of it are appended, each carrying the
// texture coordinates of its own corners.  The copies are not selected.
// The caller has checked the room (TrianglesNeeded).  Answers the number
// of triangles appended.
int TriangulatePoly(Model& model, int32_t poly);
// Moves each corner of the poly, and every vertex lying exactly on it, onto
// the poly's mean plane.
void FlattenPoly(Model& model, int32_t poly);
// Triangulates the listed polys, refusing with an "ERROR" box before any
// change when the model lacks room for the triangles.  Answers 1 when done.
int TriangulatePolys(Model& model, const std::vector<int32_t>& polys);
