#pragma once

class EdgeIndex;
class Model;
class Selection;

// With Symmetry X on, an edit that changes the topology (extrude, bevel,
// subdivide, delete, ...) works on both halves: before it runs, the
// selection takes in the mirror images of what is marked.  A marked
// vertex's image is its unmarked counterpart (MirrorPairs); a marked poly's
// image is the unmarked poly whose corners are exactly its corners' images
// (a corner on the plane is its own image); a listed edge's image is the
// edge between its ends' images, where `edges` (current for the model) has
// one.  A poly across the plane whose corners all become marked is not
// taken in unless it is such an image.  Answers how many vertices, edges
// and polys were added.  Linear in the model's size, apart from sorting the
// polys' corner lists.
int SelectMirrorImages(Model& model, Selection& selection, const EdgeIndex& edges);
