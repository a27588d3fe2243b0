/*
 * Reads dialogs and the main frame through Qt's accessibility interfaces and compares names, roles
 * and descriptions with the expected text. Each test builds its own windows, so none depends on
 * what another left behind; only the scratch settings directory is shared. Keyboard behaviour is
 * checked on the widgets themselves, through focus policies and simulated input.
 */
#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "AppTestSupport.h"
#include "app/DialogWindow.h"
#include "app/MainFrame.h"
#include "app/PaneWidget.h"
#include "app/QtUi.h"
#include "dialogs/CameraDialog.h"
#include "dialogs/CreationForm.h"
#include "dialogs/CubeDialog.h"
#include "dialogs/GridDialog.h"
#include "views/CommandIds.h"

// What assistive technology reads: the names of dialog controls, one Tab
// stop per radio group, named panes and the menu bar from the keyboard.
class AccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

    // Gives an empty string for an object without an accessibility interface, so a comparison with
    // a real name fails instead of dereferencing null.
    static QString NameOf(QObject* object) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        return a ? a->text(QAccessible::Name) : QString();
    }

private slots:
    // Qt Test runs this once before the first test. The directory is a member, so it lasts as long
    // as the test object.
    void initTestCase() { UseScratchSettings(scratch_); }

    void everyLabelNamesTheControlBesideIt() {
        RememberedValues remembered;
        CubeDialog cube(remembered);
        cube.Open();
        DialogWindow window(cube, nullptr);
        const struct {
            int id;
            const char* name;
        } edits[] = {{CreationId::LocationX, "Location X"}, {CreationId::LocationZ, "Location Z"},
                     {CreationId::SizeX, "Size X"},         {CreationId::SizeY, "Size Y"}};
        for (const auto& e : edits) {
            QWidget* edit = window.WidgetFor(e.id);
            QVERIFY(edit);
            QCOMPARE(NameOf(edit), QString::fromLatin1(e.name));
            // The label is its buddy, so its mnemonic and relation lead there.
            bool buddy = false;
            // One label with this edit as its buddy is enough. This is checked apart from the
            // name, since a name set directly on the edit would pass the comparison above without
            // any such link.
            for (QLabel* label : window.findChildren<QLabel*>()) buddy = buddy || label->buddy() == edit;
            QVERIFY(buddy);
        }
        CameraSettings settings;
        CameraDialog camera(settings);
        camera.Open();
        DialogWindow cameraWindow(camera, nullptr);
        // A combo box is named by its label, not by its present value.
        QCOMPARE(NameOf(cameraWindow.WidgetFor(CameraDialog::kViewMode)), QStringLiteral("View Mode"));
        QCOMPARE(NameOf(cameraWindow.WidgetFor(CameraDialog::kDistance)), QStringLiteral("Distance"));
    }

    void radioButtonsOfAGroupAreOneExclusiveTabStop() {
        GridValues values;
        GridDialog grid(values);
        grid.Open();
        DialogWindow window(grid, nullptr);
        auto* lines = qobject_cast<QRadioButton*>(window.WidgetFor(GridDialog::kLines));
        auto* dots = qobject_cast<QRadioButton*>(window.WidgetFor(GridDialog::kDots));
        QVERIFY(lines && dots);
        // The null check matters: two buttons without a group would both answer null and compare
        // equal.
        QVERIFY(lines->group() && lines->group() == dots->group());
        QVERIFY(lines->group()->exclusive());
        QCOMPARE(QAccessible::queryAccessibleInterface(lines)->role(), QAccessible::RadioButton);
        // The steps below need Lines to start checked, which it does with default GridValues.
        QVERIFY(lines->isChecked());
        // Tests the Tab bit alone, so the unchecked button may still take focus by a click.
        QVERIFY(lines->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(dots->focusPolicy() & Qt::TabFocus));
        QTest::mouseClick(dots, Qt::LeftButton);
        QVERIFY(dots->isChecked() && !lines->isChecked());
        // The Tab stop has to move with the check mark; otherwise Tab would land on a button that
        // is no longer chosen.
        QVERIFY(dots->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(lines->focusPolicy() & Qt::TabFocus));
    }

    void panesAreNamedCanvasesThatTellWhichIsActiveAndF10OpensTheMenus() {
        QtUi ui;
        MemoryProfile profile;
        MainFrame frame(profile);
        ui.SetParentWindow(&frame);
        frame.show();
        // The key press and the menu activation further down need a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Indexed by pane number, so the order must match the frame's panes and there must be at
        // least kPaneCount entries.
        const char* names[] = {"Top", "Perspective", "Right Side", "Back"};
        for (int i = 0; i < kPaneCount; ++i) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(frame.Pane(i));
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(names[i]));
            QCOMPARE(a->role(), QAccessible::Canvas);
            // Exactly one pane may call itself active at the start, the Top one.
            QCOMPARE(a->text(QAccessible::Description),
                     i == PaneIndexOf(ViewKind::Top) ? QStringLiteral("active view pane") : QStringLiteral("view pane"));
        }
        // Moves the active pane from Top to Perspective, and the description is read again to see
        // it follow.
        frame.RunCommand(CommandId::NextPane);
        QCOMPARE(QAccessible::queryAccessibleInterface(frame.Pane(PaneIndexOf(ViewKind::Perspective)))->text(QAccessible::Description),
                 QStringLiteral("active view pane"));
        // Sent to the pane rather than the menu bar, since the pane has the focus in normal use
        // and must let the key through.
        QTest::keyClick(frame.Pane(PaneIndexOf(ViewKind::Perspective)), Qt::Key_F10);
        QVERIFY(frame.menuBar()->activeAction());
        // The ampersand is the mnemonic marker, which stays part of the action's text.
        QCOMPARE(frame.menuBar()->activeAction()->text(), QStringLiteral("&File"));
    }

    // A reader names a toolbar button by its command alone and tells its key
    // in the description, where there is one.
    void toolbarButtonsAreNamedByTheirCommand() {
        MemoryProfile profile;
        MainFrame frame(profile);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        int named = 0;
        for (QToolBar* bar : {frame.ToolBar(), frame.ModellingBar()}) {
            for (QAction* action : bar->actions()) {
                // Separators carry no command and so have no name to check.
                if (action->isSeparator()) continue;
                QWidget* button = bar->widgetForAction(action);
                QVERIFY(button);
                // Qt menu texts put a tab between label and shortcut; one in the name would mean
                // the key is read out with it. The failure message prints the offending name.
                QVERIFY2(!NameOf(button).contains(QLatin1Char('\t')), qPrintable(NameOf(button)));
                ++named;
            }
        }
        // Counts the buttons of both bars together, so adding or removing a toolbar command
        // changes it. It also keeps the loop from passing on empty bars.
        QCOMPARE(named, 29);
        QAccessibleInterface* fresh =
            QAccessible::queryAccessibleInterface(frame.ToolBar()->widgetForAction(frame.Action(CommandId::FileNew)));
        QCOMPARE(fresh->text(QAccessible::Name), QStringLiteral("New"));
        // The description repeats the name and adds the key after a comma, while the name stays
        // "New".
        QCOMPARE(fresh->text(QAccessible::Description), QStringLiteral("New, Ctrl+N"));
        QAccessibleInterface* flip =
            QAccessible::queryAccessibleInterface(frame.ModellingBar()->widgetForAction(frame.Action(CommandId::FlipNormal)));
        QCOMPARE(flip->text(QAccessible::Name), QStringLiteral("Flip Normal"));
        QCOMPARE(flip->text(QAccessible::Description), QStringLiteral("Flip Normal, Shift+F"));
    }
};

// Supplies main, which creates the application object and runs the private slots. The moc output
// is included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
