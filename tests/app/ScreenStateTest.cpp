/*
 * Drives a real main window with commands and synthetic mouse and key events, then compares what
 * it shows: title, status text, pane frames and sizes, and the window listing keys. Each test slot
 * gets a window of its own from init, which cleanup closes, while the scratch folder is shared by
 * them all. Tests change the document through Doc() or RunCommand; after a direct change or a
 * save, a command or UpdateTitle must run before the title is compared. Checks that depend on
 * layout settling use the QTRY forms, the others expect the result at once.
 */
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <memory>

#include "AppTestSupport.h"
#include "TestWindow.h"
#include "app/KeysWindow.h"
#include "app/MainFrame.h"
#include "app/PaneFrame.h"
#include "app/PaneWidget.h"
#include "app/QtUi.h"
#include "model/Selection.h"
#include "views/CommandIds.h"
#include "views/KeyHelp.h"
#include "views/ModelView.h"
#include "document/UnusedVerts.h"

namespace Id = CommandId;

// What the window shows of the editor's state: the title's unsaved-changes
// mark, status text that follows every command, and the active pane's frame.
class ScreenStateTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    // Holds a frame only between init and cleanup, so the helpers below may be called only from
    // inside a test slot.
    TestWindow frame_;

    QuarnDoc& Doc() { return frame_->GetEditor().Doc(); }
    QString StatusText() const { return frame_->StatusPane(1)->text(); }

    // Hovers without a button held. sendEvent delivers the event before it returns, so the status
    // text can be read on the next line.
    void MoveMouse(int pane, QPointF at) {
        PaneWidget* widget = frame_->Pane(pane);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // A mouse message with `button` changing and `held` down after it.
    void Mouse(int pane, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        // `held` follows Qt's rule for the state after the event: a press includes its own button,
        // a release leaves it out, and a move passes NoButton as `button`.
        PaneWidget* widget = frame_->Pane(pane);
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // The colour of the band at the middle of a frame's top edge.
    QColor BandColor(int pane) {
        // grab() paints the frame afresh into an image, so the colour does not depend on what the
        // screen has repainted. Row 0 lies in the band because the pane starts two pixels further
        // in.
        PaneFrame* f = frame_->Frame(pane);
        return f->grab().toImage().pixelColor(f->width() / 2, 0);
    }

private slots:
    void initTestCase() { UseScratchSettings(scratch_); }

    void init() {
        // Exposure is awaited because later slots read pane positions, sizes and colours, which
        // need a window that has been laid out.
        frame_.Open();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    }

    void cleanup() {
        // Qt calls this after a failed slot too, so a comparison that returns early still leaves
        // no window behind for the next test.
        frame_.Close();
    }

    void titleMarksUnsavedChangesUntilSaved() {
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled - Quarn"));
        // Made straight on the model, which leaves the modified flag alone. The title must
        // therefore stay unmarked below: it follows the flag, not the model's contents.
        Doc().model.CreateCube(frame_->GetEditor().Session().selection, 32, 32, 32, 0, 0, 0);
        frame_->RunCommand(Id::SelectAll);  // any command brings the title up to date
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled - Quarn"));
        Doc().SetModifiedFlag(true);
        frame_->RunCommand(Id::SelectAll);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled* - Quarn"));
        const QString path = QDir(scratch_.path()).filePath(QStringLiteral("ship.qrn"));
        QCOMPARE(frame_->GetEditor().Files().SaveTo(path.toStdString()), 1);
        // SaveTo is called directly rather than through RunCommand, so the title has to be
        // refreshed by hand.
        frame_->UpdateTitle();
        QCOMPARE(frame_->windowTitle(), QStringLiteral("ship.qrn - Quarn"));
        frame_->RunCommand(Id::FlipNormal);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("ship.qrn* - Quarn"));
    }

    void statusCountsFollowUndoRedoAndOpen() {
        // The origin is the pixel where the model's zero point is drawn. Screen y grows downwards
        // and model y upwards, so 10 pixels right and 10 up reads as (00010,00010).
        const PixelPoint o = frame_->Pane(PaneIndexOf(ViewKind::Top))->View()->AsModelView()->Origin();
        MoveMouse(PaneIndexOf(ViewKind::Top), QPointF(o.x + 10, o.y - 10));
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)"));
        Doc().model.CreateCube(frame_->GetEditor().Session().selection, 32, 32, 32, 0, 0, 0);
        RecomputeAndAsk(Doc().model);
        // No command made the cube, so its undo step is pushed here; the Undo after Delete needs a
        // recorded state that holds the cube.
        Doc().PushUndo("Cube");
        frame_->RunCommand(Id::SelectAll);
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)  Selected: 8 verts, 6 polys"));
        frame_->RunCommand(Id::Delete);
        // With nothing selected the counts disappear altogether instead of reading zero.
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)"));
        frame_->RunCommand(Id::Undo);
        // Selecting again after each Undo makes the counts independent of whether undo restores a
        // selection. The last Select All also stands between Undo and Redo, so selecting must not
        // discard the step to be redone.
        frame_->RunCommand(Id::SelectAll);
        frame_->RunCommand(Id::Delete);
        frame_->RunCommand(Id::Undo);
        frame_->RunCommand(Id::SelectAll);
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)  Selected: 8 verts, 6 polys"));
        frame_->RunCommand(Id::Redo);  // the deletion again
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)"));

        // Another model opened: the counts of the old one go.
        frame_->RunCommand(Id::Undo);
        frame_->RunCommand(Id::SelectAll);
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)  Selected: 8 verts, 6 polys"));
        const QString path = QDir(scratch_.path()).filePath(QStringLiteral("other.qrn"));
        QCOMPARE(frame_->GetEditor().Files().SaveTo(path.toStdString()), 1);
        // The file holds the same cube, still 8 verts, but none is selected after opening, so the
        // counts must go.
        QCOMPARE(frame_->OpenPath(path.toStdString()), 1);
        QCOMPARE(StatusText(), QStringLiteral("(00010,00010)"));
    }

    void statusAfterALassoAndCancelledDragsIsCurrent() {
        const int top = PaneIndexOf(ViewKind::Top);
        frame_->GetEditor().SetActivePane(top);
        Doc().model.CreateCube(frame_->GetEditor().Session().selection, 32, 32, 32, 0, 0, 0);
        RecomputeAndAsk(Doc().model);
        Doc().PushUndo("Cube");
        // Starts from an empty selection, so the counts checked after the lasso can only come from
        // the lasso.
        frame_->RunCommand(Id::SelectNone);
        const PixelPoint o = frame_->Pane(top)->View()->AsModelView()->Origin();
        const QPointF centre(o.x, o.y);
        // The lasso's release shows what it selected at once, no move needed.
        Mouse(top, QEvent::MouseButtonPress, centre + QPointF(-50, -50), Qt::LeftButton, Qt::LeftButton);
        // The cube reaches from -32 to 32 about the origin, so a loop with corners at 50 encloses
        // it with 18 pixels to spare. The release repeats the last corner and leaves the fourth
        // side to be closed by the lasso.
        for (QPointF corner : {QPointF(50, -50), QPointF(50, 50), QPointF(-50, 50)})
            Mouse(top, QEvent::MouseMove, centre + corner, Qt::NoButton, Qt::LeftButton);
        Mouse(top, QEvent::MouseButtonRelease, centre + QPointF(-50, 50), Qt::LeftButton, Qt::NoButton);
        QVERIFY2(StatusText().endsWith(QStringLiteral("  Selected: 8 verts, 6 polys")), qPrintable(StatusText()));

        // A drag cancelled by a right click, then one cancelled by Escape:
        // the drag's "Move: ..." goes with it.
        for (bool byEscape : {false, true}) {
            frame_->RunCommand(Id::DragVerts);
            Mouse(top, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
            Mouse(top, QEvent::MouseMove, centre + QPointF(24, 0), Qt::NoButton, Qt::LeftButton);
            QVERIFY2(StatusText().startsWith(QStringLiteral("Move: ")), qPrintable(StatusText()));
            if (byEscape) {
                // No left release is sent in this round, so the status must already be right while
                // the button is still down.
                QTest::keyClick(frame_->Pane(top), Qt::Key_Escape);
            } else {
                // The right button goes down and up while the left is held. The left release that
                // follows belongs to a cancelled drag and must not complete it.
                Mouse(top, QEvent::MouseButtonPress, centre + QPointF(24, 0), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton);
                Mouse(top, QEvent::MouseButtonRelease, centre + QPointF(24, 0), Qt::RightButton, Qt::LeftButton);
                Mouse(top, QEvent::MouseButtonRelease, centre + QPointF(24, 0), Qt::LeftButton, Qt::NoButton);
            }
            QVERIFY2(!StatusText().contains(QStringLiteral("Move")), qPrintable(StatusText()));
            QVERIFY2(StatusText().endsWith(QStringLiteral("  Selected: 8 verts, 6 polys")), qPrintable(StatusText()));
            // Vertex 0 is back where it began; a kept move of 24 to the right would have left it
            // at -8.
            QCOMPARE(Doc().model.verts.location[0].x, -32.0f);
        }
    }

    void activePaneIsFramedAndItsPictureUntouched() {
        const QColor band = frame_->Frame(0)->ActiveColor();
        // If the two colours were equal, an undrawn band would pass the comparisons below.
        QVERIFY(band != frame_->palette().color(QPalette::Window));
        QCOMPARE(BandColor(PaneIndexOf(ViewKind::Top)), band);
        QVERIFY(BandColor(PaneIndexOf(ViewKind::Perspective)) != band);
        // F6 moves the frame with the keys.
        frame_->RunCommand(Id::NextPane);
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Perspective));
        QCOMPARE(BandColor(PaneIndexOf(ViewKind::Perspective)), band);
        QVERIFY(BandColor(PaneIndexOf(ViewKind::Top)) != band);
        // The pane sits inside the band and shows exactly its own picture.
        for (int i = 0; i < kPaneCount; ++i) {
            PaneWidget* pane = frame_->Pane(i);
            // Two pixels go on every side: a frame of 100 by 80 leaves a pane of 96 by 76 at (2,
            // 2).
            QCOMPARE(pane->geometry(), frame_->Frame(i)->rect().adjusted(2, 2, -2, -2));
            // QImage counts images of different formats as unequal, so both are brought to one
            // format before their pixels are compared.
            QCOMPARE(pane->grab().toImage().convertToFormat(QImage::Format_RGB32),
                     pane->Picture().convertToFormat(QImage::Format_RGB32));
        }
    }

    void ctrlSpaceMaximisesThePaneUnderThePointerAndBack() {
        const int back = PaneIndexOf(ViewKind::Back), top = PaneIndexOf(ViewKind::Top);
        frame_->GetEditor().SetActivePane(top);
        std::array<QSize, kPaneCount> sizes;
        // Taken before anything is maximized, to measure the growth and later to check that the
        // layout is restored.
        for (int i = 0; i < kPaneCount; ++i) sizes[i] = frame_->Pane(i)->size();
        // The pointer rests on the Back pane while the Top pane is active.
        QCursor::setPos(frame_->Pane(back)->mapToGlobal(frame_->Pane(back)->rect().center()));
        // The key goes to Top while the pointer is over Back, so the result tells which of the two
        // decides.
        QTest::keyClick(frame_->Pane(top), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(frame_->GetEditor().MaximizedPane(), back);
        QCOMPARE(frame_->GetEditor().ActivePane(), back);
        for (int i = 0; i < kPaneCount; ++i) QCOMPARE(frame_->Frame(i)->isVisible(), i == back);
        // One and a half times is asked, not double, which leaves room for borders: a pane 300
        // wide must exceed 450.
        QTRY_VERIFY(frame_->Pane(back)->width() > sizes[back].width() * 3 / 2);
        QTRY_VERIFY(frame_->Pane(back)->height() > sizes[back].height() * 3 / 2);
        QVERIFY(frame_->Action(Id::MaximizePane)->isChecked());
        // F6 shows the next pane in its place.
        QTest::keyClick(frame_->Pane(back), Qt::Key_F6);
        // Wraps from the last pane to the first: with four panes, 3 leads to 0.
        const int next = (back + 1) % kPaneCount;
        for (int i = 0; i < kPaneCount; ++i) QCOMPARE(frame_->Frame(i)->isVisible(), i == next);
        // The same key again shows the four panes at their sizes.
        QTest::keyClick(frame_->Pane(next), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(frame_->GetEditor().MaximizedPane(), -1);
        QVERIFY(!frame_->Action(Id::MaximizePane)->isChecked());
        for (int i = 0; i < kPaneCount; ++i) {
            QVERIFY(frame_->Frame(i)->isVisible());
            QTRY_COMPARE(frame_->Pane(i)->size(), sizes[i]);
        }
        // The View menu offers it with its key.
        QCOMPARE(frame_->Action(Id::MaximizePane)->text(), QStringLiteral("&Maximize Pane\tCtrl+Space"));
    }

    void keysAndMouseWindowListsTheCommandTable() {
        // Help's first item opens it.
        QMenu* help = frame_->menuBar()->actions().back()->menu();
        QCOMPARE(help->actions().front()->text(), QStringLiteral("&Keys and Mouse..."));
        help->actions().front()->trigger();
        KeysWindow* keys = frame_->Keys();
        QVERIFY(keys && keys->isVisible());
        // Counted from the tables themselves, so a new command needs no change here.
        QCOMPARE(keys->Commands()->rowCount(), static_cast<int>(KeyHelpRows().size()));
        QCOMPARE(keys->Mouse()->rowCount(), static_cast<int>(MouseHelpRows().size()));
        // Every mouse row is in view at once, none behind a scroll bar.
        QTableWidget* mouse = keys->Mouse();
        // A maximum of 0 means that there is nothing to scroll to.
        QTRY_COMPARE(mouse->verticalScrollBar()->maximum(), 0);
        const QRect last = mouse->visualRect(mouse->model()->index(mouse->rowCount() - 1, 1));
        QVERIFY2(mouse->viewport()->rect().contains(last), "the last mouse row is cut off");
        QTRY_VERIFY(keys->Commands()->height() > mouse->height());
        // findItems looks in every column, but an exact match passes over "View > Frame All", so
        // just the name cell is found.
        const QList<QTableWidgetItem*> found = keys->Commands()->findItems(QStringLiteral("Frame All"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QCOMPARE(keys->Commands()->item(found[0]->row(), 1)->text(), QStringLiteral("Home"));
        QCOMPARE(keys->Commands()->item(found[0]->row(), 2)->text(), QStringLiteral("View > Frame All"));
        // Asked again, the same window comes to the front.
        frame_->RunCommand(Id::KeysAndMouse);
        QCOMPARE(frame_->Keys(), keys);
    }
};

QTEST_MAIN(ScreenStateTest)
#include "ScreenStateTest.moc"
