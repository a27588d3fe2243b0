#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <memory>
#include <new>

#include "AppTestSupport.h"
#include "app/DialogWindow.h"
#include "app/QtUi.h"
#include "dialogs/TransformDialog.h"
#include "image/Bitmap.h"
#include "image/Color.h"

namespace {

// The ids run from 100 to 114 and have to differ within the dialog, since DialogWindow::WidgetName
// turns an id into the object name by which the tests find the widget.
enum : int {
    kName = 100,
    kCount,
    kShade,
    kSmooth,
    kRadioA,
    kRadioB,
    kRadioC,
    kSurfaces,
    kTextures,
    kMode,
    kLevel,
    kFrame,
    kPreview,
    kApply,
    kEcho,
};

// A presenter with one control of every kind whose events are counted and
// whose state answers back, so that the window has to show what the
// presenter decided rather than what the widget did on its own.
class SampleDialog : public Dialog {
public:
    int clicks = 0, selChanges = 0, killFocus = 0, slides = 0, cancels = 0, oks = 0;
    int lastSlide = -1;
    std::vector<int> lastSurfaces;
    Bitmap image;

    SampleDialog() : Dialog(900, "Sample", {0, 0, 260, 200}) {
        AddLabel("Name:", {5, 5, 30, 8});
        AddEdit(kName, {40, 4, 60, 12});
        // Digits are taken as they are typed and the range 1 to 10 is looked at on OK: 42 can
        // stand in the edit, while 99 is refused when OK is pressed.
        AddIntEdit(kCount, "Count", 1, 10, {110, 4, 30, 12}).digitsOnly = true;
        Add(ControlKind::CheckBox3, kShade, "Shade", {5, 20, 50, 10});
        Add(ControlKind::CheckBox, kSmooth, "Smooth", {60, 20, 50, 10});
        Add(ControlKind::GroupBox, kFrame, "Mapping", {120, 18, 130, 50});
        Add(ControlKind::RadioButton, kRadioA, "Planar", {125, 28, 50, 10}).group = 1;
        Add(ControlKind::RadioButton, kRadioB, "Cylinder", {125, 40, 50, 10}).group = 1;
        Add(ControlKind::RadioButton, kRadioC, "Stretch", {125, 52, 50, 10}).group = 1;
        Add(ControlKind::MultiListBox, kSurfaces, "", {5, 35, 100, 40}).items = {"default", "hull", "wing"};
        Add(ControlKind::ListBox, kTextures, "", {5, 80, 100, 40}).items = {"none", "hull.pcx"};
        Add(ControlKind::DropDownList, kMode, "", {120, 80, 80, 60}).items = {"Wireframe", "Solid", "Sketch"};
        Control& level = Add(ControlKind::Slider, kLevel, "", {120, 100, 100, 15});
        level.sliderMin = 0;
        level.sliderMax = 20;
        level.minLabel = "low";
        level.maxLabel = "high";
        Add(ControlKind::Picture, kPreview, "", {5, 125, 40, 40});
        Add(ControlKind::PushButton, kApply, "Apply", {60, 130, 40, 14});
        // AddLabel takes no id; this label gets one afterwards because OnClick writes to it and a
        // test looks it up.
        AddLabel("", {110, 130, 100, 8}).id = kEcho;
        Add(ControlKind::DefaultButton, kIdOk, "OK", {150, 180, 50, 14});
        Add(ControlKind::PushButton, kIdCancel, "Cancel", {205, 180, 50, 14});
        // Static, so the pixels outlive each dialog whose image is set from them.
        static const uint8_t pixels[4] = {0, 35, 200, 255};
        image.SetIndexed(2, 2, pixels);
    }

protected:
    void OnInit() override {
        SetText(kName, "hull");
        SetInt(kCount, 3);
        SetCheck(kRadioA, CheckState::Checked);
        SetChosen(kMode, {1});
        SetSliderPosition(kLevel, 5);
        // Shows 2 x 2 pixels of the image with an inset of 3 pixels left and right and 4 above and
        // below. The picture points at the member image, which lives as long as the dialog.
        SetPicture(kPreview, {&image, 2, 2, 3, 4});
    }
    void OnClick(int id) override {
        ++clicks;
        // Apply copies the name into the label and locks the name.
        if (id == kApply) {
            SetText(kEcho, Text(kName));
            SetEnabled(kName, false);
            SetTitle("Sample - applied");
        }
    }
    void OnSelChange(int id) override {
        ++selChanges;
        if (id == kSurfaces) lastSurfaces = Chosen(kSurfaces);
    }
    void OnEditKillFocus(int) override { ++killFocus; }
    void OnSliderChange(int id) override {
        ++slides;
        lastSlide = SliderPosition(id);
    }
    bool OnOk() override {
        ++oks;
        return true;
    }
    void OnCancel() override { ++cancels; }
};

// A presenter whose Apply runs out of memory, as a click on a texture list
// can when the picture it loads does not fit.
class HungryDialog : public SampleDialog {
protected:
    // Throws before the base class counts the click, so a refused Apply leaves clicks as it was.
    void OnClick(int id) override {
        if (id == kApply) throw std::bad_alloc();
        SampleDialog::OnClick(id);
    }
};

// Runs the sample modally and lets `act` work on its window.
int RunWith(SampleDialog& dialog, const std::function<void(DialogWindow*)>& act) {
    ModalDriver driver;
    // Queued first, since RunModal blocks. act is held by reference: the action runs inside
    // RunModal, while act still exists.
    driver.Next([&act](QWidget* modal) {
        auto* window = qobject_cast<DialogWindow*>(modal);
        if (window) act(window);
        // Whatever happened, the run ends.
        if (modal->isVisible()) modal->close();
    });
    // An action that ended the run itself has hidden the window and decided the result; for the
    // others the close above gives kIdCancel.
    return Ui().RunModal(dialog);
}

// Runs any presenter modally and lets `act` work on its window.
int RunDialog(Dialog& dialog, const std::function<void(DialogWindow*)>& act) {
    ModalDriver driver;
    driver.Next([&act](QWidget* modal) {
        if (auto* window = qobject_cast<DialogWindow*>(modal)) act(window);
        if (modal->isVisible()) modal->close();
    });
    return Ui().RunModal(dialog);
}

// Gives null when the widget with that name is not a W, so the type asked for is checked as well
// as the id.
template <typename W>
W* Widget(DialogWindow* window, int id) {
    return window->findChild<W*>(DialogWindow::WidgetName(id));
}

}  // namespace

class DialogWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QtUi> ui_;

private slots:
    void init() { ui_ = std::make_unique<QtUi>(); }
    void cleanup() { ui_.reset(); }

    void opensWithThePresentersStateAndCaptions() {
        SampleDialog dialog;
        QString title, name, group, minLabel, maxLabel;
        int mode = -1, level = -1;
        bool radioA = false, tristate = false;
        RunWith(dialog, [&](DialogWindow* w) {
            title = w->windowTitle();
            name = Widget<QLineEdit>(w, kName)->text();
            group = Widget<QGroupBox>(w, kFrame)->title();
            radioA = Widget<QRadioButton>(w, kRadioA)->isChecked();
            tristate = Widget<QCheckBox>(w, kShade)->isTristate();
            mode = Widget<QComboBox>(w, kMode)->currentIndex();
            level = Widget<QSlider>(w, kLevel)->value();
            // The end labels have no id to go by here, so they are looked for by their text among
            // the labels of the window.
            for (QLabel* label : w->findChildren<QLabel*>()) {
                if (label->text() == QStringLiteral("low")) minLabel = label->text();
                if (label->text() == QStringLiteral("high")) maxLabel = label->text();
            }
        });
        QCOMPARE(title, QStringLiteral("Sample"));
        QCOMPARE(name, QStringLiteral("hull"));
        QCOMPARE(group, QStringLiteral("Mapping"));
        QVERIFY(radioA);
        QVERIFY(tristate);
        QCOMPARE(mode, 1);
        QCOMPARE(level, 5);
        QCOMPARE(minLabel, QStringLiteral("low"));
        QCOMPARE(maxLabel, QStringLiteral("high"));
    }

    void clicksShowThePresentersStates() {
        SampleDialog dialog;
        std::vector<Qt::CheckState> shade;
        std::vector<CheckState> presenter;
        // Each starts as the opposite of what is expected, so an action that did not run cannot
        // pass.
        bool a = true, b = false, c = true;
        RunWith(dialog, [&](DialogWindow* w) {
            auto* box = Widget<QCheckBox>(w, kShade);
            // Three clicks go once round the cycle. A tristate QCheckBox left to itself goes to
            // PartiallyChecked first, so Checked after the first click shows that the presenter
            // decided.
            for (int i = 0; i < 3; ++i) {
                QTest::mouseClick(box, Qt::LeftButton);
                shade.push_back(box->checkState());
                presenter.push_back(dialog.Check(kShade));
            }
            QTest::mouseClick(Widget<QRadioButton>(w, kRadioB), Qt::LeftButton);
            a = Widget<QRadioButton>(w, kRadioA)->isChecked();
            b = Widget<QRadioButton>(w, kRadioB)->isChecked();
            c = Widget<QRadioButton>(w, kRadioC)->isChecked();
        });
        // The presenter's cycle: checked, indeterminate, unchecked.
        QCOMPARE(presenter, (std::vector<CheckState>{CheckState::Checked, CheckState::Indeterminate,
                                                     CheckState::Unchecked}));
        QCOMPARE(shade, (std::vector<Qt::CheckState>{Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked}));
        QVERIFY(!a);
        QVERIFY(b);
        QVERIFY(!c);
        QCOMPARE(dialog.Check(kRadioB), CheckState::Checked);
        QCOMPARE(dialog.Check(kRadioA), CheckState::Unchecked);
    }

    void listsComboAndSliderReachThePresenter() {
        SampleDialog dialog;
        int comboChosen = -1;
        RunWith(dialog, [&](DialogWindow* w) {
            auto* surfaces = Widget<QListWidget>(w, kSurfaces);
            // visualItemRect is in the viewport's coordinates, so the click goes to the viewport
            // and not to the list widget.
            auto click = [surfaces](int row) {
                QTest::mouseClick(surfaces->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  surfaces->visualItemRect(surfaces->item(row)).center());
            };
            click(0);
            click(2);
            click(0);  // a click toggles a line of a multiple-choice list
            auto* textures = Widget<QListWidget>(w, kTextures);
            QTest::mouseClick(textures->viewport(), Qt::LeftButton, Qt::NoModifier,
                              textures->visualItemRect(textures->item(1)).center());
            auto* combo = Widget<QComboBox>(w, kMode);
            QTest::keyClick(combo, Qt::Key_Down);
            comboChosen = combo->currentIndex();
            QTest::keyClick(Widget<QSlider>(w, kLevel), Qt::Key_Right);
        });
        // The three clicks leave {0}, then {0, 2}, then {2}.
        QCOMPARE(dialog.lastSurfaces, std::vector<int>{2});
        QCOMPARE(dialog.Chosen(kSurfaces), std::vector<int>{2});
        QCOMPARE(dialog.ChosenLine(kTextures), 1);
        QCOMPARE(dialog.ChosenLine(kMode), 2);
        QCOMPARE(comboChosen, 2);
        QCOMPARE(dialog.lastSlide, 6);
        QCOMPARE(dialog.SliderPosition(kLevel), 6);
    }

    void editsTypeAndLoseTheFocusThroughThePresenter() {
        SampleDialog dialog;
        QString count, echo, title;
        bool nameEnabled = true;
        RunWith(dialog, [&](DialogWindow* w) {
            auto* edit = Widget<QLineEdit>(w, kCount);
            edit->setFocus();
            // With the old 3 selected the typing replaces it: 4x2 leaves 42 and not 342.
            edit->selectAll();
            // The edit takes only digits: the presenter drops the rest.
            QTest::keyClicks(edit, QStringLiteral("4x2"));
            count = edit->text();
            auto* name = Widget<QLineEdit>(w, kName);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("wing"));
            // Sent by hand, so that the test does not depend on the window system giving the
            // window the focus. Real focus changes may add to the count, which is why it is
            // compared with >= 1 below.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(name, &out);
            // Apply reads the name from the presenter, so the echo shows that the typed text had
            // got there.
            QTest::mouseClick(Widget<QPushButton>(w, kApply), Qt::LeftButton);
            echo = Widget<QLabel>(w, kEcho)->text();
            nameEnabled = name->isEnabled();
            title = w->windowTitle();
        });
        QCOMPARE(count, QStringLiteral("42"));
        QCOMPARE(dialog.Text(kCount), std::string("42"));
        QVERIFY(dialog.killFocus >= 1);
        // What the presenter changed in answer to the click is shown.
        QCOMPARE(echo, QStringLiteral("wing"));
        QVERIFY(!nameEnabled);
        QCOMPARE(title, QStringLiteral("Sample - applied"));
    }

    void texturePreviewInTheStandardPalette() {
        SampleDialog dialog;
        QImage shot;
        QSize frame;
        RunWith(dialog, [&](DialogWindow* w) {
            // The arithmetic below takes one image pixel for one widget pixel, which holds at
            // device pixel ratio 1.
            shot = Widget<QWidget>(w, kPreview)->grab().toImage();
            frame = Widget<QWidget>(w, kPreview)->size();
        });
        // The frame hugs the 2 x 2 pixels shown, with the inset on every side.
        QCOMPARE(frame, QSize(2 + 2 * 3, 2 + 2 * 4));
        // Pixel (x, y) of the image sits at (3 + x, 4 + y) in the control.
        const uint8_t indices[4] = {0, 35, 200, 255};
        // For i = 3 the pixel is (3 + 1, 4 + 1) = (4, 5) and the index 255: the image is stored
        // row by row.
        for (int i = 0; i < 4; ++i) {
            const PaletteEntry& e = StandardPalette[indices[i]];
            QCOMPARE(QColor(shot.pixel(3 + i % 2, 4 + i / 2)), QColor(e.red, e.green, e.blue));
        }
    }

    void runningOutOfMemoryInAControlIsRefusedAndTheDialogGoesOn() {
        // Qt carries no exception through its event loop: one leaving the
        // click would end the program.  The click is refused with the box
        // and the dialog stays, ready for the next control and OK.
        HungryDialog dialog;
        ModalDriver box;
        bool stillOpen = false;
        const int result = RunWith(dialog, [&](DialogWindow* w) {
            // Called with the dialog already open, Next takes the dialog as the window to ignore
            // and waits for the box above it.
            box.Next([](QWidget* m) { ModalDriver::Answer(m, QMessageBox::Ok); });
            QTest::mouseClick(Widget<QPushButton>(w, kApply), Qt::LeftButton);
            // The click above returns after the box is answered, so this is the state after the
            // refusal.
            stillOpen = w->isVisible();
            QTest::mouseClick(Widget<QCheckBox>(w, kSmooth), Qt::LeftButton);
            QTest::mouseClick(Widget<QPushButton>(w, kIdOk), Qt::LeftButton);
        });
        QCOMPARE(box.seen, 1);
        QCOMPARE(box.lastTitle, QStringLiteral("ERROR"));
        QCOMPARE(box.lastText, QStringLiteral("Not enough memory to finish that action"));
        QVERIFY(stillOpen);
        QCOMPARE(dialog.clicks, 1);  // the check box, after the refused Apply
        QCOMPARE(result, kIdOk);
    }

    void okAndCancelEndTheRun() {
        SampleDialog ok;
        QCOMPARE(RunWith(ok, [](DialogWindow* w) { QTest::mouseClick(Widget<QPushButton>(w, kIdOk), Qt::LeftButton); }),
                 kIdOk);
        QCOMPARE(ok.oks, 1);
        QVERIFY(!ok.IsOpen());

        // The close box and Escape are Cancel.
        SampleDialog closed;
        QCOMPARE(RunWith(closed, [](DialogWindow* w) { w->close(); }), kIdCancel);
        // One cancel and not two: RunWith finds the window hidden and does not close it again.
        QCOMPARE(closed.cancels, 1);
        SampleDialog escaped;
        QCOMPARE(RunWith(escaped, [](DialogWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }), kIdCancel);
        QCOMPARE(escaped.cancels, 1);

        // A refused number keeps the window open until the user fixes it.
        SampleDialog refused;
        bool stillOpen = false;
        ModalDriver box;
        const int result = RunWith(refused, [&](DialogWindow* w) {
            auto* count = Widget<QLineEdit>(w, kCount);
            count->selectAll();
            // Digits, so the edit takes them, but above the limit of 10.
            QTest::keyClicks(count, QStringLiteral("99"));
            box.Next([](QWidget* m) { ModalDriver::Answer(m, QMessageBox::Ok); });
            QTest::mouseClick(Widget<QPushButton>(w, kIdOk), Qt::LeftButton);
            stillOpen = w->isVisible();
            // Selected again so that 7 replaces 99 instead of being added to it.
            count->selectAll();
            QTest::keyClicks(count, QStringLiteral("7"));
            QTest::mouseClick(Widget<QPushButton>(w, kIdOk), Qt::LeftButton);
        });
        QVERIFY(stillOpen);
        QCOMPARE(box.seen, 1);
        QCOMPARE(result, kIdOk);
        QCOMPARE(refused.Text(kCount), std::string("7"));
    }

    // The keyboard user's walk through Transform: the first field opens
    // with its text selected, so typing replaces it, and Tab goes down each
    // frame before the next one, selecting every field it lands on.
    void tabWalksInReadingOrderSelectingEachField() {
        using T = TransformDialog;
        TransformDialog dialog;
        QStringList walked, unselected;
        QString typed;
        RunDialog(dialog, [&](DialogWindow* w) {
            // The focus arrives with the window's activation, which may come
            // after the modal loop has started.
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QCOMPARE(first->objectName(), DialogWindow::WidgetName(T::kMoveX));
            QTest::keyClicks(first, QStringLiteral("32"));
            typed = first->text();
            for (int step = 0; step < 11; ++step) {
                QWidget* focus = QApplication::focusWidget();
                walked << (focus ? focus->objectName() : QString());
                if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && edit->selectedText() != edit->text())
                    unselected << edit->objectName();
                QTest::keyClick(focus ? focus : w, Qt::Key_Tab);
            }
        });
        QCOMPARE(typed, QStringLiteral("32"));
        QStringList expected;
        for (int id : {T::kMoveX, T::kMoveY, T::kMoveZ, T::kScaleX, T::kScaleY, T::kScaleZ, T::kAngle, T::kAxisZ,
                       T::kAboutCentre, kIdOk, kIdCancel})
            expected << DialogWindow::WidgetName(id);
        QCOMPARE(walked, expected);
        // The first field was typed into, the others were reached by Tab.
        QCOMPARE(unselected, QStringList{DialogWindow::WidgetName(T::kMoveX)});
    }
};

QTEST_MAIN(DialogWindowTest)
#include "DialogWindowTest.moc"
