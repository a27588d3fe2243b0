/*
 * Shows a Dialog presenter as a modal Qt window. Build makes the widgets from the presenter's
 * control table, and bound_ holds them at the same indexes as that table. A user action goes from
 * a widget's signal to the presenter, then AfterEvent copies the presenter's state back into the
 * widgets and closes the window if the presenter has ended. The presenter's state is the one that
 * counts; refreshing_ keeps changes made while copying it from being taken for user input. The
 * presenter must outlive the window, which holds only a reference to it.
 */
#include "app/DialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <map>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "app/FromQt.h"
#include "app/NamedComboBox.h"
#include "image/Bitmap.h"
#include "image/Color.h"

namespace {

// Dialog units: a quarter of the average character width across and an
// eighth of the character height down, measured on the dialog's font the
// way the window system measures it (the mean width of the 52 letters).
constexpr char kMeasureText[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Must equal the number of letters in kMeasureText, since the measured width is divided by it.
constexpr int kMeasureLetters = 52;
// Slider end labels sit under the slider's ends, this many dialog units high.
constexpr int kEndLabelHeight = 8;

// The texture preview: the chosen part of an 8-bit image in the colours of
// the process palette, exactly as the presenter placed it, inside the
// one-pixel frame of a framed static (the presenter's offset leaves room for
// it).
class PictureWidget : public QFrame {
public:
    explicit PictureWidget(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }

    // Copies the pixels, so painting needs only the offsets of the stored picture and not its
    // bitmap. A null, empty or unindexed bitmap leaves image_ null, and only the frame is drawn.
    void SetPicture(const DialogPicture& picture) {
        picture_ = picture;
        image_ = QImage();
        const Bitmap* bitmap = picture.image;
        if (bitmap && bitmap->HasIndexed() && bitmap->width > 0 && bitmap->height > 0) {
            // The part shown is cut to the bitmap's own size, so the row copies below never read
            // past its pixels.
            const int w = std::min(picture.width, bitmap->width);
            const int h = std::min(picture.height, bitmap->height);
            if (w > 0 && h > 0) {
                image_ = QImage(w, h, QImage::Format_Indexed8);
                QList<QRgb> table;
                table.reserve(256);
                // Textures are indexed against the standard palette.
                for (const PaletteEntry& e : StandardPalette) table.push_back(qRgb(e.red, e.green, e.blue));
                image_.setColorTable(table);
                // Copied row by row because the two strides differ: the source advances by the
                // full bitmap width, while QImage pads its rows to 4 bytes, so a width of 50 takes
                // 52.
                for (int y = 0; y < h; ++y)
                    std::copy_n(bitmap->indexed.get() + static_cast<size_t>(y) * bitmap->width, w, image_.scanLine(y));
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (image_.isNull()) return;
        QPainter painter(this);
        painter.drawImage(QPoint(picture_.offsetX, picture_.offsetY), image_);
    }

private:
    DialogPicture picture_;
    QImage image_;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Opens the presenter before the window is built, since the constructor reads its frame and
// controls. The answer is the presenter's result, not the one exec gives.
int DialogWindow::Run(Dialog& dialog, QWidget* parent) {
    dialog.Open();
    // A presenter may end its run already while opening.
    if (!dialog.IsOpen()) return dialog.Result();
    DialogWindow window(dialog, parent);
    window.exec();
    // A window closed by other means than the presenter's own end counts as
    // the close box.
    if (dialog.IsOpen()) dialog.PressCancel();
    // PressCancel can leave the presenter open; with the window gone, the run then counts as
    // cancelled.
    if (dialog.IsOpen()) return kIdCancel;
    return dialog.Result();
}

DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QFontMetrics fm(font());
    // Adding half the letter count rounds to the nearest pixel: a width of 390 gives (390 + 26) /
    // 52 = 8, where plain division gives 7. The lower bound of 1 keeps rectangles from collapsing.
    baseX_ = std::max(1, (fm.horizontalAdvance(QString::fromLatin1(kMeasureText)) + kMeasureLetters / 2) /
                             kMeasureLetters);
    baseY_ = std::max(1, fm.height());
    // The widgets must exist before the first refresh, which fills in their texts and states;
    // Build leaves most of these blank.
    Build();
    // Changes the presenter makes outside a widget's signal are shown through this listener. One
    // reported during a refresh is ignored, so that refreshes don't nest.
    dialog_.SetChangeListener([this](int) {
        if (!refreshing_) RefreshAll();
    });
    RefreshAll();
}

// The listener holds this window's address and the presenter lives on, so it must be taken back
// here.
DialogWindow::~DialogWindow() { dialog_.SetChangeListener({}); }

QString DialogWindow::WidgetName(int id) { return QStringLiteral("control%1").arg(id); }

// Matches by position in the control table. kIdStatic never finds a widget, and neither does an
// unknown id; both answer null.
QWidget* DialogWindow::WidgetFor(int id) const {
    const auto& controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size() && i < bound_.size(); ++i)
        if (controls[i].id == id && id != kIdStatic) return bound_[i].widget;
    return nullptr;
}

// With baseX_ 7 and baseY_ 16, the rectangle 10, 20, 50, 14 becomes 17, 40, 87, 28: 10 * 7 / 4 is
// 17.5, cut to 17. Multiplying before dividing keeps the fractions of a unit. Width and height are
// at least one pixel.
QRect DialogWindow::ToPixels(const DialogRect& r) const {
    return QRect(r.x * baseX_ / 4, r.y * baseY_ / 8, std::max(1, r.width * baseX_ / 4),
                 std::max(1, r.height * baseY_ / 8));
}

// The answer -1 also tells eventFilter that an edit belongs to a combo box, since only the box
// itself is in bound_.
int DialogWindow::IndexOf(QObject* widget) const {
    for (size_t i = 0; i < bound_.size(); ++i)
        if (bound_[i].widget == widget) return static_cast<int>(i);
    return -1;
}

void DialogWindow::Build() {
    const QRect frame = ToPixels(dialog_.Frame());
    setFixedSize(frame.width(), frame.height());
    const auto& controls = dialog_.Controls();
    // Sized before the loop, as BuildControl stores its widget by index. The passes after it look
    // at neighbours and frames, so they need the whole table built.
    bound_.resize(controls.size());
    for (size_t i = 0; i < controls.size(); ++i) BuildControl(i, controls[i]);
    // Frames stay behind the controls they hold, whatever their place in the table.
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].kind == ControlKind::GroupBox && bound_[i].widget) bound_[i].widget->lower();
    TieLabels();
    GroupRadioButtons();
    OrderTabs();
}

namespace {

// The kinds that show no caption of their own and so take their accessible name from a label.
bool Named(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::ListBox:
        case ControlKind::MultiListBox:
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo:
        case ControlKind::Slider: return true;
        default: return false;
    }
}

// Shared edges count as inside, so two equal rectangles lie inside each other.
bool Inside(const DialogRect& inner, const DialogRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// "Location X" for the label "X:" in the frame "Location"; "View Mode" for "View Mode:".
QString AccessibleName(const std::vector<Control>& controls, const Control& label) {
    QString text = QString::fromStdString(label.text).remove(QLatin1Char('&')).trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    // A text of one or two letters says too little when read aloud, so the frame's caption goes in
    // front. Outside any frame the short text stands alone.
    if (text.size() > 2) return text;
    // The first frame in table order that holds the label gives the name, even if a smaller one
    // follows.
    for (const Control& c : controls)
        if (c.kind == ControlKind::GroupBox && Inside(label.rect, c.rect))
            return QString::fromStdString(c.caption).remove(QLatin1Char('&')) + QLatin1Char(' ') + text;
    return text;
}

}  // namespace

void DialogWindow::TieLabels() {
    const auto& controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != ControlKind::Label || !bound_[i].widget) continue;
        // Looks ahead past buttons, frames and the like for the first control that needs a name,
        // but stops at the next label. In label, frame, edit the label gets the edit; in label,
        // label, edit only the second label does.
        size_t j = i + 1;
        while (j < controls.size() && !Named(controls[j].kind) && controls[j].kind != ControlKind::Label) ++j;
        if (j >= controls.size() || !Named(controls[j].kind) || !bound_[j].widget) continue;
        // A buddy receives the focus when the label's & shortcut is pressed.
        static_cast<QLabel*>(bound_[i].widget)->setBuddy(bound_[j].widget);
        bound_[j].widget->setAccessibleName(AccessibleName(controls, controls[i]));

    }
}

namespace {

// The frame a control sits in, or the control itself: Tab walks a frame's
// controls together, so a dialog of side-by-side frames is read frame by
// frame rather than row by row across them.
const DialogRect& Block(const std::vector<Control>& controls, const Control& c) {
    // Starts with the control's own rectangle, takes the first frame around it, then changes to
    // any frame lying inside the one held, which ends at the innermost. The reference points into
    // the control table or at the control itself.
    const DialogRect* best = &c.rect;
    for (const Control& g : controls)
        if (g.kind == ControlKind::GroupBox && &g != &c && Inside(c.rect, g.rect) &&
            (best == &c.rect || Inside(g.rect, *best)))
            best = &g.rect;
    return *best;
}

// Rows are told apart by exact y: a control one unit lower comes later, even if it is further
// left.
bool ReadsBefore(const DialogRect& a, const DialogRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

}  // namespace

// Sorts by frame first, then by place within it. With frames at x 5 and x 100, both at y 10, the
// left one's controls at y 20 and y 40 come before the right one's at y 20.
void DialogWindow::OrderTabs() {
    const auto& controls = dialog_.Controls();
    std::vector<size_t> order;
    for (size_t i = 0; i < controls.size(); ++i)
        if (bound_[i].widget && controls[i].kind != ControlKind::Label && controls[i].kind != ControlKind::GroupBox &&
            controls[i].kind != ControlKind::Picture)
            order.push_back(i);
    // A stable sort leaves controls with the same position in their table order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const DialogRect& blockA = Block(controls, controls[a]);
        const DialogRect& blockB = Block(controls, controls[b]);
        if (blockA.x != blockB.x || blockA.y != blockB.y) return ReadsBefore(blockA, blockB);
        return ReadsBefore(controls[a].rect, controls[b].rect);
    });
    // Each call puts the second widget right after the first, so the chain has to be laid from
    // front to back.
    for (size_t k = 1; k < order.size(); ++k) setTabOrder(bound_[order[k - 1]].widget, bound_[order[k]].widget);
}

// The radio buttons all have the window as parent, and Qt would treat them as one exclusive set. A
// button group per group number lets each group keep its own choice, wherever its buttons stand in
// the table.
void DialogWindow::GroupRadioButtons() {
    const auto& controls = dialog_.Controls();
    std::map<int, QButtonGroup*> groups;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != ControlKind::RadioButton || !bound_[i].widget) continue;
        // A reference to the map's slot, null for a number not met before, so the assignment below
        // also fills the map.
        QButtonGroup*& group = groups[controls[i].group];
        if (!group) group = new QButtonGroup(this);
        group->addButton(static_cast<QRadioButton*>(bound_[i].widget));
    }
}

// Makes one widget and ties its signals to the presenter; texts, checks and values come later from
// Refresh. The handlers capture the id by value and don't depend on the control reference after
// this call.
void DialogWindow::BuildControl(size_t index, const Control& c) {
    const int id = c.id;
    QRect rect = ToPixels(c.rect);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(this);
            label->setWordWrap(c.rect.height > 12);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(this);
            // Unlike textChanged, textEdited fires only for the user's typing, so the setText in
            // Refresh doesn't come back here.
            connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                RunFromQt([&] { dialog_.EnterText(id, text.toStdString()); });
                AfterEvent();
            });
            // The filter sees the focus come and go, which selects the text and reports the end of
            // an edit.
            edit->installEventFilter(this);
            w = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(this);
            // Push buttons in a QDialog are auto-default otherwise, and Enter would press the
            // focused one instead of the dialog's default button.
            button->setAutoDefault(false);
            if (c.kind == ControlKind::DefaultButton) button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this, id] {
                RunFromQt([&] { dialog_.Click(id); });
                // Only OK asks for the focus to move to a refused edit; other buttons leave it
                // alone.
                AfterEvent(id == kIdOk);
            });
            w = button;
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::CheckBox3: {
            auto* box = new QCheckBox(this);
            box->setTristate(c.kind == ControlKind::CheckBox3);
            // The presenter decides the new state; the refresh after the
            // click shows it, whatever Qt toggled to.
            connect(box, &QCheckBox::clicked, this, [this, id] {
                RunFromQt([&] { dialog_.Click(id); });
                AfterEvent();
            });
            w = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(this);
            // Exclusive within its group (GroupRadioButtons), as readers
            // are told; the presenter clears the others of the group too.
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                RunFromQt([&] { dialog_.Click(id); });
                AfterEvent();
            });
            w = radio;
            break;
        }
        case ControlKind::ListBox:
        case ControlKind::MultiListBox: {
            auto* list = new QListWidget(this);
            list->setSelectionMode(c.kind == ControlKind::MultiListBox ? QAbstractItemView::MultiSelection
                                                                        : QAbstractItemView::SingleSelection);
            // This signal also fires for selections made by code, hence the check. It doesn't say
            // which row changed, so the complete set of selected rows is sent.
            connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
                if (refreshing_) return;
                std::vector<int> rows;
                for (int r = 0; r < list->count(); ++r)
                    if (list->item(r)->isSelected()) rows.push_back(r);
                RunFromQt([&] { dialog_.Choose(id, rows); });
                AfterEvent();
            });
            w = list;
            break;
        }
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo: {
            auto* combo = new NamedComboBox(this);
            // Must come before lineEdit is asked for below, which is null for a box that isn't
            // editable.
            combo->setEditable(c.kind == ControlKind::DropDownCombo);
            // Fires for the user's choice only, and also when the line already shown is picked
            // again.
            connect(combo, qOverload<int>(&QComboBox::activated), this, [this, id](int line) {
                if (line >= 0) RunFromQt([&] { dialog_.Choose(id, {line}); });
                AfterEvent();
            });
            if (QLineEdit* edit = combo->lineEdit()) {
                connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                    RunFromQt([&] { dialog_.EnterText(id, text.toStdString()); });
                    AfterEvent();
                });
                edit->installEventFilter(this);
            }
            // The rectangle's height is that of the dropped list; the closed
            // box is as high as the style makes it.
            rect.setHeight(combo->sizeHint().height());
            w = combo;
            break;
        }
        case ControlKind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, this);
            // Fires for setRange and setValue too, so a change during a refresh is dropped here.
            connect(slider, &QSlider::valueChanged, this, [this, id](int position) {
                if (refreshing_) return;
                RunFromQt([&] { dialog_.Slide(id, position); });
                AfterEvent();
            });
            w = slider;
            Bound& b = bound_[index];
            // Both end labels share one strip below the slider, told apart by their alignment: a
            // slider at y 30 and 12 units high puts them at y 42.
            const QRect under = ToPixels({c.rect.x, c.rect.y + c.rect.height, c.rect.width, kEndLabelHeight});
            if (!c.minLabel.empty()) {
                b.minLabel = new QLabel(Q(c.minLabel), this);
                b.minLabel->setGeometry(under);
                b.minLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            if (!c.maxLabel.empty()) {
                b.maxLabel = new QLabel(Q(c.maxLabel), this);
                b.maxLabel->setGeometry(under);
                b.maxLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
            break;
        }
        case ControlKind::GroupBox: w = new QGroupBox(this); break;
        case ControlKind::Picture: w = new PictureWidget(this); break;
    }
    w->setObjectName(WidgetName(id));
    w->setGeometry(rect);
    bound_[index].widget = w;
}

// Copies one control's state into its widget. It may run after every keystroke, so texts and lists
// that already match are left alone where rewriting them would disturb the user.
void DialogWindow::Refresh(size_t index) {
    const Control& c = dialog_.Controls()[index];
    Bound& b = bound_[index];
    QWidget* w = b.widget;
    if (!w) return;
    // Keeps the setters below from sending the presenter its own values as if the user had entered
    // them.
    const QSignalBlocker blocker(w);
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    if (b.minLabel) b.minLabel->setVisible(c.visible);
    if (b.maxLabel) b.maxLabel->setVisible(c.visible);
    switch (c.kind) {
        case ControlKind::Label: static_cast<QLabel*>(w)->setText(Q(c.text)); break;
        case ControlKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(w);
            // Only a text that differs is set again, so typing keeps its cursor.
            if (edit->text() != Q(c.text)) {
                // setText moves the cursor to the end, so its place is put back, limited to the
                // new length: from 5 it goes to 3 in "1.0".
                const int cursor = edit->cursorPosition();
                edit->setText(Q(c.text));
                edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
            }
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: static_cast<QPushButton*>(w)->setText(Q(c.caption)); break;
        case ControlKind::CheckBox:
        case ControlKind::CheckBox3: {
            auto* box = static_cast<QCheckBox*>(w);
            box->setText(Q(c.caption));
            box->setCheckState(c.check == CheckState::Checked         ? Qt::Checked
                               : c.check == CheckState::Indeterminate ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked);
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = static_cast<QRadioButton*>(w);
            radio->setText(Q(c.caption));
            // Qt ignores an attempt to uncheck the chosen button of an exclusive group; it is
            // cleared when another one is checked. The buttons may therefore be refreshed in any
            // order.
            radio->setChecked(c.check == CheckState::Checked);
            // One Tab stop for the group: its chosen button; the arrow keys
            // move between the buttons.
            radio->setFocusPolicy(c.check == CheckState::Checked ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        }
        case ControlKind::ListBox:
        case ControlKind::MultiListBox: {
            auto* list = static_cast<QListWidget*>(w);
            // Equal lists aren't rebuilt, which would lose the scroll position. The count is
            // compared first, so the texts are read only at indexes both sides have.
            bool same = list->count() == static_cast<int>(c.items.size());
            for (int r = 0; same && r < list->count(); ++r) same = list->item(r)->text() == Q(c.items[r]);
            if (!same) {
                list->clear();
                for (const std::string& item : c.items) list->addItem(Q(item));
            }
            for (int r = 0; r < list->count(); ++r) {
                // Walks the rows present, so a chosen number beyond the list has no effect.
                const bool chosen = std::find(c.chosen.begin(), c.chosen.end(), r) != c.chosen.end();
                if (list->item(r)->isSelected() != chosen) list->item(r)->setSelected(chosen);
            }
            // NoUpdate moves only the current row, from which the arrow keys go on, and leaves the
            // selection just set.
            if (!c.chosen.empty()) list->setCurrentRow(c.chosen.front(), QItemSelectionModel::NoUpdate);
            break;
        }
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo: {
            auto* combo = static_cast<QComboBox*>(w);
            bool same = combo->count() == static_cast<int>(c.items.size());
            for (int r = 0; same && r < combo->count(); ++r) same = combo->itemText(r) == Q(c.items[r]);
            if (!same) {
                combo->clear();
                for (const std::string& item : c.items) combo->addItem(Q(item));
            }
            // The index -1 shows no line as chosen. This also changes the text of an editable box,
            // so the presenter's own text has to be set after it.
            combo->setCurrentIndex(c.chosen.empty() ? -1 : c.chosen.front());
            if (combo->isEditable() && combo->currentText() != Q(c.text)) combo->setEditText(Q(c.text));
            break;
        }
        case ControlKind::Slider: {
            auto* slider = static_cast<QSlider*>(w);
            // The range goes first because setValue clamps to it: with an old range of 0 to 10, a
            // position of 50 would end up at 10.
            slider->setRange(c.sliderMin, c.sliderMax);
            slider->setValue(c.sliderPos);
            break;
        }
        case ControlKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(Q(c.caption)); break;
        case ControlKind::Picture: {
            static_cast<PictureWidget*>(w)->SetPicture(c.picture);
            // The frame hugs the shown part with the same inset on every
            // side, whatever the dialog font makes of the control's units.
            if (c.picture.width > 0 && c.picture.height > 0)
                w->resize(c.picture.width + 2 * c.picture.offsetX, c.picture.height + 2 * c.picture.offsetY);
            break;
        }
    }
}

// Refreshes the whole table, since one event can change any other control. The flag is a plain
// bool, so callers check it first rather than nest.
void DialogWindow::RefreshAll() {
    refreshing_ = true;
    setWindowTitle(Q(dialog_.Title()));
    for (size_t i = 0; i < bound_.size() && i < dialog_.Controls().size(); ++i) Refresh(i);
    refreshing_ = false;
}

// Has to follow each presenter call made from a widget's signal, or the window would go on showing
// the old state and stay open after the presenter ended.
void DialogWindow::AfterEvent(bool pressedOk) {
    if (refreshing_) return;
    RefreshAll();
    if (!dialog_.IsOpen()) {
        done(dialog_.Result() == kIdOk ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // OK's number checks send the user back to the edit they refused.
    if (int focus = pressedOk ? dialog_.FocusId() : 0) {
        // The cast gives null for an unknown id or a control of another kind, and the focus then
        // stays put.
        if (auto* edit = qobject_cast<QLineEdit*>(WidgetFor(focus))) {
            // An edit that already has the focus keeps its cursor and selection.
            if (!edit->hasFocus()) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
        }
    }
}

void DialogWindow::SelectOnFocus(QObject* watched, Qt::FocusReason reason) {
    // Typing into a field that just took the focus replaces its value; a
    // click places the cursor instead, and coming back to the window keeps
    // whatever the user had selected, except the first time it is shown.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason) return;
    if (reason == Qt::ActiveWindowFocusReason && activatedOnce_) return;
    // One flag serves the whole window: after its first activation, no field is selected anew on
    // returning from another window.
    activatedOnce_ = activatedOnce_ || reason == Qt::ActiveWindowFocusReason;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
}

void DialogWindow::reject() {
    // The close box and Escape are the Cancel button.
    if (dialog_.IsOpen()) RunFromQt([this] { dialog_.PressCancel(); });
    // If the presenter refuses to end, done isn't called and the window stays up.
    if (!dialog_.IsOpen()) {
        RefreshAll();
        done(QDialog::Rejected);
    }
}

// Installed on the edits, including those inside editable combo boxes.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) SelectOnFocus(watched, static_cast<QFocusEvent*>(event)->reason());
    // Disabling or hiding the focused edit in Refresh also takes its focus; that isn't the user
    // leaving it, so it isn't reported.
    if (event->type() == QEvent::FocusOut && dialog_.IsOpen() && !refreshing_) {
        QObject* owner = watched;
        // The edit of an editable combo box reports for its box.
        if (IndexOf(owner) < 0 && watched->parent()) owner = watched->parent();
        const int index = IndexOf(owner);
        if (index >= 0) {
            // LeaveEdit may change the value or end the run, so the usual refresh and close check
            // follow.
            RunFromQt([&] { dialog_.LeaveEdit(dialog_.Controls()[index].id); });
            AfterEvent();
        }
    }
    // The event is only watched; the base class's answer lets the edit handle it as usual.
    return QDialog::eventFilter(watched, event);
}
