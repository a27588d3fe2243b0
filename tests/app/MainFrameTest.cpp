/*
 * Drives the main frame through its own widgets, actions and events, then checks both what is
 * shown and what became of the document behind it. The frame is opened by init before each test
 * function and closed by cleanup after it, while the scratch directory and the settings kept there
 * last for the whole run. A test that will meet a modal dialog hands its answer to a ModalDriver
 * first, because the call that opens the dialog returns after the dialog has closed. The driver's
 * counter and last title and text are then compared, so the tests also notice a question asked
 * once too often.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "AppTestSupport.h"
#include "TestWindow.h"
#include "app/DialogWindow.h"
#include "app/MainFrame.h"
#include "app/PaneFrame.h"
#include "app/PaneWidget.h"
#include "app/QtUi.h"
#include "app/QuarnApp.h"
#include "app/SettingsProfile.h"
#include "dialogs/CreationForm.h"
#include "formats/FormatTable.h"
#include "model/Selection.h"
#include "views/CommandIds.h"
#include "views/ModelView.h"
#include "document/UnusedVerts.h"

namespace Id = CommandId;

class MainFrameTest : public QObject {
    Q_OBJECT

private:
    // One directory serves all the tests, so a file saved by one is still there for the next and
    // each test uses names of its own. Being declared first it is destroyed last, after the frame
    // that may have files in it.
    QTemporaryDir scratch_;
    TestWindow frame_;
    // The counter is cleared in init, but lastTitle and lastText keep what the last dialog left,
    // so read them after a dialog the test itself has raised.
    ModalDriver modal_;

    // Asks the frame anew on each call, so that the answer belongs to whatever document the frame
    // holds now.
    QuarnDoc& Doc() { return frame_->GetEditor().Doc(); }
    Selection& Selected() { return frame_->GetEditor().Session().selection; }

    // A cube 64 units across at the origin put straight into the document,
    // as if it had been built earlier.
    void PutCube() {
        // The sizes are half extents: 32 on each side of the origin gives the 64 units across.
        Doc().model.CreateCube(Selected(), 32, 32, 32, 0, 0, 0);
        RecomputeAndAsk(Doc().model);
        Doc().PushUndo("Cube");
        // The tests of the save prompt rest on this flag: with it set, closing or replacing the
        // document raises the question.
        Doc().SetModifiedFlag(true);
        Doc().UpdateAllViews(nullptr);
    }

    // The splitter row a pane sits in, inside its frame.
    QWidget* Row(int pane) { return frame_->Pane(pane)->parentWidget()->parentWidget(); }

    // Builds the name without creating the file, which the test of a missing file relies on.
    QString Path(const char* name) { return QDir(scratch_.path()).filePath(QString::fromLatin1(name)); }

    // Plays both halves of a drop, since Qt offers a drop to a widget that accepted the drag
    // first. sendEvent delivers at once, so a save prompt raised by the drop runs inside this call
    // and its answer must be queued before it. The mime data lives on the stack and has to outlast
    // both events.
    void Drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = frame_->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &drop);
    }

    // Types into a dialog's edit as the user does: select all, type.
    static void TypeInto(QWidget* dialog, int id, const QString& text) {
        // Finds the edit by object name and by type. A missing control or one of another class
        // gives null, and QVERIFY then leaves this helper before the pointer is used, though not
        // the test that called it.
        auto* edit = dialog->findChild<QLineEdit*>(DialogWindow::WidgetName(id));
        QVERIFY(edit);
        edit->setFocus();
        // With the old text selected the first key replaces it. Without this, typing 32 into an
        // edit that holds 64 could give 6432.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void ClickButton(QWidget* dialog, int id) {
        auto* button = dialog->findChild<QPushButton*>(DialogWindow::WidgetName(id));
        QVERIFY(button);
        // The click is handled before this returns, so a message box raised by the button has come
        // and gone by the next line.
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    // Runs once, ahead of the first init, so the settings are redirected before a test opens the
    // frame. They are not emptied between tests; one that depends on their contents has to set
    // them itself.
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        UseScratchSettings(scratch_);
    }

    void init() {
        // Counts such as the 4 and 5 in the save prompt test are totals since this reset.
        modal_.seen = 0;
        frame_.Open();
        // Focus, mouse positions, splitter sizes and grabbed pixels all depend on a window that
        // has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    }

    // Qt Test calls this after a failed test function too, and some tests have closed the window
    // themselves by then, as ctrlQQuitsAfterTheSavePrompt does.
    void cleanup() {
        frame_.Close();
    }

    void menusAndTheirItemsInOrder() {
        QStringList titles;
        for (QAction* a : frame_->menuBar()->actions()) titles << a->text();
        // The titles are compared with their ampersands, so a moved mnemonic fails as well. The
        // fixed positions used further down (1 for Edit, 4 for Create, 5 for Modify) count on this
        // order.
        QCOMPARE(titles, QStringList({"&File", "&Edit", "Selec&t", "&View", "&Create", "&Modify", "Me&sh", "&Properties", "&Help"}));
        QMenu* file = frame_->menuBar()->actions().front()->menu();
        QStringList items;
        // A separator has no telling text, so it is written as a bar and its place is checked
        // along with the items.
        for (QAction* a : file->actions()) items << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(items, QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "|",
                                     "Import...", "Export...", "Export &Model", "|", "Recent File", "|",
                                     "E&xit"}));
        // The copies in other tools' formats sit beside the surface export.
        QMenu* exportModel = file->actions()[7]->menu();
        QVERIFY(exportModel);
        QStringList formats;
        for (QAction* a : exportModel->actions()) formats << a->text();
        QCOMPARE(formats, QStringList({"&Wavefront OBJ...", "&VirtuaLight...", "&glTF 2.0..."}));
        // Compares pointers: the menu must hold the very action that the format table's command id
        // leads to, not another with the same text.
        QCOMPARE(exportModel->actions()[2], frame_->Action(FindFileFormat("glTF")->exportModel.command));
        QMenu* create = frame_->menuBar()->actions()[4]->menu();
        QStringList shapes;
        for (QAction* a : create->actions()) shapes << a->text();
        QCOMPARE(shapes, QStringList({"&Poly...", "&Cube...", "C&one...", "C&ylinder...", "&Sphere..."}));
        // Edit and Modify both reach the one Reduce Verts command, each with
        // an item of its own, so that each menu's item is read as shown.
        QMenu* edit = frame_->menuBar()->actions()[1]->menu();
        QMenu* modify = frame_->menuBar()->actions()[5]->menu();
        QVERIFY(edit->actions().contains(frame_->Action(Id::ReduceVerts)));
        // The second item is a separate QAction, named after the first with "_twin" added and
        // owned by the Modify menu. As nothing in Qt ties the two together, text and enabled state
        // are both compared.
        QAction* twin = modify->findChild<QAction*>(frame_->Action(Id::ReduceVerts)->objectName() + "_twin");
        QVERIFY(twin && modify->actions().contains(twin));
        QCOMPARE(twin->text(), frame_->Action(Id::ReduceVerts)->text());
        QCOMPARE(twin->isEnabled(), frame_->Action(Id::ReduceVerts)->isEnabled());
    }

    // Alt and a letter reaches one item of its menu, so no two items of a
    // menu share their underlined letter; the two pairs the menus have always
    // had stay, since users' fingers know them (Alt and the letter walks
    // between the pair).
    void mnemonicsAreUniqueWithinEachMenu() {
        // Each entry must match the clash string built below letter for letter: menu title,
        // earlier item, later item. Swapping the two items in their menu would therefore make the
        // pair count as a new clash.
        const QStringList kept = {"&Edit: &Remove Poly / &Reduce Verts...", "&Modify: &Surface... / &Stud"};
        QStringList clashes;
        // The menu bar's titles are checked as one more menu.
        std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& title,
                                                                                 const QList<QAction*>& actions) {
            // A fresh map for each call keeps the menus apart, so the same letter may be used in
            // two of them. The lambda is held in a std::function because it calls itself for
            // submenus.
            std::map<QChar, QString> seen;
            for (QAction* a : actions) {
                if (a->menu()) check(a->menu()->title(), a->menu()->actions());
                // Drops the shortcut shown after the tab, so "&New\tCtrl+N" is judged and reported
                // as "&New".
                const QString text = a->text().section(QLatin1Char('\t'), 0, 0);
                // Looks for an ampersand followed by something other than another ampersand, since
                // a doubled one stands for the character itself. "Selec&t" gives position 5, and
                // the key is the character after it, t.
                const int amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                if (a->isSeparator() || amp < 0) continue;
                // Menu letters work in either case, so S and s have to collide.
                const QChar key = text.at(amp + 1).toLower();
                if (auto it = seen.find(key); it != seen.end()) {
                    const QString clash = title + ": " + it->second + " / " + text;
                    if (!kept.contains(clash)) clashes << clash;
                }
                // The later item takes the place of the earlier one, so three items sharing a
                // letter are reported as two neighbouring pairs.
                seen[key] = text;
            }
        };
        check(QStringLiteral("menu bar"), frame_->menuBar()->actions());
        // The clashes are gathered before the check, so one failure lists them all.
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    void toolbarButtonsInOrderWithIconsAndTooltips() {
        QStringList buttons;
        QList<QAction*> actions = frame_->ToolBar()->actions();
        // The two halves meet where a separator would be.
        actions << nullptr << frame_->ModellingBar()->actions();
        for (QAction* a : actions) {
            // The null entry marks the join between the two bars and has to be caught before
            // anything is called on it.
            if (!a) {
                buttons << QStringLiteral("|");
                continue;
            }
            if (a->isSeparator()) {
                buttons << QStringLiteral("|");
                continue;
            }
            buttons << a->toolTip();
            const QIcon icon = a->icon();
            QVERIFY2(!icon.isNull(), qPrintable(a->toolTip()));
            // Drawn for the 16 x 15 grid and again for dense screens.
            QCOMPARE(icon.pixmap(QSize(16, 15), 1.0).size(), QSize(16, 15));
            // At a ratio of 2 the 16 x 15 icon must come back as 32 x 30 pixels. QIcon does not
            // enlarge a pixmap beyond its own size, so an icon with the small drawing alone would
            // fail here.
            QCOMPARE(icon.pixmap(QSize(16, 15), 2.0).size(), QSize(32, 30));
        }
        QCOMPARE(buttons, QStringList({"New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|", "Undo", "Redo", "|",
                                       "Zoom In", "Zoom Out", "|", "Create Cube", "Create Cone", "Create Cylinder",
                                       "Create Sphere", "|", "Drag Verts", "Scale Verts", "Rotate Selection", "|",
                                       "Scale X", "Scale Y", "Scale Z", "|", "Flip Normal", "Remove Poly", "|",
                                       "Wireframe", "Sketch", "Solid", "Textured", "|", "Vertex Mode", "Edge Mode",
                                       "Face Mode"}));
        // Nothing carries out Cut, Copy and Paste.
        for (int id : {Id::EditCut, Id::EditCopy, Id::EditPaste}) QVERIFY(!frame_->Action(id)->isEnabled());
        QVERIFY(frame_->Action(Id::CreateCube)->isEnabled());
    }

    void statusBarPanesAndPrompts() {
        QCOMPARE(frame_->StatusPane(0)->text(), QStringLiteral("Ready"));
        QCOMPARE(frame_->StatusPane(2)->property("indicator").toString(), QStringLiteral("CAP"));
        QCOMPARE(frame_->StatusPane(3)->property("indicator").toString(), QStringLiteral("NUM"));
        QCOMPARE(frame_->StatusPane(4)->property("indicator").toString(), QStringLiteral("SCRL"));
        for (int i = 0; i < 5; ++i) QVERIFY(frame_->StatusPane(i)->isVisible());
        // Fly-by help for a highlighted item.
        frame_->Action(Id::CreateCube)->hover();
        QCOMPARE(frame_->StatusPane(0)->text(), QStringLiteral("Create a cube primitive"));
        // The views fill pane 1 with the pointer's model coordinates.
        PaneWidget* top = frame_->Pane(PaneIndexOf(ViewKind::Top));
        // The view's origin is the pixel at which the model's zero point is drawn, so a pointer
        // placed there must read as zero in both coordinates whatever size the pane has.
        const QPointF origin(top->View()->AsModelView()->Origin().x, top->View()->AsModelView()->Origin().y);
        QMouseEvent move(QEvent::MouseMove, origin, top->mapToGlobal(origin), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(top, &move);
        QCOMPARE(frame_->StatusPane(1)->text(), QStringLiteral("(00000,00000)"));
    }

    void fourPanesOfTheirKinds() {
        // The place in this array is the pane index, so 0 is Top and 3 is Back. The F6 test below
        // walks the same order.
        const ViewKind kinds[] = {ViewKind::Top, ViewKind::Perspective, ViewKind::RightSide, ViewKind::Back};
        for (int i = 0; i < kPaneCount; ++i) {
            PaneWidget* pane = frame_->Pane(i);
            QCOMPARE(pane->Kind(), kinds[i]);
            // Compares addresses: the widget must show the editor's own view of that index, or
            // commands and drawing would work on different objects.
            QCOMPARE(pane->View(), &frame_->GetEditor().Pane(i));
            QCOMPARE(pane->View()->Kind(), kinds[i]);
            const bool perspective = kinds[i] == ViewKind::Perspective;
            QCOMPARE(pane->cursor().shape(), perspective ? Qt::ArrowCursor : Qt::CrossCursor);
            QCOMPARE(pane->palette().color(QPalette::Window),
                     perspective ? QColor(20, 20, 150) : QColor(170, 170, 170));
            QCOMPARE(pane->minimumSize(), QSize(10, 10));
            QCOMPARE(pane->ScreenBitsPerPixel(), 32);
        }
        // Row by row: Top and Perspective above, Right Side and Back below.
        QCOMPARE(Row(0), Row(1));
        QCOMPARE(Row(2), Row(3));
        QVERIFY(Row(0) != Row(2));
        QVERIFY(frame_->Frame(0)->x() < frame_->Frame(1)->x());
        QVERIFY(Row(0)->y() < Row(2)->y());
        auto* row = qobject_cast<QSplitter*>(Row(0));
        QVERIFY(row);
        // Together with the minimum size of 10 x 10 this keeps a dragged bar from shrinking a pane
        // to nothing.
        QVERIFY(!row->childrenCollapsible());
    }

    void columnsStayTogetherWhenASplitterBarMoves() {
        auto* top = qobject_cast<QSplitter*>(Row(0));
        auto* bottom = qobject_cast<QSplitter*>(Row(2));
        // The new sizes must add up to the same total, or the splitter would spread the difference
        // over both panes. The 10 is the smallest width a pane accepts.
        const int total = top->sizes()[0] + top->sizes()[1];
        top->setSizes({total - 10, 10});
        // setSizes does not emit splitterMoved, which Qt sends when the user drags the bar. The
        // signal is sent by hand so that the frame copies the columns to the other row.
        emit top->splitterMoved(total - 10, 1);
        QCOMPARE(bottom->sizes(), top->sizes());
        QCOMPARE(frame_->Pane(1)->width(), 10);
    }

    void paneShowsThePixelsItsViewDrew() {
        PutCube();
        for (int i : {PaneIndexOf(ViewKind::Top), PaneIndexOf(ViewKind::Back)}) {
            PaneWidget* pane = frame_->Pane(i);
            // Both pictures are brought to the same pixel format, so that their values can be
            // compared directly.
            const QImage shown = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The same view drawn into a buffer of our own.
            QImage own(pane->ClientWidth(), pane->ClientHeight(), QImage::Format_RGB32);
            Canvas canvas;
            PixelFormat format;
            // These values describe QImage::Format_RGB32, where a pixel reads 0xffRRGGBB: red
            // starts at bit 16, green at bit 8 and blue at bit 0. With another layout the colours
            // would land in the wrong channels and the comparison would fail.
            format.red_shift = 16;
            format.green_shift = 8;
            format.red_mask = 0xff0000;
            format.green_mask = 0xff00;
            format.blue_mask = 0xff;
            QCOMPARE(canvas.Attach(own.bits(), own.width(), own.height(), static_cast<int>(own.bytesPerLine()), 32,
                                   format),
                     1);
            // A new QImage starts with undefined contents, so the background has to be painted
            // before the view draws over it.
            canvas.FillRect({0, 0, own.width(), own.height()}, pane->View()->BackgroundBrush());
            pane->View()->SetPaintTarget(nullptr);
            pane->View()->Draw(canvas);
            QCOMPARE(shown.size(), own.size());
            // Counting all the differences lets a failure tell a stray pixel from a wrong picture.
            // The top byte carries no colour in this format and is masked off.
            int differing = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x)
                    if ((shown.pixel(x, y) & 0xffffff) != (own.pixel(x, y) & 0xffffff)) ++differing;
            QCOMPARE(differing, 0);
            // And the picture is not blank: the cube's white edges are there.
            int white = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x)
                    if ((own.pixel(x, y) & 0xffffff) == 0xffffff) ++white;
            QVERIFY(white > 0);
        }
    }

    void menuCommandThroughItsDialogChangesTheModel() {
        // Create, Cube... opens the dialog; its size edit is typed into and
        // OK pressed through the widgets.
        modal_.Next([](QWidget* dialog) {
            TypeInto(dialog, CreationId::SizeX, QStringLiteral("32"));
            TypeInto(dialog, CreationId::LocationY, QStringLiteral("100"));
            ClickButton(dialog, kIdOk);
        });
        frame_->Action(Id::CreateCube)->trigger();
        QCOMPARE(modal_.lastTitle, QStringLiteral("Create Cube"));
        const Model& model = Doc().model;
        QCOMPARE(model.VertexCount(), 8);
        // The starting values lie far outside the cube, so the first vertex replaces them all.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
        for (int v = 0; v < model.VertexCount(); ++v) {
            minX = std::min(minX, model.verts.location[v].x);
            maxX = std::max(maxX, model.verts.location[v].x);
            minY = std::min(minY, model.verts.location[v].y);
        }
        // The sizes are half the cube's extent; y kept the size it opened with.
        QCOMPARE(maxX - minX, 64.0f);
        // The cube is centred on the typed location 100 and reaches 64 below it, to 36. Had 64
        // been taken as the full extent, the lowest vertex would be at 68.
        QCOMPARE(minY, 100.0f - 64.0f);
        QVERIFY(Doc().IsModified());
        // The Undo item names the step once it is shown again, and undoes it.
        frame_->RefreshCommands();
        QCOMPARE(frame_->Action(Id::Undo)->text(), QStringLiteral("Undo Cube\tCtrl+Z"));
        QVERIFY(frame_->Action(Id::Undo)->isEnabled());
        frame_->Action(Id::Undo)->trigger();
        QCOMPARE(Doc().model.VertexCount(), 0);
        // No RefreshCommands call comes before this: carrying out the undo must itself bring both
        // items up to date.
        QCOMPARE(frame_->Action(Id::Undo)->text(), QStringLiteral("Can't Undo\tCtrl+Z"));
        QCOMPARE(frame_->Action(Id::Redo)->text(), QStringLiteral("Redo Cube"));
    }

    void dialogKeepsRefusedNumberAndCancelChangesNothing() {
        // The message box opens while the handler of modal_ is still running inside the dialog, so
        // it gets a driver of its own and the two counts stay separate.
        ModalDriver box;
        // These are noted while the dialog is open and checked once it has gone. A failed check
        // inside the handler would return before dialog->close() and leave the dialog waiting.
        bool openAfterRefusal = false;
        bool refusedEditFocused = false;
        modal_.Next([&](QWidget* dialog) {
            TypeInto(dialog, CreationId::SizeX, QStringLiteral("wide"));
            box.Next([](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::Ok); });
            // Comes back after the box has been answered, so the next two lines see the dialog as
            // the refusal left it.
            ClickButton(dialog, kIdOk);
            openAfterRefusal = dialog->isVisible();
            refusedEditFocused =
                dialog->focusWidget() == dialog->findChild<QLineEdit*>(DialogWindow::WidgetName(CreationId::SizeX));
            // Then the close box.
            dialog->close();
        });
        frame_->Action(Id::CreateCube)->trigger();
        QCOMPARE(box.seen, 1);
        QCOMPARE(box.lastTitle, QStringLiteral("Quarn"));
        QVERIFY(box.lastText.startsWith(QStringLiteral("Size X: Please enter a number")));
        QVERIFY(openAfterRefusal);
        QVERIFY(refusedEditFocused);
        QCOMPARE(Doc().model.VertexCount(), 0);
        QVERIFY(!Doc().IsModified());
    }

    void disabledCommandIsNotCarriedOut() {
        PutCube();
        // Both the selection and the marks are cleared before the refresh, so that Delete has
        // nothing to work on. The 8 vertices then show that the cube itself is untouched.
        Selected().Clear();
        Doc().ClearMarks();
        frame_->RefreshCommands();
        QVERIFY(!frame_->Action(Id::Delete)->isEnabled());
        // Its key is no way round the rule either.
        QTest::keyClick(frame_->Pane(PaneIndexOf(ViewKind::Top)), Qt::Key_Delete);
        QCOMPARE(Doc().model.VertexCount(), 8);

        // Everything selected: Delete is offered ...
        QTest::keyClick(frame_->Pane(PaneIndexOf(ViewKind::Top)), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Selected().VertexCount(), 8);
        QVERIFY(frame_->Action(Id::Delete)->isEnabled());
        // ... but the selection goes before the item is used: the rule is
        // asked again and nothing is deleted.
        Selected().Clear();
        Doc().ClearMarks();
        // RefreshCommands is deliberately not called first. QAction ignores trigger() when
        // disabled, so the item has to be still enabled, and out of date, for the call to reach
        // the frame's own test of the rule.
        frame_->Action(Id::Delete)->trigger();
        QCOMPARE(Doc().model.VertexCount(), 8);
        // Asks by id, past the QAction, so the refusal can be read as an outcome. Afterwards the
        // item has to be disabled as well.
        QCOMPARE(frame_->RunCommand(Id::Delete), Editor::Outcome::Disabled);
        QVERIFY(!frame_->Action(Id::Delete)->isEnabled());
    }

    void keysMoveBetweenPanesAndClicksActivate() {
        PaneWidget* top = frame_->Pane(PaneIndexOf(ViewKind::Top));
        top->setFocus();
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Top));
        QTest::keyClick(top, Qt::Key_F6);
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Perspective));
        QVERIFY(frame_->Pane(PaneIndexOf(ViewKind::Perspective))->hasFocus());
        // Shift+F6 steps back from pane 1 to pane 0, and once more from pane 0 wraps round to pane
        // 3, the Back view.
        QTest::keyClick(frame_->Pane(PaneIndexOf(ViewKind::Perspective)), Qt::Key_F6, Qt::ShiftModifier);
        QTest::keyClick(top, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Back));
        QVERIFY(frame_->Pane(PaneIndexOf(ViewKind::Back))->hasFocus());
        QTest::mouseClick(frame_->Pane(PaneIndexOf(ViewKind::RightSide)), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::RightSide));
    }

    void toolbarFollowsTheActivePaneAndTabKeepsIt() {
        PutCube();
        PaneWidget* top = frame_->Pane(PaneIndexOf(ViewKind::Top));
        top->setFocus();
        QTest::keyClick(top, Qt::Key_F2);
        // The mode belongs to the pane that received F2. The button's state is therefore expected
        // to change below with the focus alone, with no further command.
        QVERIFY(frame_->Action(Id::DragVerts)->isChecked());
        // Tab leaves the keys with the pane they went to.
        QTest::keyClick(top, Qt::Key_Tab);
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Top));
        QVERIFY(top->hasFocus());
        // Another pane, however it got the focus, is in its own mode.
        frame_->Pane(PaneIndexOf(ViewKind::Back))->setFocus();
        QCOMPARE(frame_->GetEditor().ActivePane(), PaneIndexOf(ViewKind::Back));
        QVERIFY(!frame_->Action(Id::DragVerts)->isChecked());
        top->setFocus();
        QVERIFY(frame_->Action(Id::DragVerts)->isChecked());
    }

    void lassoDragInAPaneSelectsWithTheMouseCaptured() {
        PutCube();
        Selected().Clear();
        Doc().ClearMarks();
        PaneWidget* top = frame_->Pane(PaneIndexOf(ViewKind::Top));
        // Around the model origin, wherever the pane's size put it.
        const QPoint o(top->View()->AsModelView()->Origin().x, top->View()->AsModelView()->Origin().y);
        // The lasso follows a square of 100 pixels centred on the origin, from its top left corner
        // clockwise. Seen from above the cube shows four corners with two vertices behind each,
        // hence the 8 expected at the end.
        QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, o + QPoint(-50, -50));
        QVERIFY(top->HasMouseCapture());
        auto move = [top, o](int x, int y) {
            const QPointF at(o.x() + x, o.y() + y);
            // A move in mid-drag reports no button as changed but the left one as held, and goes
            // straight to the pane, as it would while the mouse is captured.
            QMouseEvent e(QEvent::MouseMove, at, top->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(top, &e);
        };
        move(50, -50);
        move(50, 50);
        move(-50, 50);
        QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, o + QPoint(-50, 50));
        QVERIFY(!top->HasMouseCapture());
        QCOMPARE(Selected().VertexCount(), 8);
        // The toolbar caught up with the new selection.
        QVERIFY(frame_->Action(Id::DragVerts)->isEnabled());
    }

    // Ctrl+Q is File, Exit from any pane: it asks about the changes first,
    // Cancel keeps the window and No closes it.
    void ctrlQQuitsAfterTheSavePrompt() {
        PutCube();
        QWidget* pane = frame_->Pane(PaneIndexOf(ViewKind::Perspective));
        modal_.Next([](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::Cancel); });
        QTest::keyClick(pane, Qt::Key_Q, Qt::ControlModifier);
        // Lets anything the key press queued run before the counter is read.
        QCoreApplication::processEvents();
        QCOMPARE(modal_.seen, 1);
        QCOMPARE(modal_.lastText, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(frame_->isVisible());
        modal_.Next([](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::No); });
        QTest::keyClick(pane, Qt::Key_Q, Qt::ControlModifier);
        // The window may close a little after the key press has returned, so this polls for it
        // instead of looking once.
        QTRY_VERIFY(!frame_->isVisible());
        QCOMPARE(modal_.seen, 2);
    }

    void droppedFileIsOpened() {
        PutCube();
        const QString path = Path("dropped.qrn");
        // Saving comes before New so that the document is unmodified by then; no answer is queued
        // here for a save prompt.
        QCOMPARE(frame_->GetEditor().Files().SaveTo(path.toStdString()), 1);
        QCOMPARE(frame_->GetEditor().Files().New(), 1);
        // The document has to be empty at this point, so that the 8 vertices found after the drop
        // can have come from the file alone.
        QCOMPARE(Doc().model.VertexCount(), 0);
        Drop(path);
        QCOMPARE(Doc().model.VertexCount(), 8);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("dropped.qrn - Quarn"));
        QVERIFY(!Doc().IsModified());
    }

    void savePromptBeforeReplacingOrClosingAndCancelKeeps() {
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled - Quarn"));
        PutCube();
        const QString other = Path("other.qrn");
        {
            // Saved from a second frame so that this document stays modified.
            MemoryProfile p;
            // The profile is declared first and so outlives the frame using it. The block ends
            // before the first prompt, leaving the file behind and one frame on the screen.
            MainFrame second(p);
            second.GetEditor().Doc().model.CreateCube(second.GetEditor().Session().selection, 8, 8, 8, 0, 0, 0);
            RecomputeAndAsk(second.GetEditor().Doc().model);
            QCOMPARE(second.GetEditor().Files().SaveTo(other.toStdString()), 1);
        }
        auto cancel = [](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::Cancel); };

        // The close box.
        modal_.Next(cancel);
        // close() returns false when the window refuses the close event, which is how Cancel shows
        // here.
        QVERIFY(!frame_->close());
        QCOMPARE(modal_.lastTitle, QStringLiteral("Quarn"));
        QCOMPARE(modal_.lastText, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(frame_->isVisible());
        // File, New and File, Exit.
        modal_.Next(cancel);
        frame_->Action(Id::FileNew)->trigger();
        modal_.Next(cancel);
        frame_->Action(Id::AppExit)->trigger();
        QCoreApplication::processEvents();
        QVERIFY(frame_->isVisible());
        // A dropped file.
        modal_.Next(cancel);
        Drop(other);
        // One prompt each for the close box, New, Exit and the drop. All four were cancelled, so
        // the cube, the modified flag and the name must be as before.
        QCOMPARE(modal_.seen, 4);
        QCOMPARE(Doc().model.VertexCount(), 8);
        QVERIFY(Doc().IsModified());
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled* - Quarn"));

        // No: the other file takes its place without saving.
        modal_.Next([](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::No); });
        Drop(other);
        QCOMPARE(modal_.seen, 5);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("other.qrn - Quarn"));
        QVERIFY(!Doc().IsModified());
        // An unmodified document closes without a question.
        QVERIFY(frame_->close());
        QCOMPARE(modal_.seen, 5);
    }

    void commandLineFileOpensByItsKindAndAFailureIsReported() {
        // The first argument is the program itself, so a list holding nothing more gives an empty
        // path.
        QCOMPARE(QuarnApp::CommandLinePath({"quarn"}), std::string());
        QCOMPARE(QuarnApp::CommandLinePath({"quarn", "models/tri.obj"}), std::string("models/tri.obj"));
        // An OBJ file goes to the OBJ reader (which swaps y and z).
        const QString obj = Path("tri.obj");
        QFile file(obj);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The third vertex has y = 100 in the file, so after the swap its z is 100. A reader that
        // kept the axes would leave z at 0.
        file.write("v 0 0 0\nv 100 0 0\nv 0 100 0\nf 1 2 3\n");
        file.close();
        QCOMPARE(frame_->OpenPath(obj.toStdString()), 1);
        QCOMPARE(Doc().model.VertexCount(), 3);
        QCOMPARE(Doc().model.verts.location[2].z, 100.0f);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("tri.obj - Quarn"));
        // A file that is not there: the reader's box, and the document stays.
        modal_.Next([](QWidget* modal) { ModalDriver::Answer(modal, QMessageBox::Ok); });
        // Returns 0 for the failure, where a successful open gives 1. The three vertices and the
        // title of tri.obj then show that the document was not cleared before the read failed.
        QCOMPARE(frame_->OpenPath(Path("missing.qrn").toStdString()), 0);
        QCOMPARE(modal_.lastTitle, QStringLiteral("ERROR"));
        QVERIFY(modal_.lastText.startsWith(QStringLiteral("Open Failed:")));
        QCOMPARE(Doc().model.VertexCount(), 3);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("tri.obj - Quarn"));
    }

    void aboutBoxNamesTheVersion() {
        modal_.Next([](QWidget* modal) {
            auto* version = modal->findChild<QLabel*>(QStringLiteral("version"));
            QVERIFY(version);
            // The whole text is compared, so a new version number has to be entered here too.
            QCOMPARE(version->text(), QStringLiteral("Quarn 1.6.2"));
            modal->close();
        });
        frame_->Action(Id::AppAbout)->trigger();
        QCOMPARE(modal_.lastTitle, QStringLiteral("About Quarn"));
    }

    void recentFilesAreKeptInTheSettings() {
        SettingsProfile settings;
        // Tests that ran earlier share these settings, so the list is emptied to make the order
        // below depend on this test's saves.
        settings.WriteRecentFiles({});
        QStringList paths;
        {
            MainFrame frame(settings);
            Editor& editor = frame.GetEditor();
            editor.Doc().model.CreateCube(editor.Session().selection, 8, 8, 8, 0, 0, 0);
            RecomputeAndAsk(editor.Doc().model);
            // Five files go into a list that holds four. Each path is put at the front, so
            // paths[0] is e.qrn, paths[3] is b.qrn, and a.qrn, the oldest, must have dropped out.
            for (const char* name : {"a.qrn", "b.qrn", "c.qrn", "d.qrn", "e.qrn"}) {
                paths.prepend(Path(name));
                QCOMPARE(editor.Files().SaveTo(paths.front().toStdString()), 1);
            }
        }
        QSettings store;
        // The keys count from 1 and the list from 0, so File4 goes with paths[3].
        QCOMPARE(store.value(QStringLiteral("Recent File List/File1")).toString(), paths[0]);
        QCOMPARE(store.value(QStringLiteral("Recent File List/File4")).toString(), paths[3]);
        QVERIFY(!store.contains(QStringLiteral("Recent File List/File5")));

        // A later run lists them in the File menu, newest first.
        MainFrame later(settings);
        QMenu* file = later.menuBar()->actions().front()->menu();
        // The menu is not popped up here, so the signal that has it fill in its recent entries is
        // sent by hand.
        emit file->aboutToShow();
        // Each is named by its file, with the folder in its tooltip.
        QStringList shown, folders;
        // The menu's actions form the outer loop, so the names are collected in the order shown
        // and a wrong order fails. Entries are recognised by object name, built from four
        // consecutive command ids, and unused ones are skipped as invisible.
        for (QAction* a : file->actions())
            for (int i = 0; i < 4; ++i)
                if (a->isVisible() && a->objectName() == QStringLiteral("command%1").arg(Id::RecentFile + i)) {
                    shown << a->text();
                    folders << a->toolTip();
                }
        QCOMPARE(shown, QStringList({"&1 e.qrn", "&2 d.qrn", "&3 c.qrn", "&4 b.qrn"}));
        QCOMPARE(folders, QStringList(4, QDir::toNativeSeparators(scratch_.path())));
        QVERIFY(file->toolTipsVisible());
        QVERIFY(!later.findChild<QAction*>(QStringLiteral("recentPlaceholder"))->isVisible());
        // The first entry opens its file.
        QAction* first = nullptr;
        for (QAction* a : file->actions())
            if (a->objectName() == QStringLiteral("command%1").arg(Id::RecentFile)) first = a;
        QVERIFY(first);
        // Opening through the item shows that the full path was kept, though the item's text gives
        // the file name alone.
        first->trigger();
        QCOMPARE(later.windowTitle(), QStringLiteral("e.qrn - Quarn"));
        QCOMPARE(later.GetEditor().Doc().model.VertexCount(), 8);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The class is declared
// in this source file, so its moc output has to be included after it.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
