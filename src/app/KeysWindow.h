#pragma once
#include <QDialog>

class QTableWidget;

// Help, Keys and Mouse: the mouse controls and every command with its keys
// and its places in the menus, read from the command table.  A window of
// its own that stays open beside the editor.
class KeysWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeysWindow(QWidget* parent = nullptr);

    QTableWidget* Mouse() const { return mouse_; }
    QTableWidget* Commands() const { return commands_; }

protected:
    bool event(QEvent* event) override;

private:
    // The mouse table as tall as its rows, wrapped at its present width.
    void FitMouseTable();

    QTableWidget* mouse_;
    QTableWidget* commands_;
};
