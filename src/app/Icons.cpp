/*
 * Draws the toolbar and program icons as vector shapes with QPainter instead of loading image
 * files. PainterFor turns a command id into a function that draws on a small design grid, and
 * CommandIcon runs that function once for each device pixel ratio through Render, which sets scale
 * and smoothing. ApplicationIcon sends Ship through the same Render on a larger grid. The small
 * shape helpers share the painter's pen and brush and leave them changed, so a picture must not
 * count on the earlier pen after calling one.
 */
#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

#include "views/CommandIds.h"

namespace {

// The toolbar's button size in device-independent pixels.
constexpr int kButtonWidth = 16;
// CommandIcon passes these two as both the picture size and the design size, so its scale is
// exactly the ratio. A new value here crops or pads the pictures without stretching them.
constexpr int kButtonHeight = 15;
// Pictures are made for device pixel ratios 1 to this.
constexpr int kMaxRatio = 4;

// Shape and Line fall back to this colour when the caller names none.
const QColor kInk(40, 40, 48);
const QColor kPaper(255, 255, 255);
// Also colours the checks of the textured cube, so a change here shows in two pictures.
const QColor kFolder(236, 200, 80);
const QColor kFolderDark(196, 152, 40);
const QColor kBlue(48, 96, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 150, 60);
const QColor kGrey(150, 150, 160);
const QColor kLight(210, 214, 224);
const QColor kShadow(110, 116, 140);

using Painter = std::function<void(QPainter&)>;

QPolygonF Poly(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// Fills and outlines in one call. Qt::transparent as fill or line leaves that part invisible,
// which the cube pictures rely on.
void Shape(QPainter& p, const QPolygonF& poly, const QColor& fill, const QColor& line = kInk) {
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(poly);
}

// Changes the pen but not the brush, so a fill set earlier still holds afterwards.
void Line(QPainter& p, QPointF a, QPointF b, const QColor& color = kInk, qreal width = 1) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(a, b);
}

void Arrowhead(QPainter& p, QPointF tip, QPointF back1, QPointF back2, const QColor& color) {
    p.setPen(QPen(color, 1));
    p.setBrush(color);
    p.drawPolygon(Poly({tip, back1, back2}));
}

// Small letters drawn with strokes, 4 x 5 cells, for the axis buttons.
void Letter(QPainter& p, char c, qreal x, qreal y, const QColor& color) {
    // Characters other than X, Y and Z draw nothing. (x, y) is the top left end of the strokes,
    // which span 4 units each way: 'X' at (6, 1) reaches (10, 5).
    switch (c) {
        case 'X':
            Line(p, {x, y}, {x + 4, y + 4}, color);
            Line(p, {x + 4, y}, {x, y + 4}, color);
            break;
        case 'Y':
            Line(p, {x, y}, {x + 2, y + 2}, color);
            Line(p, {x + 4, y}, {x + 2, y + 2}, color);
            Line(p, {x + 2, y + 2}, {x + 2, y + 4}, color);
            break;
        case 'Z':
            Line(p, {x, y}, {x + 4, y}, color);
            Line(p, {x + 4, y}, {x, y + 4}, color);
            Line(p, {x, y + 4}, {x + 4, y + 4}, color);
            break;
        default: break;
    }
}

// The top right corner is cut by 3 units and the fold drawn as two lines inside it. For the page
// (3, 1, 13, 14) the cut runs from (10, 1) to (13, 4) and the fold lines meet at (10, 4). A page
// has to be more than 3 units wide and high to keep this shape.
void Page(QPainter& p, qreal l, qreal t, qreal r, qreal b) {
    Shape(p, Poly({{l, t}, {r - 3, t}, {r, t + 3}, {r, b}, {l, b}}), kPaper);
    Line(p, {r - 3, t}, {r - 3, t + 3});
    Line(p, {r - 3, t + 3}, {r, t + 3});
}

// The glass is centred on (5.5, 5.5) and both bars run 2.5 units either side of that point, from 3
// to 8, so circle and bars have to be moved together.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(220, 236, 255));
    p.drawEllipse(QRectF(1, 1, 9, 9));
    Line(p, {9, 9}, {14, 14}, kInk, 2);
    Line(p, {3, 5.5}, {8, 5.5}, kBlue);
    if (plus) Line(p, {5.5, 3}, {5.5, 8}, kBlue);
}

// The two ends must differ, because the direction is divided by the distance between them.
void DoubleArrow(QPainter& p, QPointF a, QPointF b, const QColor& color) {
    Line(p, a, b, color);
    const QPointF d = b - a;
    const qreal len = std::sqrt(d.x() * d.x() + d.y() * d.y());
    // u is the unit step from a to b and n the same step turned by a right angle. For (2, 10) to
    // (13, 10), u is (1, 0) and n is (0, 1), so the head at b has its tip at (14, 10) and its back
    // corners at (10, 12.5) and (10, 7.5). Each tip thus reaches one unit past the given end.
    const QPointF u = d / len, n(-u.y(), u.x());
    Arrowhead(p, b + u, b - u * 3 + n * 2.5, b - u * 3 - n * 2.5, color);
    Arrowhead(p, a - u, a + u * 3 + n * 2.5, a + u * 3 - n * 2.5, color);
}

enum class CubeLook { Wire, Sketch, Solid, Textured };

// A cube seen from above one corner: its front, right and top faces.
void ShadedCube(QPainter& p, CubeLook look) {
    // Depth is the step (4, -3): added to a front corner it gives the far one, so (10, 13) becomes
    // (14, 10). The three faces share corner (10, 5), which has to stay equal in all three lists.
    const QPolygonF front = Poly({{2, 5}, {10, 5}, {10, 13}, {2, 13}});
    const QPolygonF right = Poly({{10, 5}, {14, 2}, {14, 10}, {10, 13}});
    const QPolygonF top = Poly({{2, 5}, {6, 2}, {14, 2}, {10, 5}});
    if (look == CubeLook::Wire) {
        for (const QPolygonF* face : {&front, &right, &top}) Shape(p, *face, Qt::transparent, kInk);
        // The far lower left corner is (2, 13) + (4, -3) = (6, 10). Its three edges are hidden in
        // the other looks, and here they are grey to read as lying behind.
        Line(p, {6, 2}, {6, 10}, kGrey);
        Line(p, {6, 10}, {2, 13}, kGrey);
        Line(p, {6, 10}, {14, 10}, kGrey);
        return;
    }
    // Only the sketch keeps ink outlines; the solid and textured faces are told apart by colour
    // alone.
    const QColor edge = look == CubeLook::Sketch ? kInk : Qt::transparent;
    Shape(p, front, look == CubeLook::Sketch ? kLight : kBlue, edge);
    Shape(p, right, look == CubeLook::Sketch ? kLight : kShadow, edge);
    Shape(p, top, look == CubeLook::Sketch ? kPaper : QColor(120, 160, 240), edge);
    if (look == CubeLook::Textured) {
        p.setPen(Qt::NoPen);
        p.setBrush(kFolder);
        // An even x + y picks the squares at (2, 5) and (6, 9), so half of the 8 x 8 front face is
        // covered and its blue shows in the other two squares.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                if ((x + y) % 2 == 0) p.drawRect(QRectF(2 + x * 4, 5 + y * 4, 4, 4));
    }
}

// The selection modes: one quad, with its corners, one edge or the face picked.
enum class ModeLook { Vertex, Edge, Face };

void ModeQuad(QPainter& p, ModeLook look) {
    const QPolygonF quad = Poly({{2, 4}, {12, 2}, {14, 12}, {3, 13}});
    Shape(p, quad, look == ModeLook::Face ? QColor(240, 170, 60) : kLight, kInk);
    // Repeats the second and third points of the quad, so it has to follow any change to them.
    if (look == ModeLook::Edge) Line(p, {12, 2}, {14, 12}, kRed, 2);
    if (look != ModeLook::Vertex) return;
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // Starting 1 unit back centres the 3 x 3 mark on the corner's pixel: corner (2, 4) covers
    // pixels 1 to 3 across and 3 to 5 down.
    for (const QPointF& corner : quad) p.drawRect(QRectF(corner.x() - 1, corner.y() - 1, 3, 3));
}

// Hands back a function instead of drawing at once, since the same picture is repeated at several
// scales. The lambdas capture nothing, so they can be kept and run again freely.
Painter PainterFor(int id) {
    namespace Id = CommandId;
    switch (id) {
        case Id::FileNew: return [](QPainter& p) { Page(p, 3, 1, 13, 14); };
        case Id::FileOpen:
            return [](QPainter& p) {
                Shape(p, Poly({{1, 2}, {5, 2}, {6, 3}, {12, 3}, {12, 13}, {1, 13}}), kFolderDark);
                // Painted over the dark back; in the reverse order the back would hide most of
                // this front.
                Shape(p, Poly({{1, 13}, {3, 6}, {15, 6}, {13, 13}}), kFolder);
            };
        case Id::FileSave:
            return [](QPainter& p) {
                Shape(p, Poly({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}), kBlue);
                Shape(p, Poly({{4, 1}, {11, 1}, {11, 6}, {4, 6}}), kPaper);
                Shape(p, Poly({{4, 9}, {11, 9}, {11, 14}, {4, 14}}), kLight);
                Line(p, {8, 10}, {8, 12});
            };
        case Id::EditCut:
            return [](QPainter& p) {
                Line(p, {5, 8}, {10, 1});
                Line(p, {10, 8}, {5, 1});
                p.setPen(QPen(kRed, 1));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(2, 8, 4, 4));
                p.drawEllipse(QRectF(9, 8, 4, 4));
            };
        case Id::EditCopy:
            return [](QPainter& p) {
                Page(p, 1, 1, 9, 10);
                // Drawn second so that it covers the lower right part of the first page and
                // appears in front.
                Page(p, 6, 4, 14, 14);
            };
        case Id::EditPaste:
            return [](QPainter& p) {
                Shape(p, Poly({{2, 2}, {11, 2}, {11, 13}, {2, 13}}), kFolderDark);
                Shape(p, Poly({{4, 1}, {9, 1}, {9, 3}, {4, 3}}), kGrey);
                Page(p, 6, 6, 14, 14);
            };
        case Id::Undo:
            return [](QPainter& p) {
                QPainterPath path;
                path.moveTo(13, 13);
                path.cubicTo(15, 6, 10, 5, 5, 5);
                p.setPen(QPen(kBlue, 2));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                Arrowhead(p, {1, 5}, {6, 1}, {6, 9}, kBlue);
            };
        case Id::Redo:
            return [](QPainter& p) {
                QPainterPath path;
                path.moveTo(2, 13);
                // The undo curve mirrored by replacing x with 15 - x: the start 13 becomes 2 and
                // the arrow tip 1 becomes 14. An edit to one needs the same mirrored edit in the
                // other.
                path.cubicTo(0, 6, 5, 5, 10, 5);
                p.setPen(QPen(kBlue, 2));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                Arrowhead(p, {14, 5}, {9, 1}, {9, 9}, kBlue);
            };
        case Id::ZoomIn: return [](QPainter& p) { Magnifier(p, true); };
        case Id::ZoomOut: return [](QPainter& p) { Magnifier(p, false); };
        case Id::CreateCube:
            return [](QPainter& p) {
                Shape(p, Poly({{8, 1}, {14, 4}, {8, 7}, {2, 4}}), kLight);
                Shape(p, Poly({{2, 4}, {8, 7}, {8, 14}, {2, 11}}), kGrey);
                Shape(p, Poly({{8, 7}, {14, 4}, {14, 11}, {8, 14}}), kShadow);
            };
        case Id::CreateCone:
            return [](QPainter& p) {
                p.setPen(QPen(kInk, 1));
                p.setBrush(kShadow);
                p.drawEllipse(QRectF(2, 10, 12, 4));
                // Covers the upper part of the base ellipse, whose centre is (8, 12), so only its
                // lower rim stays visible.
                Shape(p, Poly({{8, 1}, {14, 12}, {8, 14}, {2, 12}}), kGrey);
                Line(p, {8, 1}, {8, 14}, kLight);
            };
        case Id::CreateCylinder:
            return [](QPainter& p) {
                p.setPen(QPen(kInk, 1));
                p.setBrush(kGrey);
                p.drawEllipse(QRectF(3, 10, 10, 4));
                // The body has no outline and still uses the grey brush. It hides the upper half
                // of the bottom ellipse, whose middle is at y = 12, and the sides are then drawn
                // as lines down to that height. The lid comes last, to cover the body's straight
                // upper end.
                p.setPen(Qt::NoPen);
                p.drawRect(QRectF(3, 3, 10, 9));
                Line(p, {3, 3}, {3, 12});
                Line(p, {13, 3}, {13, 12});
                p.setPen(QPen(kInk, 1));
                p.setBrush(kLight);
                p.drawEllipse(QRectF(3, 1, 10, 4));
            };
        case Id::CreateSphere:
            return [](QPainter& p) {
                // The bright point lies up and left of the ball's centre (8, 7). Beyond the radius
                // of 8 the gradient keeps its last colour, so the far lower right rim is plain
                // shadow.
                QRadialGradient shade(QPointF(6, 5), 8);
                shade.setColorAt(0, kPaper);
                shade.setColorAt(1, kShadow);
                p.setPen(QPen(kInk, 1));
                p.setBrush(shade);
                p.drawEllipse(QRectF(2, 1, 12, 12));
            };
        case Id::DragVerts:
            return [](QPainter& p) {
                Line(p, {8, 3}, {8, 11}, kGreen);
                Line(p, {3, 7}, {13, 7}, kGreen);
                Arrowhead(p, {8, 0}, {5, 3}, {11, 3}, kGreen);
                Arrowhead(p, {8, 14}, {5, 11}, {11, 11}, kGreen);
                Arrowhead(p, {0, 7}, {3, 4}, {3, 10}, kGreen);
                Arrowhead(p, {16, 7}, {13, 4}, {13, 10}, kGreen);
                // The handle comes last because it has to cover the crossing of the two shafts at
                // (8, 7).
                p.setPen(QPen(kInk, 1));
                p.setBrush(kPaper);
                p.drawRect(QRectF(7, 6, 2, 2));
            };
        case Id::ScaleVerts:
            return [](QPainter& p) {
                p.setPen(QPen(kGrey, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(1, 1, 13, 13));
                // The small square and the dotted one share the corner (1, 14), so the arrow
                // between their opposite corners shows growth away from a fixed point.
                Shape(p, Poly({{1, 9}, {6, 9}, {6, 14}, {1, 14}}), kGreen);
                Line(p, {6, 9}, {11, 4}, kInk);
                Arrowhead(p, {14, 1}, {9, 2}, {13, 6}, kInk);
            };
        case Id::RotateSelection:
            return [](QPainter& p) {
                p.setPen(QPen(kGreen, 2));
                p.setBrush(Qt::NoBrush);
                // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
                // o'clock. This one runs from 60 to 330 degrees, leaving a quarter open at the
                // right, and the arrowhead sits at the 60 degree end, near (10.75, 2.7).
                p.drawArc(QRectF(2.5, 2, 11, 11), 60 * 16, 270 * 16);
                Arrowhead(p, {14, 3}, {9, 1}, {12, 7}, kGreen);
            };
        case Id::ScaleX:
            return [](QPainter& p) {
                DoubleArrow(p, {2, 10}, {13, 10}, kGreen);
                Letter(p, 'X', 6, 1, kInk);
            };
        case Id::ScaleY:
            return [](QPainter& p) {
                DoubleArrow(p, {4, 2}, {4, 12}, kGreen);
                Letter(p, 'Y', 9, 5, kInk);
            };
        case Id::ScaleZ:
            return [](QPainter& p) {
                DoubleArrow(p, {3, 12}, {11, 4}, kGreen);
                Letter(p, 'Z', 10, 9, kInk);
            };
        case Id::FlipNormal:
            return [](QPainter& p) {
                Shape(p, Poly({{1, 10}, {9, 7}, {15, 9}, {7, 12}}), kLight);
                Line(p, {8, 8}, {8, 3}, kRed);
                Arrowhead(p, {8, 0}, {5, 3}, {11, 3}, kRed);
                Line(p, {12, 3}, {12, 6}, kGrey);
                Arrowhead(p, {12, 8}, {10, 6}, {14, 6}, kGrey);
            };
        case Id::RemovePoly:
            return [](QPainter& p) {
                Shape(p, Poly({{1, 13}, {8, 1}, {15, 13}}), kLight);
                Line(p, {4, 5}, {12, 13}, kRed, 2);
                Line(p, {12, 5}, {4, 13}, kRed, 2);
            };
        // The perspective pane's four modes: one cube drawn each way.
        case Id::ShadeWireframe: return [](QPainter& p) { ShadedCube(p, CubeLook::Wire); };
        case Id::ShadeSketch: return [](QPainter& p) { ShadedCube(p, CubeLook::Sketch); };
        case Id::ShadeSolid: return [](QPainter& p) { ShadedCube(p, CubeLook::Solid); };
        case Id::ShadeTextured: return [](QPainter& p) { ShadedCube(p, CubeLook::Textured); };
        case Id::VertexMode: return [](QPainter& p) { ModeQuad(p, ModeLook::Vertex); };
        case Id::EdgeMode: return [](QPainter& p) { ModeQuad(p, ModeLook::Edge); };
        case Id::FaceMode: return [](QPainter& p) { ModeQuad(p, ModeLook::Face); };
        // An empty function, which CommandIcon tests for before it draws anything.
        default: return {};
    }
}

// One picture of `painter` at a device pixel ratio: sharp single pixels at
// ratio 1, smooth strokes on denser screens.
QPixmap Render(const Painter& painter, int width, int height, qreal designWidth, qreal designHeight, int ratio,
               bool smooth) {
    QPixmap pixmap(width * ratio, height * ratio);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixmap is changed again and returned.
        QPainter p(&pixmap);
        // A button at ratio 2 gets 32 / 16 = 2 device pixels per design unit, the smallest program
        // icon 16 / 64 = 0.25. The design sizes are qreal, so the division keeps its fraction.
        p.scale(width * ratio / designWidth, height * ratio / designHeight);
        if (smooth) {
            p.setRenderHint(QPainter::Antialiasing);
            // Strokes centred on the pixel the design grid means.
            p.translate(0.5, 0.5);
        }
        painter(p);
    }
    // Set only after drawing: a painter opened on a pixmap that already has a ratio scales by it
    // as well, and the picture would come out too large.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The ship of the program's icon on a 64 x 64 design grid (the same shapes
// as data/quarn.svg).
void Ship(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 150));
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    p.setPen(QPen(QColor(170, 170, 170, 90), 1));
    // Gives grid lines at 12, 25, 38 and 51; the next step, 64, ends the loop.
    for (int i = 12; i < 64; i += 13) {
        p.drawLine(QPointF(i, 4), QPointF(i, 60));
        p.drawLine(QPointF(4, i), QPointF(60, i));
    }
    const QPen edge(QColor(255, 255, 255), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(QColor(150, 200, 255));
    p.drawPolygon(Poly({{58, 32}, {10, 8}, {22, 32}}));
    // The lower half mirrors the upper one about y = 32 and shares its ridge from (22, 32) to (58,
    // 32), so both have to change together.
    p.setBrush(QColor(60, 110, 210));
    p.drawPolygon(Poly({{58, 32}, {22, 32}, {10, 56}}));
    p.setBrush(QColor(255, 255, 128));
    p.drawPolygon(Poly({{46, 32}, {34, 27}, {34, 37}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 40));
    p.drawPolygon(Poly({{20, 32}, {8, 27}, {11, 32}, {8, 37}}));
}

}  // namespace

QIcon CommandIcon(int id) {
    const Painter painter = PainterFor(id);
    if (!painter) return QIcon();
    QIcon icon;
    for (int ratio = 1; ratio <= kMaxRatio; ++ratio)
        icon.addPixmap(Render(painter, kButtonWidth, kButtonHeight, kButtonWidth, kButtonHeight, ratio, ratio > 1));
    return icon;
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Each size is drawn afresh from the shapes, not shrunk from a larger picture. The ratio stays
    // 1, so the size is the real pixel count.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(Render(Ship, size, size, 64, 64, 1, true));
    return icon;
}
