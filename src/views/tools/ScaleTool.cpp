#include "views/tools/ScaleTool.h"

#include <cstdio>

#include "document/QuarnDoc.h"
#include "model/Model.h"

namespace {

// A scale drag doubles the selection for every 64 pixels the mouse rises.
constexpr double kScalePerPixel = 0.015625;

AxisMask AxesOf(EditMode mode) {
    switch (mode) {
        case EditMode::ScaleX: return AxisMask::Only(0);
        case EditMode::ScaleY: return AxisMask::Only(1);
        case EditMode::ScaleZ: return AxisMask::Only(2);
        default: return kAllAxes;
    }
}

// The one axis a mask holds, or nullptr for several.
float Point::*SingleAxis(AxisMask axes) {
    if (axes.x && !axes.y && !axes.z) return &Point::x;
    if (axes.y && !axes.x && !axes.z) return &Point::y;
    if (axes.z && !axes.x && !axes.y) return &Point::z;
    return nullptr;
}

}  // namespace

ScaleTool::ScaleTool(ToolContext& context, EditMode mode) : VertexDrag(context, mode), axes_(AxesOf(mode)) {}

void ScaleTool::Press(PixelPoint p, unsigned /*flags*/) {
    if (EndsWithoutVertices()) return;
    context_.Anchor() = context_.Snap(p);
    frame_.TakeCentre(context_);
    // A selection flat along the one scaled axis is scaled about the origin
    // plane instead, or it could never grow along that axis.
    if (float Point::*axis = SingleAxis(axes_);
        axis && MarkedAllAt(context_.Document().model.verts, axis, frame_.pivot.*axis))
        frame_.pivot = Point(0.0f, 0.0f, 0.0f);
    frame_.TakeOffsets(context_);
    factor_ = 1.0f;
    mouseFactor_ = 1.0f;
    Begin(context_.Anchor());
}

bool ScaleTool::Move(PixelPoint p, unsigned /*flags*/) {
    if (!TakesMove()) return false;
    const PixelPoint q = context_.Snap(p);
    // Measured from the press, which the anchor stays at.
    mouseFactor_ = static_cast<float>((context_.Anchor().y - q.y) * kScalePerPixel + 1.0);
    // A typed number holds the scale.
    if (typed_.Number()) return true;
    ScaleBy(mouseFactor_);
    return true;
}

void ScaleTool::Retype() {
    const std::optional<double> number = typed_.Number();
    ScaleBy(number ? static_cast<float>(*number) : mouseFactor_);
}

bool ScaleTool::ScaleBy(float f) {
    // From the press's locations, so that an axis a lock lets go of goes
    // back to where it was.
    const int n = frame_.SlotCount(context_);
    const AxisMask axes = typed_.Axes(axes_);
    const std::vector<int32_t>& vertices = StartVertices();
    const std::vector<Point>& from = StartLocations();
    moved_.clear();
    for (size_t k = 0; k < vertices.size(); ++k) {
        const int32_t v = vertices[k];
        if (v >= n) break;
        moved_.push_back(ScaledAbout(from[k], frame_.offsets[v], frame_.pivot, Point(f, f, f), axes));
    }
    if (!Place(n, moved_)) return false;
    factor_ = f;
    Redraw();
    return true;
}

std::string ScaleTool::ValueText() const {
    char text[96];
    std::snprintf(text, sizeof text, "Scale: %g times", factor_);
    return WithTyped(text);
}
