#pragma once
#include <QApplication>
#include <memory>
#include <string>

#include "app/SettingsProfile.h"

class MainFrame;
class QtUi;

// The one application object of the editor: the settings store for the
// recent files, the Qt Ui services and message boxes, the main frame, the
// file named on the command line and the program's palette.
class QuarnApp : public QApplication {
    Q_OBJECT
public:
    QuarnApp(int& argc, char** argv);
    ~QuarnApp() override;

    // Start-up: names for the settings store, the Ui services, the main
    // frame with its panes, the command line (no file: a new document; a
    // path: opened as File, Open does), dropped files, then the program's
    // palette.  Answers false when the file named on the command line could
    // not be opened; the program then ends.
    bool InitInstance();

    MainFrame* Frame() const { return frame_.get(); }

    // The file named on the command line, or "" (Qt's own options are
    // already taken out of the arguments).
    static std::string CommandLinePath(const QStringList& arguments);

private:
    SettingsProfile profile_;
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<MainFrame> frame_;
};
