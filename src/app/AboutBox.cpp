/*
 * Builds a fixed-size dialog in its constructor: labels and an OK button go into a two-column
 * grid. Nothing is kept in members, since the dialog is the Qt parent of these widgets and deletes
 * them with itself. The description is put together when the box is made, with its list of formats
 * taken from the format table at that moment.
 */
#include "app/AboutBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "app/Icons.h"
#include "formats/FormatTable.h"

const char kVersionLine[] = "Quarn 1.6.2";

namespace {

constexpr int kIconSize = 48;

constexpr char kRights[] = "Copyright (C) the Quarn developers. Free to use, study and share.";

// The formats named are the format table's, on a line of their own.
std::string Description() {
    return "A modelling tool for the low-polygon ships, stations and props of a real-time\n"
           "space game: build with primitives, shape with extrude, bevel and split,\n"
           "paint with surfaces and PNG, JPEG, BMP, TGA or PCX textures, and exchange\n"
           "models as " +
           FormatNamesInWords() +
           " files.\n"
           "\n"
           "https://quarn.example.org\n"
           "3D Studio files are read by Quarn's own chunk reader.";
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Quarn"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);
    // The icon spans rows 0 to 2 of column 0, beside the three texts in column 1; a further text
    // row needs a longer span and moves the buttons down from row 3.
    layout->addWidget(icon, 0, 0, 3, 1);
    auto* version = new QLabel(QString::fromLatin1(kVersionLine), this);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version, 0, 1);
    layout->addWidget(new QLabel(QString::fromLatin1(kRights), this), 1, 1);
    auto* description = new QLabel(QString::fromStdString(Description()), this);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(description, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // Comes last, since the size hint counts only what the layout already holds.
    setFixedSize(sizeHint());
}
