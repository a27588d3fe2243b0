/*
 * Fills a dialog with two read-only tables, one of mouse actions and one of commands. The help
 * rows are turned into string lists first, so that MakeTable can build both tables alike. They are
 * read once, in the constructor, so an open window does not follow later changes.
 */
#include "app/KeysWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "views/KeyHelp.h"

namespace {

QTableWidget* MakeTable(const QStringList& headers, const std::vector<QStringList>& rows, QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table owns its items. value(c) gives an empty string for a row shorter than the headers
    // instead of reading past its end.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < headers.size(); ++c) table->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    // Columns are fitted to their text first; then the last one takes the width left over.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

}  // namespace

KeysWindow::KeysWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("KeysWindow"));
    setWindowTitle(QStringLiteral("Keys and Mouse"));
    std::vector<QStringList> mouseRows, commandRows;
    for (const MouseHelpRow& m : MouseHelpRows())
        mouseRows.push_back({QString::fromUtf8(m.action), QString::fromUtf8(m.effect)});
    for (const KeyHelpRow& r : KeyHelpRows())
        commandRows.push_back({QString::fromStdString(r.command), QString::fromStdString(r.keys),
                               QString::fromStdString(r.menu)});
    mouse_ = MakeTable({QStringLiteral("Mouse"), QStringLiteral("Does")}, mouseRows, this);
    mouse_->setObjectName(QStringLiteral("mouse"));
    mouse_->setAccessibleName(QStringLiteral("Mouse controls"));
    commands_ = MakeTable({QStringLiteral("Command"), QStringLiteral("Keys"), QStringLiteral("Menu")}, commandRows, this);
    commands_->setObjectName(QStringLiteral("commands"));
    commands_->setAccessibleName(QStringLiteral("Commands"));
    auto* layout = new QVBoxLayout(this);
    auto* mouseLabel = new QLabel(QStringLiteral("&Mouse"), this);
    // The buddy makes the label's mnemonic, Alt+M here, move the focus to its table.
    mouseLabel->setBuddy(mouse_);
    auto* commandLabel = new QLabel(QStringLiteral("&Commands"), this);
    commandLabel->setBuddy(commands_);
    layout->addWidget(mouseLabel);
    layout->addWidget(mouse_, 1);
    layout->addWidget(commandLabel);
    // The stretch factors 1 and 3 give the commands about three quarters of the height the tables
    // share.
    layout->addWidget(commands_, 3);
    resize(640, 560);
}
