#include "views/tools/DragVertsTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "document/UnusedVerts.h"
#include "geometry/FiniteCoordinates.h"
#include "geometry/Symmetry.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/ShowOutcome.h"
#include "views/EditorSession.h"
#include "views/PaneKind.h"
#include "views/tools/ModelSnap.h"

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
    MirrorPairs mirror;
    if (session.view.symmetryX) mirror.Find(doc.model.verts);
    if (!MoveListed(doc.model.verts, session.selection.VertexList(), d, AxisMask::Only(static_cast<int>(axis.axis)))) {
        ShowOutcome(CoordinatesTooLarge("Nudge"));
        return;
    }
    mirror.Apply(doc.model.verts);
    RecomputeAndAsk(doc.model);
    session.selection.FollowRenumbering(doc.model);
    context.Invalidate(true);
    doc.SetModifiedFlag(true);
    context.UpdateOtherViews();
    // The undo step is taken when the pane leaves DragVerts.
    session.view.nudged = 1;
}

bool DragVertsTool::ModelSnap() const { return context_.Session().view.modelSnap != 0; }

void DragVertsTool::Press(PixelPoint p, unsigned flags) {
    if (EndsWithoutVertices()) return;
    context_.Anchor() = context_.Snap(p);
    Begin(context_.Anchor());
    fromPress_ = ModelSnap();
    // Snapping in model units measures from the pixel pressed, not the
    // pixel grid's point.
    from_ = fromPress_ ? p : context_.Anchor();
    pointer_ = from_;
    ctrl_ = (flags & MouseFlag::Ctrl) != 0;
    base_ = fromPress_ ? NearestPoint(context_, StartLocations(), p) : -1;
    onVertex_ = false;
    offset_ = Point(0.0f, 0.0f, 0.0f);
}

bool DragVertsTool::Move(PixelPoint p, unsigned flags) {
    if (!TakesMove()) return false;
    const VertexSet& verts = context_.Document().model.verts;
    PixelPoint& anchor = context_.Anchor();
    const PixelPoint q = context_.Snap(p);
    if (fromPress_) {
        pointer_ = ModelSnap() ? p : q;
        ctrl_ = (flags & MouseFlag::Ctrl) != 0;
        // A typed number holds the vertices; the pointer is remembered for
        // when it is taken back.
        if (!typed_.Number()) PlaceOffset(Snapped(OffsetFor(pointer_)));
        return true;
    }
    // Each move adds the step since the last one, so the model sees the
    // drag as the pane's grid does.
    const Point d = context_.PixelDeltaToModel(q.x - anchor.x, q.y - anchor.y);
    const int n = verts.CheckedCount();
    MoveMarked(verts, n, d, kAllAxes, moved_);
    if (!Place(n, moved_)) return true;
    Redraw();
    anchor = q;
    return true;
}

void DragVertsTool::Retype() {
    if (!fromPress_) pointer_ = context_.Anchor();
    fromPress_ = true;
    PlaceOffset(Snapped(OffsetFor(pointer_)));
}

Point DragVertsTool::OffsetFor(PixelPoint q) const {
    const Point mouse = context_.PixelDeltaToModel(q.x - from_.x, q.y - from_.y);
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
        along = std::abs(q.y - from_.y) > std::abs(q.x - from_.x) ? row.vertical.axis : row.horizontal.axis;
    const AxisMask axes = typed_.Axes(AxisMask::Only(static_cast<int>(along)));
    const float value = static_cast<float>(*number);
    return Point(axes.x ? value : 0.0f, axes.y ? value : 0.0f, axes.z ? value : 0.0f);
}

Point DragVertsTool::Snapped(const Point& d) {
    onVertex_ = false;
    // A typed number is exact as typed.
    if (!ModelSnap() || base_ < 0 || typed_.Number()) return d;
    const Point& base = StartLocations()[static_cast<size_t>(base_)];
    if (ctrl_) {
        const int32_t target = VertexNear(context_, pointer_);
        if (target >= 0) {
            onVertex_ = true;
            return OffsetFrom(context_.Document().model.verts.location[target], base);
        }
    }
    if (!context_.Snapping()) return d;
    // The axes the drag moves along: the pane's two, or the typed ones.
    const PaneKind& row = context_.KindRow();
    AxisMask pane{.x = false, .y = false, .z = false};
    for (const Axis a : {row.horizontal.axis, row.vertical.axis}) {
        if (a == Axis::X) pane.x = true;
        if (a == Axis::Y) pane.y = true;
        if (a == Axis::Z) pane.z = true;
    }
    const AxisMask locked = typed_.Axes(kAllAxes);
    const AxisMask axes{.x = pane.x && locked.x, .y = pane.y && locked.y, .z = pane.z && locked.z};
    return SnapOffsetToGrid(base, d, static_cast<float>(context_.Session().view.gridSize), axes);
}

void DragVertsTool::PlaceOffset(const Point& d) {
    const VertexSet& verts = context_.Document().model.verts;
    const int n = verts.CheckedCount();
    const std::vector<Point>& from = StartLocations();
    // The axes not moved keep their bits (a zero added would turn -0 into 0).
    const AxisMask axes = AxisMask::NonZero(d);
    moved_.clear();
    for (const Point& p : from) moved_.push_back(MovedBy(p, d, axes));
    if (!Place(n, moved_)) return;
    offset_ = d;
    Redraw();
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

std::string DragVertsTool::ValueText() const {
    Point d = offset_;
    if (!fromPress_) {
        const PixelPoint anchor = context_.Anchor();
        d = context_.PixelDeltaToModel(anchor.x - PressPoint().x, anchor.y - PressPoint().y);
    }
    char text[128];
    std::snprintf(text, sizeof text, "Move: x %g, y %g, z %g%s", d.x, d.y, d.z, onVertex_ ? " onto a vertex" : "");
    return WithTyped(text);
}
