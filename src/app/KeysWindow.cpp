/*
 * Builds a help dialog with two read-only tables, filled once from the help rows when the window
 * is constructed. The commands table takes the spare height, while the mouse table has a fixed
 * height worked out from its wrapped rows. That height depends on the width, so event calls
 * FitMouseTable again whenever the window is shown, resized or laid out anew.
 */
#include "app/KeysWindow.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "views/KeyHelp.h"

namespace {

// The narrowest the mouse table's second column gets before it scrolls.
constexpr int kNarrowest = 160;

// The parent owns the table and the table owns its items, so nothing here is deleted by hand. A
// row with fewer cells than there are headers gets empty text in the rest.
QTableWidget* MakeTable(const QStringList& headers, const std::vector<QStringList>& rows, QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < headers.size(); ++c) table->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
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
    // The mouse table is short: it shows every row at once, its long lines
    // wrapped, and the commands below take the rest of the window.
    mouse_->setWordWrap(true);
    mouse_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Undoes what MakeTable set: a stretched last column would take its width from the header and
    // ignore the one FitMouseTable chooses.
    mouse_->horizontalHeader()->setStretchLastSection(false);
    mouse_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mouse_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mouse_->setAccessibleName(QStringLiteral("Mouse controls"));
    commands_ = MakeTable({QStringLiteral("Command"), QStringLiteral("Keys"), QStringLiteral("Menu")}, commandRows, this);
    commands_->setObjectName(QStringLiteral("commands"));
    commands_->setAccessibleName(QStringLiteral("Commands"));
    auto* layout = new QVBoxLayout(this);
    auto* mouseLabel = new QLabel(QStringLiteral("&Mouse"), this);
    mouseLabel->setBuddy(mouse_);
    auto* commandLabel = new QLabel(QStringLiteral("&Commands"), this);
    commandLabel->setBuddy(commands_);
    layout->addWidget(mouseLabel);
    layout->addWidget(mouse_);
    layout->addWidget(commandLabel);
    layout->addWidget(commands_, 1);
    resize(720, 680);
    FitMouseTable();
}

bool KeysWindow::event(QEvent* event) {
    // The base class goes first, so that the layout has handled the event before the table is
    // measured.
    const bool handled = QDialog::event(event);
    // A new width wraps the long lines anew.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        FitMouseTable();
    return handled;
}

void KeysWindow::FitMouseTable() {
    // The second column takes the width the first leaves, and wraps there.
    const int wrapAt = std::max(kNarrowest, mouse_->viewport()->width() - mouse_->columnWidth(0));
    // Both setters run only on a real change, since they can cause new layout events that lead
    // back here. With a viewport of 700 and a first column of 200, the second gets 500; with 300
    // it gets the minimum of 160 and the table scrolls sideways.
    if (mouse_->columnWidth(1) != wrapAt) mouse_->setColumnWidth(1, wrapAt);
    // Has to follow the column width, because the wrapping decides the row heights summed below.
    mouse_->resizeRowsToContents();
    const int height = mouse_->horizontalHeader()->height() + mouse_->verticalHeader()->length() +
                       2 * mouse_->frameWidth();
    if (mouse_->height() != height) mouse_->setFixedHeight(height);
}
