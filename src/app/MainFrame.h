#pragma once
#include <QMainWindow>
#include <array>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "views/Editor.h"

class AutosaveKeeper;
class KeysWindow;
class PaneFrame;
class PaneWidget;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

// The top-level window: the menu bar, the toolbar and the accelerators made
// from the command table, the status bar, and the 2 x 2 splitter of the four
// panes (Top, Perspective, Right Side, Back).  It owns the editor session
// and sends it every command; enabling, check marks and the Undo and Redo
// texts are read from the editor whenever a menu opens, after every command
// and mouse message (for the toolbar), and again by the editor before a
// command is carried out.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(Profile& profile, QWidget* parent = nullptr);
    ~MainFrame() override;

    Editor& GetEditor() { return *editor_; }
    PaneWidget* Pane(int index) const { return panes_[index]; }
    AutosaveKeeper& Autosave() { return *autosave_; }
    // Help, Keys and Mouse, once it has been opened.
    KeysWindow* Keys() const { return keys_; }
    // The frame the shell draws around a pane; the active one is highlighted.
    PaneFrame* Frame(int index) const { return frames_[index]; }
    // The action of a command (menu item and toolbar button share it), or nullptr.
    QAction* Action(int id) const;
    // The toolbar's two halves: the file, edit and zoom buttons, and the
    // modelling ones (creation, edit modes, shading, selection modes).
    QToolBar* ToolBar() const { return toolbar_; }
    QToolBar* ModellingBar() const { return modellingBar_; }
    // Status bar panes: 0 messages, 1 the views' text, 2-4 CAP, NUM, SCRL.
    QLabel* StatusPane(int index) const { return statusPanes_[index]; }

    // Sends a command to the active pane, as a menu item, a button or a key does.
    Editor::Outcome RunCommand(int id);
    // Opens a file as File, Open does, after the prompt to save a modified
    // document (a dropped file and the command line come here).
    int OpenPath(const std::string& path);
    // The views' text in status bar pane 1, shown at once.
    void SetStatusText(const QString& text);
    // Enabling, check marks and texts of every action from the editor.
    void RefreshCommands();
    // "ship.qrn* - Quarn" while modified.
    void UpdateTitle();
    // The status text of the pane that last showed the pointer, with the
    // present selection counts.
    void RefreshStatus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanes();
    void BuildActions();
    void BuildMenus();
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    void BuildToolbar();
    // A toolbar button is named by its command, with its key in its description.
    void NameButton(QToolBar* bar, QAction* action, const CommandInfo& info);
    // The modelling half starts a second row only when the two halves do not
    // fit side by side, so that no button hides behind the overflow chevron.
    void FitToolbars();
    void BuildStatusBar();
    void RebuildRecentFiles();
    void ShowPrompt(int id);
    void ShowIdle();
    void UpdateIndicators();
    // After a command: the focus follows the active pane, the title and the
    // toolbar catch up.
    void AfterCommand();
    void ShowActivePane();
    // Shows only pane `index` in the splitter (-1: all four).
    void ShowMaximized(int index);
    // The pane the pointer is over, or -1.
    int PaneUnderPointer() const;
    // Whether a pane holds the mouse for a drag, a lasso or a pan.
    bool ButtonHeld() const;
    bool HandleKey(QKeyEvent* event);

    std::array<PaneWidget*, kPaneCount> panes_{};
    std::array<PaneFrame*, kPaneCount> frames_{};
    int statusFrom_ = -1;
    KeysWindow* keys_ = nullptr;
    std::set<int> placed_;                 // commands already in a menu
    std::multimap<int, QAction*> twins_;   // their items in a second menu
    AutosaveKeeper* autosave_ = nullptr;  // the pane whose status text is shown, or -1
    std::unique_ptr<Editor> editor_;
    QSplitter* rows_ = nullptr;
    std::array<QSplitter*, 2> columns_{};
    std::map<int, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
    QToolBar* toolbar_ = nullptr;
    QToolBar* modellingBar_ = nullptr;
    std::array<QLabel*, 5> statusPanes_{};
    bool closing_ = false;       // File, Exit was confirmed; close without asking again
    bool inCommand_ = false;
    std::array<bool, 3> lockToggles_{};  // lock keys seen, where the LEDs cannot be read
};
