#include <QTest>
#include <QToolBar>
#include <memory>

#include "AppTestSupport.h"
#include "TestWindow.h"
#include "app/MainFrame.h"
#include "app/PaneWidget.h"
#include "app/QtUi.h"
#include "views/ModelView.h"
#include "document/UnusedVerts.h"

// The panes on a screen at device pixel ratio 2: each pane pixel is a block
// of 2 x 2 screen pixels, and the mouse lands on the pane pixel it shows.
class HiDpiTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    TestWindow frame_;

    Editor& E() { return frame_->GetEditor(); }

private slots:
    void initTestCase() { UseScratchSettings(scratch_); }

    void init() {
        frame_.Open();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
        E().Doc().model.CreateCube(E().Session().selection, 40, 30, 20, 0, 0, 0);
        RecomputeAndAsk(E().Doc().model);
        E().Session().selection.Clear();
        E().Doc().ClearMarks();
        E().Doc().UpdateAllViews(nullptr);
    }

    void cleanup() {
        frame_.Close();
    }

    void eachPanePixelIsABlockOfTwoByTwo() {
        QCOMPARE(frame_->devicePixelRatioF(), 2.0);
        for (int i = 0; i < kPaneCount; ++i) {
            PaneWidget* pane = frame_->Pane(i);
            const QImage picture = pane->Picture().convertToFormat(QImage::Format_RGB32);
            // The view draws at the logical size, as at ratio 1.
            QCOMPARE(picture.size(), pane->size());
            QCOMPARE(pane->View()->ClientWidth(), pane->width());
            const QImage shown = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), picture.size() * 2);
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixel(x, y) != picture.pixel(x / 2, y / 2)) ++differing;
            QCOMPARE(differing, 0);
        }
    }

    void theMouseLandsOnThePanePixelItShows() {
        PaneWidget* pane = frame_->Pane(PaneIndexOf(ViewKind::Top));
        ModelView& view = *pane->View()->AsModelView();
        const Point corner = E().Doc().model.verts.location[0];
        const PixelPoint at = view.ModelToPixel(corner);
        // A small lasso around the corner's pixel, in the widget's logical coordinates.
        QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, QPoint(at.x - 3, at.y - 3));
        for (const QPoint p : {QPoint(at.x + 3, at.y - 3), QPoint(at.x + 3, at.y + 3), QPoint(at.x - 3, at.y + 3)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), pane->mapToGlobal(QPointF(p)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pane, &move);
        }
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, QPoint(at.x - 3, at.y + 3));
        // The vertices under that pixel (a cube's corner and the one behind it) and no others.
        const VertexSet& verts = E().Doc().model.verts;
        int expected = 0;
        for (int i = 0; i < verts.count; ++i) {
            const PixelPoint p = view.ModelToPixel(verts.location[i]);
            const bool inside = std::abs(p.x - at.x) < 3 && std::abs(p.y - at.y) < 3;
            if (inside) ++expected;
            QCOMPARE(verts.selected[i] != 0, inside);
        }
        QCOMPARE(expected, 2);
        QCOMPARE(E().Session().selection.VertexCount(), 2);
    }

    // In a window 1600 screen pixels wide every toolbar button shows (the
    // modelling half takes a second row), and at twice that width one row
    // holds them all again.
    void everyToolbarButtonShowsInAWindowSixteenHundredPixelsWide() {
        for (const int width : {800, 1600}) {
            frame_->resize(width, 500);
            QApplication::processEvents();
            for (QToolBar* bar : {frame_->ToolBar(), frame_->ModellingBar()}) {
                for (QAction* action : bar->actions()) {
                    if (action->isSeparator()) continue;
                    QWidget* button = bar->widgetForAction(action);
                    QVERIFY2(button && button->isVisible(), qPrintable(action->toolTip()));
                    QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(action->toolTip()));
                }
                auto* chevron = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
                QVERIFY(!chevron || !chevron->isVisible());
            }
            QCOMPARE(frame_->toolBarBreak(frame_->ModellingBar()), width == 800);
        }
    }
};

int main(int argc, char** argv) {
    // A screen at twice the density, as a 4K monitor at 200 percent.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HiDpiTest.moc"
