#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/Color.h"
#include "math/UnitPair.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/OrthoProjection.h"
#include "views/tools/Tool.h"

namespace {

// Normals are drawn this many model units long (they are unit vectors).
constexpr float kNormalLength = 16.0f;
// The label sits this far from the pane's top-left corner, its shadow one
// pixel further right and down.
constexpr int kLabelOffset = 2;

bool Visible(uint32_t flags) { return (flags & (VertexFlag::Hidden | VertexFlag::Locked)) == 0; }
bool PolyHidden(const Poly& p) { return (p.state & PolyState::Hidden) != 0; }
bool PolyLocked(const Poly& p) { return (p.state & PolyState::Locked) != 0; }

Point Tip(const Point& from, double nx, double ny, double nz) {
    return Point(static_cast<float>(from.x + kNormalLength * nx), static_cast<float>(from.y + kNormalLength * ny),
                 static_cast<float>(from.z + kNormalLength * nz));
}

// The unnormalised normal of the plane through three points, as
// Plane::FromPoints takes it.
Point4 PlaneCross(const Point4& p0, const Point4& p1, const Point4& p2) {
    const double ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
    const double bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
    return Point4(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

// The unit normals of the planes through corners 0, 1, 2 and 1, 2, 3 of a
// quad, exactly as Plane::FromPoints computes them (a zero normal stays as
// it is), without the distances they do not need here.
void CornerPlaneNormals(const Point4& q0, const Point4& q1, const Point4& q2, const Point4& q3, Point4& a, Point4& b) {
    a = PlaneCross(q0, q1, q2);
    b = PlaneCross(q1, q2, q3);
    NormalizePair(a, b);
}

// ---- the steps of a wireframe -------------------------------------------------

// The vertices of one paint in pixels, and whether each has a pixel.
struct WireVertices {
    const std::vector<PixelPoint>& points;
    const std::vector<uint8_t>& onScreen;
    int count;
};

// The corners of a poly in pixels; false when one names no vertex or has no
// pixel.
bool CornersOf(const Poly& p, const WireVertices& wire, PixelPoint* corners, int& n) {
    n = p.Corners();
    for (int k = 0; k < n; ++k) {
        const int32_t v = p.verts[k];
        if (v < 0 || v >= wire.count || !wire.onScreen[v]) return false;
        corners[k] = wire.points[v];
    }
    return true;
}

// A selected free vertex gets a yellow mark, a selected free poly a yellow
// outline.
bool SelectedFree(const VertexSet& verts, const WireVertices& wire, int i) {
    return verts.selected[i] && Visible(verts.flags[i]) && wire.onScreen[i];
}
bool YellowOutline(const Poly& p) { return p.selected && !PolyHidden(p) && !PolyLocked(p); }

// A mark is a 3 x 3 square of one colour (pen and brush alike).  Marks land
// on few distinct pixels in a dense model, and a white mark under a yellow
// one at the same pixel never shows, so each pass draws every pixel's square
// once and the white pass leaves out those the yellow pass covers: the
// picture is the same as drawing every mark in turn.  The pixels are kept as
// two bit sets the size of the pane, small enough to stay in the
// processor's nearest cache: those a selected free vertex lands on (its
// yellow mark will cover a white one), and those whose square the current
// pass has drawn.  The two passes draw on disjoint pixels, so they share the
// second set.
class MarkPixels {
public:
    // `drawn` and `yellowWanted` are the view's scratch, cleared here.
    MarkPixels(const WireVertices& wire, int width, int height, std::vector<uint32_t>& drawn,
               std::vector<uint32_t>& yellowWanted)
        : wire_(wire) {
        const size_t cells = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
        const size_t words = (cells + 31) / 32;
        drawn.assign(words, 0);
        yellowWanted.assign(words, 0);
        drawn_ = drawn.data();
        yellowWanted_ = yellowWanted.data();
        // The pixel each vertex lands on, or -1 off the pane (per-paint
        // scratch of the one UI thread, kept between paints).
        static thread_local std::vector<int32_t> cellOf;
        cellOf.resize(static_cast<size_t>(wire.count));
        for (int i = 0; i < wire.count; ++i) {
            const PixelPoint& q = wire.points[i];
            const bool inPane = static_cast<uint32_t>(q.x) < static_cast<uint32_t>(width) &&
                                static_cast<uint32_t>(q.y) < static_cast<uint32_t>(height);
            cellOf[i] = inPane ? q.y * width + q.x : -1;
        }
        cellOf_ = cellOf.data();
    }

    // Vertex i's yellow mark will cover a white one on its pixel.
    void WantYellow(int i) {
        if (const int64_t c = cellOf_[i]; c >= 0) Set(yellowWanted_, c);
    }
    bool YellowWanted(int i) const {
        const int64_t c = cellOf_[i];
        return c >= 0 && IsSet(yellowWanted_, c);
    }
    // Vertex i's mark, unless this pass has drawn one on its pixel already.
    void Mark(Canvas& dc, int i, ColorRef colour) {
        if (const int64_t c = cellOf_[i]; c >= 0) {
            if (IsSet(drawn_, c)) return;
            Set(drawn_, c);
        }
        const PixelPoint& q = wire_.points[i];
        dc.FillRect({q.x - 1, q.y - 1, q.x + 2, q.y + 2}, colour);
    }

private:
    static bool IsSet(const uint32_t* bits, int64_t c) { return (bits[c >> 5] >> (c & 31)) & 1u; }
    static void Set(uint32_t* bits, int64_t c) { bits[c >> 5] |= 1u << (c & 31); }

    const WireVertices& wire_;
    uint32_t* drawn_ = nullptr;
    uint32_t* yellowWanted_ = nullptr;
    const int32_t* cellOf_ = nullptr;
};

// The white marks of the free vertices that no yellow mark covers.
void DrawWhiteMarks(Canvas& dc, const VertexSet& verts, const WireVertices& wire, MarkPixels& marks, ColorRef white) {
    for (int i = 0; i < wire.count; ++i) {
        if (!Visible(verts.flags[i]) || !wire.onScreen[i] || marks.YellowWanted(i)) continue;
        marks.Mark(dc, i, white);
    }
}

void DrawYellowMarks(Canvas& dc, const VertexSet& verts, const WireVertices& wire, MarkPixels& marks,
                     ColorRef yellow) {
    for (int i = 0; i < wire.count; ++i)
        if (SelectedFree(verts, wire, i)) marks.Mark(dc, i, yellow);
}

// The outlines of the shown polys, black for locked ones, white for the
// others.  A selected free poly's white outline would be drawn again in
// yellow along the very same pixels, so it is left out.
void DrawPlainOutlines(Canvas& dc, const Model& model, int polyCount, const WireVertices& wire, const Pen& white,
                       const Pen& black) {
    PixelPoint corners[kMaxPolyVerts];
    bool blackSelected = false;
    dc.SelectPen(white);
    for (int i = 0; i < polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (PolyHidden(p) || YellowOutline(p)) continue;
        const bool locked = PolyLocked(p);
        if (locked != blackSelected) {
            dc.SelectPen(locked ? black : white);
            blackSelected = locked;
        }
        int n = 0;
        if (CornersOf(p, wire, corners, n)) dc.Polygon(corners, n);
    }
}

// The outlines of the selected free polys, in the pen selected.
void DrawYellowOutlines(Canvas& dc, const Model& model, int polyCount, const WireVertices& wire) {
    PixelPoint corners[kMaxPolyVerts];
    for (int i = 0; i < polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (!YellowOutline(p)) continue;
        int n = 0;
        if (CornersOf(p, wire, corners, n)) dc.Polygon(corners, n);
    }
}

}  // namespace

void ModelView::Draw(Canvas& dc) {
    DrawModel(dc);
    if (session_.selection.EdgeCount() > 0) DrawSelectedEdges(dc);
    if (labelShown_) DrawLabel(dc);
    // What the tool under way shows over the model (the lasso's outline).
    if (captured_) ActiveTool().DrawOver(dc);
}

void ModelView::PrepareGrid() {
    const ViewSettings& s = session_.view;
    grid_.visible = s.gridShow;
    grid_.snap = s.gridSnap;
    grid_.SetStep(s.gridSize, 0);
    grid_.SetMajorEvery(64 / std::max(s.gridSize, 1), 0);
    grid_.SetScale(s.zoomPercent);
}

void ModelView::DrawWire(Canvas& dc) {
    const Model& model = doc_.model;
    const VertexSet& verts = model.verts;
    const int vertexCount = verts.CheckedCount();
    const int polyCount = model.CheckedPolyCount();

    ProjectVertices(verts, vertexCount, points_, projected_);
    const WireVertices wire{points_, projected_, vertexCount};
    MarkPixels marks(wire, dc.Width(), dc.Height(), markStamp_, yellowStamp_);
    for (int i = 0; i < vertexCount; ++i)
        if (SelectedFree(verts, wire, i)) marks.WantYellow(i);

    // White under yellow: first the white marks and outlines, then the
    // selection's yellow ones over them.
    dc.SetROP2(R2_COPYPEN);
    dc.SelectPen(whitePen_);
    dc.SelectBrush(whiteBrush_);
    DrawWhiteMarks(dc, verts, wire, marks, whitePen_.color);
    dc.SelectStockBrush(StockBrush::Hollow);
    DrawPlainOutlines(dc, model, polyCount, wire, whitePen_, blackPen_);
    dc.SelectPen(yellowPen_);
    dc.SelectBrush(yellowBrush_);
    DrawYellowMarks(dc, verts, wire, marks, yellowPen_.color);
    dc.SelectStockBrush(StockBrush::Hollow);
    DrawYellowOutlines(dc, model, polyCount, wire);

    if (editMode_ == EditMode::Select) DrawNormals(dc);
}

void ModelView::DrawSelectedEdges(Canvas& dc) {
    const Model& model = doc_.model;
    const int32_t vertexCount = model.CheckedVertexCount();
    dc.SetROP2(R2_COPYPEN);
    const Pen old = dc.SelectPen(edgePen_);
    session_.selection.EdgeList().ForEach([&](MeshEdge e) {
        if (e.b >= vertexCount || !Visible(model.verts.flags[e.a]) || !Visible(model.verts.flags[e.b])) return;
        PixelPoint a, b;
        if (!ModelToPixel(model.verts.location[e.a], a) || !ModelToPixel(model.verts.location[e.b], b)) return;
        // Two pixels wide: the line again one pixel across its run, so
        // that it stands out from the one-pixel outlines under it.
        const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
        const int dx = steep ? 1 : 0, dy = steep ? 0 : 1;
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        dc.MoveTo(a.x + dx, a.y + dy);
        dc.LineTo(b.x + dx, b.y + dy);
    });
    dc.SelectPen(old);
}

void ModelView::DrawNormals(Canvas& dc) {
    const Model& model = doc_.model;
    const VertexSet& verts = model.verts;
    const int vertexCount = verts.CheckedCount();
    const int polyCount = model.CheckedPolyCount();

    const bool ortho = !IsPerspective();
    const OrthoProjection projection = Ortho();
    // A tip at or behind the perspective camera has no pixel.
    auto project = [&](const Point& p, PixelPoint& out) {
        if (!ortho) return ModelToPixel(p, out);
        out = projection(p);
        return true;
    };
    auto line = [&](const PixelPoint& a, const PixelPoint& b) {
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    };

    dc.SelectPen(greenPen_);
    if (session_.view.showVertexNormals) {
        for (int i = 0; i < vertexCount; ++i) {
            if (!verts.selected[i] || !Visible(verts.flags[i])) continue;
            const Point& n = verts.normal[i];
            PixelPoint a, b;
            if (project(verts.location[i], a) && project(Tip(verts.location[i], n.x, n.y, n.z), b)) line(a, b);
        }
        return;
    }
    // The lines of a poly: from the centroid's pixel to the tips of the
    // corner-plane normals (blue-grey) and of the plane normal (green).
    struct PolyNormals {
        PixelPoint from, tipA, tipB, tipN;
        bool drawA, drawB, drawN;
    };
    // Polys go in blocks: first the arithmetic of every poly of a block
    // (square roots, divisions, projections that do not wait on each
    // other), then its lines in the same order.
    constexpr int kBlock = 64;
    PolyNormals block[kBlock];
    const bool moving = session_.view.leftButtonHeld != 0;
    for (int first = 0; first < polyCount; first += kBlock) {
        const int last = std::min(polyCount, first + kBlock);
        int count = 0;
        for (int i = first; i < last; ++i) {
            const Poly& stored = model.polys[i];
            if (!stored.selected || PolyHidden(stored) || PolyLocked(stored)) continue;
            // While a button is held a drag may have moved the corners since
            // the last recompute: the lines start where the poly is now.
            Poly fresh;
            if (moving) {
                // The corners only: the panes are drawn at once, and the
                // perspective pane may be writing this poly's light meanwhile.
                fresh.count = stored.count;
                std::copy(std::begin(stored.verts), std::end(stored.verts), fresh.verts);
                ComputePlaneAndCentroid(verts, fresh);
            }
            const Poly& p = moving ? fresh : stored;
            const Point& c = p.centroid;
            PolyNormals& out = block[count];
            // A centroid without a pixel has no normals to show.
            if (!project(c, out.from)) continue;
            ++count;
            out.drawN = project(Tip(c, p.plane.n.x, p.plane.n.y, p.plane.n.z), out.tipN);
            out.drawA = out.drawB = false;
            const int n = p.Corners();
            bool cornersValid = true;
            for (int k = 0; k < n; ++k) cornersValid = cornersValid && p.verts[k] >= 0 && p.verts[k] < vertexCount;
            if (n <= 3 || !cornersValid) continue;
            // The planes of the two corner triangles show how far a quad is
            // from flat.
            const Point4 q0(verts.location[p.verts[0]]), q1(verts.location[p.verts[1]]);
            const Point4 q2(verts.location[p.verts[2]]), q3(verts.location[p.verts[3]]);
            Point4 a, b;
            CornerPlaneNormals(q0, q1, q2, q3, a, b);
            const bool hasA = project(Tip(c, a.x, a.y, a.z), out.tipA);
            const bool hasB = project(Tip(c, b.x, b.y, b.z), out.tipB);
            // A line between the same two pixels covers the same pixels, so
            // a blue-grey line that the green one (drawn next) or the other
            // blue-grey one (just drawn) repeats changes nothing: on a
            // nearly flat quad all three usually end on one pixel.
            out.drawA = hasA && !(out.drawN && out.tipA == out.tipN);
            out.drawB = hasB && !(out.drawN && out.tipB == out.tipN) && !(hasA && out.tipA == out.tipB);
        }
        for (int k = 0; k < count; ++k) {
            const PolyNormals& p = block[k];
            if (p.drawA || p.drawB) {
                dc.SelectPen(blueGreyPen_);
                if (p.drawA) line(p.from, p.tipA);
                if (p.drawB) line(p.from, p.tipB);
                dc.SelectPen(greenPen_);
            }
            if (p.drawN) line(p.from, p.tipN);
        }
    }
}

void ModelView::DrawLabel(Canvas& dc) const {
    const std::string text = std::string(kindRow_.label) + (session_.view.symmetryX ? " - Symmetry X" : "");
    const char* label = text.c_str();
    const PixelRect client{0, 0, dc.Width(), dc.Height()};
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.TextOut(client.left + kLabelOffset + 1, client.top + kLabelOffset + 1, label);
    dc.SetTextColor(Rgb(255, 255, 255));
    dc.TextOut(client.left + kLabelOffset, client.top + kLabelOffset, label);
}
