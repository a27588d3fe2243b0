#include "views/tools/RotateTool.h"

#include <cmath>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "geometry/VertexTransform.h"
#include "model/Model.h"
#include "views/PaneKind.h"
#include "views/Pane.h"

namespace {

// A rotate drag turns this much per snapped step, or per pixel without snap.
constexpr double kRotateSnapDegrees = 7.5;
constexpr double kRotateDegreesPerPixel = 0.5;
// With Ctrl held a rotation keeps to whole steps of this many degrees.
constexpr double kCtrlSnapDegrees = 15.0;

}  // namespace

void RotateTool::Press(PixelPoint p, unsigned /*flags*/) {
    if (EndsWithoutVertices()) return;
    context_.Anchor() = context_.Snap(p);
    rotation_.Identity();
    frame_.TakeCentre(context_);
    frame_.TakeOffsets(context_);
    angle_ = 0;
    unsnappedAngle_ = 0;
    mouseAngle_ = 0;
    Begin(context_.Anchor());
}

Axis RotateTool::TurnAxis() const {
    const int typed = typed_.SingleAxis();
    return typed >= 0 ? static_cast<Axis>(typed) : context_.KindRow().rotationAxis;
}

bool RotateTool::CanTurn() const { return context_.KindRow().IsFlat() || typed_.SingleAxis() >= 0; }

void RotateTool::TurnTo(double degrees) {
    rotation_.Identity();
    if (CanTurn()) RotateAbout(rotation_, TurnAxis(), degrees);
    angle_ = degrees;
}

void RotateTool::TurnBy(double degrees) {
    if (CanTurn()) RotateAbout(rotation_, TurnAxis(), degrees);
    angle_ += degrees;
    unsnappedAngle_ = angle_;
}

bool RotateTool::PlaceTurn() {
    const int n = frame_.SlotCount(context_);
    TurnMarked(context_.Document().model.verts, n, frame_.offsets, frame_.pivot, rotation_, moved_);
    if (!Place(n, moved_)) return false;
    Redraw();
    return true;
}

void RotateTool::Retype() {
    // The mouse's turn is kept aside while a number stands, and comes back
    // when the number is taken back.
    if (const std::optional<double> number = typed_.Number()) {
        TurnTo(*number);
    } else {
        TurnTo(mouseAngle_);
    }
    PlaceTurn();
}

bool RotateTool::Move(PixelPoint p, unsigned flags) {
    if (!TakesMove()) return false;
    if (typed_.Active()) {
        // A typed number holds the turn; a lock alone turns about its axis
        // by the mouse's angle, from the press.
        const PixelPoint q = context_.Snap(p);
        const int dx = context_.Anchor().x - q.x;
        if (dx == 0 || typed_.Number()) return true;
        double angle = dx * kRotateDegreesPerPixel;
        if (context_.Snapping()) angle = dx > 0 ? kRotateSnapDegrees : -kRotateSnapDegrees;
        mouseAngle_ += angle;
        context_.Anchor() = q;
        TurnTo(mouseAngle_);
        PlaceTurn();
        return true;
    }
    PixelPoint& anchor = context_.Anchor();
    const PixelPoint q = context_.Snap(p);
    const int dx = anchor.x - q.x;
    if (dx == 0) return true;
    double angle = dx * kRotateDegreesPerPixel;
    if (context_.Snapping()) angle = dx > 0 ? kRotateSnapDegrees : -kRotateSnapDegrees;
    // A turn that is refused leaves the drag where it was.
    const Matrix rotationBefore = rotation_;
    const double angleBefore = angle_, unsnappedBefore = unsnappedAngle_;
    if (flags & MouseFlag::Ctrl) {
        // Ctrl holds the whole turn to whole steps of 15 degrees.
        unsnappedAngle_ += angle;
        TurnTo(kCtrlSnapDegrees * std::round(unsnappedAngle_ / kCtrlSnapDegrees));
    } else {
        TurnBy(angle);
    }
    const int n = frame_.SlotCount(context_);
    TurnMarked(context_.Document().model.verts, n, frame_.offsets, frame_.pivot, rotation_, moved_);
    if (!Place(n, moved_)) {
        rotation_ = rotationBefore;
        angle_ = angleBefore;
        unsnappedAngle_ = unsnappedBefore;
        return true;
    }
    mouseAngle_ = angle_;
    anchor = q;
    Redraw();
    return true;
}

std::string RotateTool::ValueText() const {
    char text[96];
    std::snprintf(text, sizeof text, "Rotate: %g degrees", angle_);
    return WithTyped(text);
}
