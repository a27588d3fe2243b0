#pragma once
#include <QDialog>

// "About Quarn": the program's icon, its name and version, a rights line,
// a few lines on what it is for, and OK.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The version line the About box shows.
extern const char kVersionLine[];
