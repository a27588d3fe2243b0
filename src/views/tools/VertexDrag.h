#pragma once
#include <cstdint>
#include <vector>

#include "geometry/Symmetry.h"
#include "math/Point.h"
#include "views/tools/Tool.h"
#include "views/tools/TypedValue.h"

// What every drag that moves the marked vertices does alike.  The press
// records which vertices are marked and where they are, so that a cancel
// writes those very values back and leaves no trace in the model, the undo
// history or the modified flag.  A move places the new locations only when
// every one is a finite float; otherwise nothing moves and the status line
// says why (a box in the middle of a drag would take the mouse away, and the
// next move may well come back into range).  The release is one undo step,
// moved or not, and ends the mode.
//
// A value typed during the drag (a distance, a factor, an angle, and the
// axes it holds to) places the vertices as the tool reads it, live, and the
// release or Enter keeps it; while a number stands the mouse moves nothing.
//
// With Symmetry X on, the press also finds the unmarked counterparts of the
// marked vertices (MirrorPairs); every placing moves them mirrored, a
// cancel puts them back too, and the release's one step holds both halves.
class VertexDrag : public Tool {
public:
    bool Dragging() const override { return start_.active; }
    void Cancel() override;
    void Release() override;
    bool Type(const TypedKey& key) override;

protected:
    VertexDrag(ToolContext& context, EditMode mode) : context_(context), mode_(mode) {}

    // A press with nothing selected ends the mode instead of starting a
    // drag; answers whether that happened.
    bool EndsWithoutVertices();
    // Records the marked vertices' places at the (snapped) press.
    void Begin(PixelPoint press);
    // Whether a move belongs to the drag: one pressed in this pane, with the
    // button still held there.  A held button may belong to a press in
    // another pane.
    bool TakesMove() const;
    // Places `moved` over the marked vertices below n, or refuses it as
    // above; answers whether it moved them.
    bool Place(int n, const std::vector<Point>& moved);
    // After a move that placed new locations: this pane and, when the
    // panes follow a drag live, the others.
    void Redraw();
    PixelPoint PressPoint() const { return start_.press; }
    // Where the vertices marked at the press were then, in index order (the
    // order the batch steps of VertexTransform.h make).
    const std::vector<Point>& StartLocations() const { return start_.locations; }
    const std::vector<int32_t>& StartVertices() const { return start_.vertices; }
    // Places the vertices as the typed value and the mouse now say, after a
    // typed key changed the value.
    virtual void Retype() = 0;
    // The status text with what was typed after it, if anything.
    std::string WithTyped(const std::string& value) const;

    TypedValue typed_;
    bool refused_ = false;  // the last placing was refused (not finite)

    ToolContext& context_;
    const EditMode mode_;
    // The new locations of a move, kept between moves so that a move at
    // capacity does not allocate.
    std::vector<Point> moved_;

private:
    struct Start {
        bool active = false;
        PixelPoint press{0, 0};         // the snapped press
        std::vector<int32_t> vertices;  // the vertices marked at the press
        std::vector<Point> locations;   // and where they were
        MirrorPairs mirror;             // their counterparts, with Symmetry X
        std::vector<Point> followers;   // where those were
    } start_;
};

// The pivot of a scale or turn and the marked vertices' offsets from it,
// taken at the press.  The offsets are kept apart from the vertex normals
// so that those stay valid during the drag.
struct PivotFrame {
    Point pivot;
    std::vector<Point> offsets;  // by vertex index

    // The mean of the marked vertices as the selection counts them.
    void TakeCentre(ToolContext& context);
    // The offsets from the pivot as it is now.
    void TakeOffsets(ToolContext& context);
    // How many vertex slots a move walks: those with an offset.
    int SlotCount(ToolContext& context) const;
};
