#pragma once
#include <optional>
#include <string>

#include "platform/MessageBox.h"
#include "platform/Ui.h"

class QWidget;

// The Ui services of the desktop: Qt's own file dialogs and colour chooser,
// dialog presenters shown by DialogWindow, and message boxes through
// QMessageBox.  Installing one makes it the process-wide Ui() and message
// handler; destroying it puts the previous ones back.
class QtUi : public UiServices {
public:
    QtUi();
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // The window the dialogs and boxes are centred on and modal to.
    void SetParentWindow(QWidget* parent) { parent_ = parent; }
    QWidget* ParentWindow() const { return parent_; }

    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    int RunModal(Dialog& dialog) override;

    // The box itself, as the process-wide message handler shows it.
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons);

private:
    QWidget* parent_ = nullptr;
    UiServices* previousUi_ = nullptr;
    MessageHandler previousHandler_;
};

// The Qt filter line of a file filter: "PCX Files (*.PCX *.pcx)".  Patterns
// are matched in both cases, since names written on other systems often
// carry upper-case extensions.
std::string QtFilterText(const FileFilter& filter);
