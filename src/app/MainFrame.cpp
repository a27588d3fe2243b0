#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/AboutBox.h"
#include "app/AutosaveKeeper.h"
#include "app/FromQt.h"
#include "app/Icons.h"
#include "app/KeyChords.h"
#include "app/KeysWindow.h"
#include "app/PaneFrame.h"
#include "app/PaneWidget.h"
#include "app/PreferenceStore.h"
#include "views/CommandIds.h"
#include "views/ModelView.h"
#include "views/Preferences.h"
#include "views/ScreenState.h"

namespace {

// The framework's idle text of the message pane.
constexpr char kIdleMessage[] = "Ready";
// The lock-key indicators, in their order on the status bar.
constexpr const char* kIndicators[3] = {"CAP", "NUM", "SCRL"};
// These names, kIndicators, kLockKeys and lockToggles_ are matched by index, so a change of order
// must be made in all of them.
constexpr const char* kLedNames[3] = {"capslock", "numlock", "scrolllock"};
constexpr int kLockKeys[3] = {Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock};
// The toolbar's buttons.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
// The text pane is wide enough for the longest coordinate text.
constexpr char kTextPaneSample[] = "(-0000,-0000) -> (-0000,-0000) = [00000 x 00000]";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A lock key's state from the keyboard's lights where the system shows
// them; answers false when it cannot tell.
bool ReadLed(const char* name, bool& on) {
    // Several keyboards can each have such a light, so one lit light is enough to count the key as
    // on. Where no entry matches, the list is empty and the caller falls back on its own count.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries = leds.entryList({QStringLiteral("*::") + QLatin1String(name)}, QDir::Dirs);
    if (entries.isEmpty()) return false;
    bool any = false, lit = false;
    for (const QString& entry : entries) {
        QFile file(leds.filePath(entry + QStringLiteral("/brightness")));
        if (!file.open(QIODevice::ReadOnly)) continue;
        any = true;
        if (file.readAll().trimmed().toInt() > 0) lit = true;
    }
    if (any) on = lit;
    return any;
}

// "&1 house&co.qrn" for "/models/house&co.qrn": the number keeps its
// mnemonic, the file is named alone (the folder is in the tooltip) and an '&'
// in the name is shown as one.
QString RecentItemText(int number, const std::string& path) {
    QString name = QFileInfo(Q(path)).fileName();
    name.replace('&', QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(number) + name;
}

}  // namespace

MainFrame::MainFrame(Profile& profile, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainFrame"));
    BuildPanes();
    std::array<PaneHost*, kPaneCount> hosts{};
    for (int i = 0; i < kPaneCount; ++i) hosts[i] = panes_[i];
    editor_ = std::make_unique<Editor>(profile, hosts);
    autosave_ = new AutosaveKeeper(*editor_, this);
    autosave_->setParent(this);
    editor_->Session().preferences = ReadPreferences();
    ApplyPreferences(*editor_);
    autosave_->SetMinutes(editor_->Session().preferences.autosaveMinutes);
    for (int i = 0; i < kPaneCount; ++i) {
        PaneWidget* pane = panes_[i];
        pane->SetView(&editor_->Pane(i));
        // The check marks and enabling follow the pane the commands now go to.
        connect(pane, &PaneWidget::Activated, this, [this, i](PaneWidget*) {
            editor_->SetActivePane(i);
            ShowActivePane();
            RefreshCommands();
        });
        connect(pane, &PaneWidget::StatusText, this, [this, i](const QString& text) {
            statusFrom_ = i;
            // A drag or a lasso under way shows its own text; at rest the
            // pointer's place and the selection's counts as they are now.
            if (ButtonHeld()) SetStatusText(text);
            else RefreshStatus();
        });
        connect(pane, &PaneWidget::InputHandled, this, [this] {
            editor_->FollowModeChange();
            autosave_->AfterChange();
            UpdateTitle();
            RefreshCommands();
            // A release or a cancelled drag leaves no drag text behind.
            if (!ButtonHeld()) RefreshStatus();
        });
    }
    Editor::Shell& shell = editor_->GetShell();
    shell.showAbout = [this] {
        AboutBox about(this);
        about.exec();
    };
    shell.showKeys = [this] {
        if (!keys_) keys_ = new KeysWindow(this);
        keys_->show();
        keys_->raise();
        keys_->activateWindow();
    };
    shell.preferencesChanged = [this] {
        WritePreferences(editor_->Session().preferences);
        autosave_->SetMinutes(editor_->Session().preferences.autosaveMinutes);
    };
    shell.showToolbar = [this](bool shown) {
        toolbar_->setVisible(shown);
        modellingBar_->setVisible(shown);
    };
    shell.showStatusBar = [this](bool shown) { statusBar()->setVisible(shown); };
    shell.maximizePane = [this](int index) { ShowMaximized(index); };
    shell.report = [this](const std::string& text) { statusPanes_[0]->setText(Q(text)); };
    shell.exit = [this] {
        closing_ = true;
        // Closed once the command has returned, not from inside it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    };

    BuildActions();
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    // The bars are switched by the View menu only, so that its check marks
    // always tell the truth.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);
    setWindowIcon(ApplicationIcon());
    qApp->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size() * 9 / 10;
        resize(sizeHint().boundedTo(available));
    }
    UpdateTitle();
    RefreshCommands();
    UpdateIndicators();
    ShowActivePane();
    panes_[editor_->ActivePane()]->setFocus(Qt::OtherFocusReason);
}

MainFrame::~MainFrame() {
    // The filter goes first so that no event reaches a half-destroyed frame. The panes are not
    // deleted in this body, so they must let go of their views before editor_ is destroyed.
    qApp->removeEventFilter(this);
    // The views go before their windows.
    for (PaneWidget* pane : panes_) pane->SetView(nullptr);
    editor_.reset();
}

// ---- panes ---------------------------------------------------------------------

void MainFrame::BuildPanes() {
    rows_ = new QSplitter(Qt::Vertical, this);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setChildrenCollapsible(false);
    for (int r = 0; r < 2; ++r) {
        columns_[r] = new QSplitter(Qt::Horizontal, rows_);
        columns_[r]->setObjectName(QStringLiteral("row%1").arg(r));
        columns_[r]->setChildrenCollapsible(false);
        rows_->addWidget(columns_[r]);
    }
    for (int i = 0; i < kPaneCount; ++i) {
        const PaneKind& slot = PaneKindAt(i);
        panes_[i] = new PaneWidget(slot.kind);
        panes_[i]->setObjectName(QString::fromLatin1(slot.word));
        frames_[i] = new PaneFrame(panes_[i], columns_[slot.row]);
        frames_[i]->setObjectName(QStringLiteral("frame_") + panes_[i]->objectName());
        columns_[slot.row]->addWidget(frames_[i]);
    }
    for (PaneWidget* pane : panes_) pane->SetPaintGroup(panes_);
    // The panes themselves keep their initial size inside their frames.
    constexpr int band = 2 * PaneFrame::kBand;
    rows_->setSizes({kPaneInitialHeight + band, kPaneInitialHeight + band});
    // The two rows share their columns, as one 2 x 2 splitter does.
    for (int r = 0; r < 2; ++r) {
        columns_[r]->setSizes({kPaneInitialWidth + band, kPaneInitialWidth + band});
        QSplitter* other = columns_[1 - r];
        connect(columns_[r], &QSplitter::splitterMoved, other,
                [this, r, other](int, int) { other->setSizes(columns_[r]->sizes()); });
    }
    setCentralWidget(rows_);
}

// ---- commands ------------------------------------------------------------------

void MainFrame::BuildActions() {
    for (const CommandInfo& info : CommandTable()) {
        const int id = info.id;
        // The recent-file ids get no lasting action here: RebuildRecentFiles makes theirs anew
        // each time their menu opens.
        if (id >= CommandId::RecentFile && id < CommandId::RecentFile + CommandId::kRecentFileCount) continue;
        // A command in neither a menu nor the toolbar needs no action; its accelerator still
        // reaches it, because HandleKey runs the id directly.
        if (info.menuText[0] == '\0' && !info.toolbar) continue;
        auto* action = new QAction(Q(info.menuText[0] ? info.menuText : info.name), this);
        action->setObjectName(QStringLiteral("command%1").arg(id));
        if (info.check != CheckRule::None) action->setCheckable(true);
        if (info.toolbar) {
            action->setIcon(CommandIcon(id));
            const std::string tip = Tooltip(info);
            action->setToolTip(Q(tip.empty() ? info.name : tip));
        }
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        connect(action, &QAction::hovered, this, [this, id] { ShowPrompt(id); });
        actions_[id] = action;
    }
}

void MainFrame::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator: menu->addSeparator(); break;
            case MenuItem::Kind::Submenu: {
                QMenu* sub = menu->addMenu(QString::fromLatin1(item.text));
                connect(sub, &QMenu::aboutToShow, this, &MainFrame::RefreshCommands);
                AddMenuItems(sub, item.items);
                break;
            }
            case MenuItem::Kind::Placeholder:
                // Kept as a landmark: RebuildRecentFiles inserts the recent files in front of it
                // and shows it only while there are none.
                recentPlaceholder_ = menu->addAction(QString::fromLatin1(item.text));
                recentPlaceholder_->setObjectName(QStringLiteral("recentPlaceholder"));
                recentPlaceholder_->setEnabled(false);
                break;
            case MenuItem::Kind::Command:
                if (QAction* action = Action(item.id)) {
                    // A command in a second menu gets an item of its own
                    // there, so that each menu's item is read as shown; the
                    // refresh keeps both alike.
                    if (!action->associatedObjects().isEmpty() && placed_.count(item.id)) {
                        auto* twin = new QAction(action->text(), menu);
                        twin->setObjectName(action->objectName() + QStringLiteral("_twin"));
                        const int id = item.id;
                        connect(twin, &QAction::triggered, this, [this, id] { RunCommand(id); });
                        connect(twin, &QAction::hovered, this, [this, id] { ShowPrompt(id); });
                        // Registered here so that RefreshCommands can copy text and enabling from
                        // the first action.
                        twins_.emplace(id, twin);
                        menu->addAction(twin);
                    } else {
                        menu->addAction(action);
                    }
                    placed_.insert(item.id);
                }
                break;
        }
    }
}

void MainFrame::BuildMenus() {
    for (const Menu& m : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.title));
        AddMenuItems(menu, m.items);
        if (!fileMenu_) {
            fileMenu_ = menu;
            // The recent files tell their folder there.
            fileMenu_->setToolTipsVisible(true);
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            if (menu == fileMenu_) RebuildRecentFiles();
            RefreshCommands();
        });
        connect(menu, &QMenu::aboutToHide, this, &MainFrame::ShowIdle);
    }
    RebuildRecentFiles();
}

void MainFrame::BuildToolbar() {
    const auto makeBar = [this](const char* title, const char* name) {
        QToolBar* bar = addToolBar(QString::fromLatin1(title));
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(kButtonWidth, kButtonHeight));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->installEventFilter(this);
        return bar;
    };
    toolbar_ = makeBar("Toolbar", "toolbar");
    modellingBar_ = makeBar("Modelling", "modellingToolbar");
    const std::vector<uint16_t>& buttons = ToolbarButtons();
    QToolBar* bar = toolbar_;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const uint16_t id = buttons[i];
        // The separator before the first creation button is where the halves meet.
        if (id == 0 && i + 1 < buttons.size() && buttons[i + 1] == CommandId::CreateCube) {
            bar = modellingBar_;
        } else if (id == 0) {
            bar->addSeparator();
        } else if (QAction* action = Action(id)) {
            bar->addAction(action);
            NameButton(bar, action, *FindCommand(id));
        }
    }
}

void MainFrame::FitToolbars() {
    if (!toolbar_ || !modellingBar_ || toolBarArea(modellingBar_) != Qt::TopToolBarArea ||
        toolBarArea(toolbar_) != Qt::TopToolBarArea)
        return;
    const bool fit = toolbar_->sizeHint().width() + modellingBar_->sizeHint().width() <= width();
    const bool broken = toolBarBreak(modellingBar_);
    if (!fit && !broken) insertToolBarBreak(modellingBar_);
    else if (fit && broken) removeToolBarBreak(modellingBar_);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitToolbars();
}

void MainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    // Pane 0 takes prompts and the idle text, 1 the coordinate text, 2 to 4 the lock keys.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("statusPane%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanes_[i] = label;
    }
    statusPanes_[0]->setText(QString::fromLatin1(kIdleMessage));
    bar->addWidget(statusPanes_[0], 1);
    const QFontMetrics fm(statusPanes_[1]->font());
    statusPanes_[1]->setMinimumWidth(fm.horizontalAdvance(QString::fromLatin1(kTextPaneSample)) + 8);
    bar->addPermanentWidget(statusPanes_[1]);
    for (int i = 0; i < 3; ++i) {
        QLabel* indicator = statusPanes_[2 + i];
        indicator->setAlignment(Qt::AlignCenter);
        // The width is reserved even while the text is blank, so the neighbours do not move when a
        // lock goes on.
        indicator->setMinimumWidth(fm.horizontalAdvance(QString::fromLatin1(kIndicators[i])) + 10);
        indicator->setProperty("indicator", QString::fromLatin1(kIndicators[i]));
        bar->addPermanentWidget(indicator);
    }
}

void MainFrame::NameButton(QToolBar* bar, QAction* action, const CommandInfo& info) {
    // A reader says the button's command, not the menu text with its key
    // after a tab; the key is what the user may want to learn next.
    QWidget* button = bar->widgetForAction(action);
    if (!button) return;
    button->setAccessibleName(Q(info.name));
    if (info.key[0] != '\0') button->setAccessibleDescription(action->toolTip() + QStringLiteral(", ") + Q(info.key));
}

QAction* MainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::RebuildRecentFiles() {
    if (!fileMenu_ || !recentPlaceholder_) return;
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    const int count = editor_->Files().Recent().Count();
    recentPlaceholder_->setVisible(count == 0);
    for (int i = 0; i < count; ++i) {
        const int id = CommandId::RecentFile + i;
        const std::string path = editor_->Files().Recent().Entry(i);
        auto* action = new QAction(RecentItemText(i + 1, path), fileMenu_);
        action->setToolTip(QDir::toNativeSeparators(QFileInfo(Q(path)).absolutePath()));
        action->setObjectName(QStringLiteral("command%1").arg(id));
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        connect(action, &QAction::hovered, this, [this, id] { ShowPrompt(id); });
        fileMenu_->insertAction(recentPlaceholder_, action);
        recentActions_.push_back(action);
    }
}

void MainFrame::RefreshCommands() {
    for (auto& [id, action] : actions_) {
        const CommandInfo* info = FindCommand(id);
        if (!info) continue;
        const MenuItemText item = editor_->ItemText(id);
        if (info->menuText[0] != '\0' && action->text() != Q(item.text)) action->setText(Q(item.text));
        action->setEnabled(editor_->IsEnabled(id));
        // Qt flips a checkable action by itself when it is clicked; this puts back what the Editor
        // says. setChecked does not emit triggered, so no command runs.
        if (action->isCheckable()) action->setChecked(editor_->IsChecked(id));
    }
    for (size_t i = 0; i < recentActions_.size(); ++i)
        recentActions_[i]->setEnabled(editor_->IsEnabled(CommandId::RecentFile + static_cast<int>(i)));
    // Comes after the loop over actions_, because the twins copy its results. The lookup finds an
    // action each time: a twin is made only for an id that has one.
    for (auto& [id, twin] : twins_) {
        const QAction* action = Action(id);
        if (twin->text() != action->text()) twin->setText(action->text());
        twin->setEnabled(action->isEnabled());
    }
}

Editor::Outcome MainFrame::RunCommand(int id) {
    // The rules are read again by the editor, which refuses a command that
    // became disabled since its item was shown.
    const Editor::Outcome outcome = editor_->Execute(id);
    // The upkeep has a guard of its own and runs once the outcome is known: if it runs out of
    // memory, the caller still gets the command's result.
    RunFromQt([this] { AfterCommand(); });
    return outcome;
}

void MainFrame::AfterCommand() {
    // Read after the command, which may have made another pane active. Focus goes back there from
    // the menu or toolbar, except while closing.
    PaneWidget* active = panes_[editor_->ActivePane()];
    if (!active->hasFocus() && !closing_) active->setFocus(Qt::OtherFocusReason);
    ShowActivePane();
    autosave_->AfterChange();
    UpdateTitle();
    RefreshCommands();
    RefreshStatus();
}

void MainFrame::ShowActivePane() {
    for (int i = 0; i < kPaneCount; ++i) {
        const bool active = i == editor_->ActivePane();
        frames_[i]->SetActive(active);
        panes_[i]->SetActiveForReaders(active);
    }
}

void MainFrame::ShowMaximized(int index) {
    // Hidden splitter children keep their sizes, so showing them again puts
    // the four panes back as they were.
    for (int i = 0; i < kPaneCount; ++i) frames_[i]->setVisible(index < 0 || i == index);
    for (int r = 0; r < 2; ++r) columns_[r]->setVisible(index < 0 || PaneKindAt(index).row == r);
}

bool MainFrame::ButtonHeld() const {
    for (int i = 0; i < kPaneCount; ++i)
        if (const ModelView* pane = editor_->ModelPane(i); pane && pane->HasCapture()) return true;
    return false;
}

int MainFrame::PaneUnderPointer() const {
    for (int i = 0; i < kPaneCount; ++i) {
        const PaneWidget* pane = panes_[i];
        if (pane->isVisible() && pane->rect().contains(pane->mapFromGlobal(QCursor::pos()))) return i;
    }
    return -1;
}

void MainFrame::RefreshStatus() {
    // Only a pane that has shown the pointer's place says it again; a
    // window that has shown nothing yet stays blank.
    if (statusFrom_ < 0) return;
    const QString text = Q(RestingStatus(*editor_, statusFrom_));
    if (text != statusPanes_[1]->text()) SetStatusText(text);
}

int MainFrame::OpenPath(const std::string& path) {
    // Ends in the same upkeep as a command; the result of Open is handed back unchanged even when
    // the upkeep is refused.
    const int result = editor_->Files().Open(path);
    RunFromQt([this] { AfterCommand(); });
    return result;
}

void MainFrame::UpdateTitle() { setWindowTitle(Q(WindowTitle(*editor_, autosave_->RecoveredFrom()))); }

// ---- status bar --------------------------------------------------------------------

void MainFrame::SetStatusText(const QString& text) {
    editor_->SetStatus(text.toStdString());
    statusPanes_[1]->setText(text);
    // repaint() draws at once, where update() would wait for the event loop, so the text can keep
    // up with a stream of mouse messages.
    statusPanes_[1]->repaint();
}

void MainFrame::ShowPrompt(int id) {
    const CommandInfo* info = FindCommand(id);
    const std::string prompt = info ? StatusPrompt(*info) : std::string();
    statusPanes_[0]->setText(prompt.empty() ? QString::fromLatin1(kIdleMessage) : Q(prompt));
}

void MainFrame::ShowIdle() { statusPanes_[0]->setText(QString::fromLatin1(kIdleMessage)); }

void MainFrame::UpdateIndicators() {
    for (int i = 0; i < 3; ++i) {
        // Starts from the presses counted in eventFilter and takes the keyboard's light instead
        // where one can be read.
        bool on = lockToggles_[i];
        if (!ReadLed(kLedNames[i], on)) on = lockToggles_[i];
        statusPanes_[2 + i]->setText(on ? QString::fromLatin1(kIndicators[i]) : QString());
    }
}

// ---- window events -------------------------------------------------------------------

void MainFrame::closeEvent(QCloseEvent* event) {
    // The close box asks as File, Exit does; Exit itself has asked already.
    // A save prompted here that runs out of memory has said so; the window
    // stays, as for a cancelled save.
    bool leave = closing_;
    if (!leave) RunFromQt([&] { leave = editor_->Files().Exit(); });
    if (!leave) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The autosave keeper is told only once the close is certain; a cancelled close has returned
    // above.
    autosave_->Closed();
    event->accept();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here brings no drop later. One local file among the URLs is
    // enough, since dropEvent passes over the others by the same test.
    if (!event->mimeData()->hasUrls()) return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void MainFrame::dropEvent(QDropEvent* event) {
    // One document at a time: the first file dropped is opened.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        activateWindow();
        raise();
        OpenPath(QDir::toNativeSeparators(url.toLocalFile()).toStdString());
        return;
    }
}

bool MainFrame::HandleKey(QKeyEvent* event) {
    // F10 opens the menu bar at its first menu, as on every desktop.
    if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!menuBar()->actions().isEmpty()) {
            menuBar()->setFocus(Qt::ShortcutFocusReason);
            menuBar()->setActiveAction(menuBar()->actions().front());
        }
        return true;
    }
    KeyChord chord;
    if (!ChordOfKeyEvent(*event, chord)) return false;
    // A drag under way takes the keys of a typed value before any accelerator.
    bool typed = false;
    RunFromQt([&] { typed = editor_->TypeIntoDrag(chord); });
    if (typed) {
        RunFromQt([this] { AfterCommand(); });
        // While the drag goes on the status bar shows its value, not the
        // pointer's place.
        for (int i = 0; i < kPaneCount; ++i)
            if (const ModelView* pane = editor_->ModelPane(i); pane && pane->DragInProgress())
                SetStatusText(Q(pane->DragValueText()));
        return true;
    }
    int id = FindAccelerator(chord);
    // Ctrl+Q quits, as in every other desktop program; it goes through
    // File, Exit, so the save prompt comes first.
    if (id == 0 && chord == KeyChord{.key = "Q", .ctrl = true}) id = CommandId::AppExit;
    if (id == 0) return false;
    // The key maximises the pane under the pointer, which need not be the
    // active one; from the menu it is the active pane.
    if (id == CommandId::MaximizePane && editor_->MaximizedPane() < 0) {
        const int under = PaneUnderPointer();
        if (under >= 0) RunFromQt([&] { editor_->SetActivePane(under); });
    }
    // An accelerator's key is used up by its command even when the command
    // is disabled, so that it never reaches a pane as a plain key.
    RunCommand(id);
    return true;
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            for (int i = 0; i < 3; ++i)
                if (key->key() == kLockKeys[i] && !key->isAutoRepeat()) lockToggles_[i] = !lockToggles_[i];
            auto* widget = qobject_cast<QWidget*>(watched);
            // Accelerators belong to the main window: not to its menus while
            // they are open or walked with the keys, nor to a dialog in front
            // of it.
            if (widget && widget->window() == this && !qobject_cast<QMenuBar*>(widget) &&
                !QApplication::activePopupWidget() && !QApplication::activeModalWidget() && HandleKey(key))
                return true;
            break;
        }
        case QEvent::KeyRelease: UpdateIndicators(); break;
        case QEvent::Leave:
            if (watched == toolbar_ || watched == modellingBar_) ShowIdle();
            break;
        case QEvent::WindowActivate:
            if (watched == this) UpdateIndicators();
            break;
        default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}
