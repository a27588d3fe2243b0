// The perspective pane's ground grid and axes: lines on the model's z = 0
// plane and the three axes from the origin, drawn before the model so that
// the model always stands in front of them.  Each line goes in short pieces
// so that the part in front of the camera shows when the rest is behind it.

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "render/VideoMemory.h"
#include "views/EditorSession.h"
#include "views/PerspectivePane.h"
#include "views/ViewSettings.h"

namespace {

// Grid lines every this many model units, out to at least this far.
constexpr double kGroundStep = 64.0;
constexpr double kLeastGroundExtent = 512.0;
// Pieces of each line; a piece with an end behind the camera is left out.
constexpr int kPieces = 32;

const Pen& GroundPen() {
    static const Pen pen = Pen::Solid(Rgb(90, 90, 170));
    return pen;
}

}  // namespace

void PerspectivePane::DrawGroundLine(Canvas& dc, const Point& a, const Point& b) {
    PixelPoint from;
    bool fromShown = ModelToPixel(a, from);
    for (int k = 1; k <= kPieces; ++k) {
        const float t = static_cast<float>(k) / kPieces;
        const Point p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        PixelPoint to;
        const bool toShown = ModelToPixel(p, to);
        if (fromShown && toShown) {
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
        }
        from = to;
        fromShown = toShown;
    }
}

void PerspectivePane::DrawGroundGrid(Canvas& dc) {
    if (!IsPerspective() || !session_.view.groundGrid) return;
    // Far enough out to reach past the model's widest vertex.
    double reach = kLeastGroundExtent;
    const VertexSet& verts = doc_.model.verts;
    for (int i = 0; i < verts.CheckedCount(); ++i) {
        const Point& p = verts.location[i];
        const double r = std::max(std::fabs(p.x), std::fabs(p.y));
        if (std::isfinite(r)) reach = std::max(reach, r);
    }
    const int lines = static_cast<int>(std::min(std::ceil(reach / kGroundStep), 64.0));
    const float extent = static_cast<float>(lines * kGroundStep);
    const Pen before = dc.SelectPen(GroundPen());
    for (int i = -lines; i <= lines; ++i) {
        const float at = static_cast<float>(i * kGroundStep);
        DrawGroundLine(dc, Point(at, -extent, 0), Point(at, extent, 0));
        DrawGroundLine(dc, Point(-extent, at, 0), Point(extent, at, 0));
    }
    // The axes, red x, green y and blue z, as long as one grid step.
    const float axis = static_cast<float>(kGroundStep);
    const struct {
        Point end;
        ColorRef colour;
    } axes[] = {{Point(axis, 0, 0), Rgb(230, 60, 60)}, {Point(0, axis, 0), Rgb(60, 200, 60)},
                {Point(0, 0, axis), Rgb(80, 140, 255)}};
    for (const auto& a : axes) {
        dc.SelectPen(Pen::Solid(a.colour));
        DrawGroundLine(dc, Point(0, 0, 0), a.end);
    }
    dc.SelectPen(before);
}

void PerspectivePane::DrawGroundGridOnSurface() {
    if (!video_ || !session_.view.groundGrid) return;
    Canvas* surface = video_->GetDC();
    if (!surface) return;
    DrawGroundGrid(*surface);
    video_->ReleaseDC(surface);
}
