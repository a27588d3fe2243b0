#pragma once
#include <QDialog>
#include <vector>

#include "platform/Dialog.h"

class QLabel;

// Shows any dialog presenter as a modal Qt dialog: one widget per control of
// the presenter's table, placed by its dialog-unit rectangle.  Everything
// the user does goes to the presenter as the matching event, and after each
// one every widget is set again from the presenter's state, so that no
// dialog logic lives here.  Each widget's object name is "control<id>"
// (ids 1 and 2 are OK and Cancel).
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the presenter, shows it until it ends and answers its result
    // (kIdOk or kIdCancel).
    static int Run(Dialog& dialog, QWidget* parent);

    DialogWindow(Dialog& dialog, QWidget* parent);
    ~DialogWindow() override;

    Dialog& Presenter() { return dialog_; }
    // The widget of a control id, or nullptr.
    QWidget* WidgetFor(int id) const;
    // Object name of a control's widget.
    static QString WidgetName(int id);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        QWidget* widget = nullptr;
        QLabel* minLabel = nullptr;  // slider end labels
        QLabel* maxLabel = nullptr;
    };

    void Build();
    // Each label becomes the buddy of the control it names (the next one in
    // the table), which takes its text as its accessible name; radio
    // buttons of one group become one exclusive group.
    void TieLabels();
    void GroupRadioButtons();
    // Tab walks the controls in reading order: frame by frame, and inside a
    // frame row by row, left to right.
    void OrderTabs();
    // A line edit that takes the focus from the keyboard or on opening has
    // its text selected.
    void SelectOnFocus(QObject* watched, Qt::FocusReason reason);
    void BuildControl(size_t index, const Control& control);
    QRect ToPixels(const DialogRect& rect) const;
    // The widgets shown again from the presenter's state.
    void Refresh(size_t index);
    void RefreshAll();
    // After every forwarded event: refresh, and close once the presenter
    // ended.  After OK the edit its checks refused gets the focus.
    void AfterEvent(bool pressedOk = false);
    int IndexOf(QObject* widget) const;

    Dialog& dialog_;
    std::vector<Bound> bound_;  // parallel to the presenter's controls
    int baseX_ = 6, baseY_ = 13;  // dialog base units in pixels
    bool refreshing_ = false;
    bool activatedOnce_ = false;
};
