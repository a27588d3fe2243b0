#include "views/tools/DragVertsTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "document/UnusedVerts.h"
#include "geometry/FiniteCoordinates.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "views/EditorSession.h"
#include "views/PaneKind.h"

void Nudge(ToolContext& context, NudgeDirection direction, bool tenfold) {
    EditorSession& session = context.Session();
    QuarnDoc& doc = context.Document();
    const bool horizontal = direction == NudgeDirection::Left || direction == NudgeDirection::Right;
    // The keys move along the pane's own directions, so a reversed axis
    // moves the model value the other way.
    const SignedAxis& axis = horizontal ? context.KindRow().horizontal : context.KindRow().vertical;
    float distance = session.view.unitsPerPixel;
    if (direction == NudgeDirection::Left || direction == NudgeDirection::Down) distance = -distance;
    if (tenfold) distance *= 10.0f;

    // The list decides which vertices move, not the marks.  A step that
    // would carry one past the largest float is refused whole.
    Point d(0.0f, 0.0f, 0.0f);
    axis.Add(d, distance);
    if (!MoveListed(doc.model.verts, session.selection.VertexList(), d, AxisMask::Only(static_cast<int>(axis.axis)))) {
        ShowOutcome(CoordinatesTooLarge("Nudge"));
        return;
    }
    RecomputeAndAsk(doc.model);
    session.selection.FollowRenumbering(doc.model);
    context.Invalidate(true);
    doc.SetModifiedFlag(true);
    context.UpdateOtherViews();
    // The undo step is taken when the pane leaves DragVerts.
    session.view.nudged = 1;
}

void DragVertsTool::Press(PixelPoint p, unsigned /*flags*/) {
    if (EndsWithoutVertices()) return;
    context_.Anchor() = context_.Snap(p);
    Begin(context_.Anchor());
    fromPress_ = false;
    pointer_ = context_.Anchor();
    offset_ = Point(0.0f, 0.0f, 0.0f);
}

bool DragVertsTool::Move(PixelPoint p, unsigned /*flags*/) {
    if (!TakesMove()) return false;
    const VertexSet& verts = context_.Document().model.verts;
    PixelPoint& anchor = context_.Anchor();
    const PixelPoint q = context_.Snap(p);
    if (fromPress_) {
        pointer_ = q;
        // A typed number holds the vertices; the pointer is remembered for
        // when it is taken back.
        if (!typed_.Number()) PlaceOffset(OffsetFor(q));
        return true;
    }
    // Each move adds the step since the last one, so the model sees the
    // drag as the pane's grid does.
    const Point d = context_.PixelDeltaToModel(q.x - anchor.x, q.y - anchor.y);
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    MoveMarked(verts, n, d, kAllAxes, moved_);
    if (!Place(n, moved_)) return true;
    Redraw();
    anchor = q;
    return true;
}

bool DragVertsTool::Key(ViewKey key, bool shift) {
    switch (key) {
        case ViewKey::Left: Nudge(context_, NudgeDirection::Left, shift); return true;
        case ViewKey::Right: Nudge(context_, NudgeDirection::Right, shift); return true;
        case ViewKey::Up: Nudge(context_, NudgeDirection::Up, shift); return true;
        case ViewKey::Down: Nudge(context_, NudgeDirection::Down, shift); return true;
        default: return false;
    }
}

void DragVertsTool::Retype() {
    if (!fromPress_) pointer_ = context_.Anchor();
    fromPress_ = true;
    PlaceOffset(OffsetFor(pointer_));
}

Point DragVertsTool::OffsetFor(PixelPoint q) const {
    const PixelPoint press = PressPoint();
    const Point mouse = context_.PixelDeltaToModel(q.x - press.x, q.y - press.y);
    const std::optional<double> number = typed_.Number();
    if (!number) {
        // Held to the typed axes, the mouse moves the rest of its way.
        const AxisMask axes = typed_.Axes(kAllAxes);
        return Point(axes.x ? mouse.x : 0.0f, axes.y ? mouse.y : 0.0f, axes.z ? mouse.z : 0.0f);
    }
    // A number without a lock goes along the pane axis the mouse has moved
    // further along (the horizontal one on a tie, x in a perspective pane).
    const PaneKind& row = context_.KindRow();
    Axis along = Axis::X;
    if (row.IsFlat())
        along = std::abs(q.y - press.y) > std::abs(q.x - press.x) ? row.vertical.axis : row.horizontal.axis;
    const AxisMask axes = typed_.Axes(AxisMask::Only(static_cast<int>(along)));
    const float value = static_cast<float>(*number);
    return Point(axes.x ? value : 0.0f, axes.y ? value : 0.0f, axes.z ? value : 0.0f);
}

void DragVertsTool::PlaceOffset(const Point& d) {
    const VertexSet& verts = context_.Document().model.verts;
    const int n = std::clamp(verts.count, 0, kMaxVertices);
    const std::vector<Point>& from = StartLocations();
    // The axes not moved keep their bits (a zero added would turn -0 into 0).
    const AxisMask axes = AxisMask::NonZero(d);
    moved_.clear();
    for (const Point& p : from) moved_.push_back(MovedBy(p, d, axes));
    if (!Place(n, moved_)) return;
    offset_ = d;
    Redraw();
}

std::string DragVertsTool::ValueText() const {
    Point d = offset_;
    if (!fromPress_) {
        const PixelPoint anchor = context_.Anchor();
        d = context_.PixelDeltaToModel(anchor.x - PressPoint().x, anchor.y - PressPoint().y);
    }
    char text[96];
    std::snprintf(text, sizeof text, "Move: x %g, y %g, z %g", d.x, d.y, d.z);
    return WithTyped(text);
}
