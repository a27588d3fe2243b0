#include "app/QuarnApp.h"

#include <QFileInfo>
#include <clocale>

#include "app/AutosaveKeeper.h"
#include "app/Icons.h"
#include "app/MainFrame.h"
#include "app/PreferenceStore.h"
#include "app/QtUi.h"
#include "image/Color.h"
#include "views/Framing.h"

namespace {

// The names the settings store files the recent-file list under, and the
// desktop entry the window belongs to.
constexpr char kOrganisation[] = "Quarn";
constexpr char kApplication[] = "Quarn";
constexpr char kVersion[] = "1.6.2";
constexpr char kDesktopEntry[] = "quarn";

}  // namespace

QuarnApp::QuarnApp(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt has just installed the desktop's locale; the file writers and the
    // dialogs' number edits use printf and strtod, which must keep writing
    // and reading a decimal point wherever the user lives.
    std::setlocale(LC_NUMERIC, "C");
    setOrganizationName(QString::fromLatin1(kOrganisation));
    setApplicationName(QString::fromLatin1(kApplication));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setDesktopFileName(QString::fromLatin1(kDesktopEntry));
    setWindowIcon(ApplicationIcon());
}

QuarnApp::~QuarnApp() {
    // The frame's dialogs and boxes go through the Ui services: the frame first.
    frame_.reset();
    ui_.reset();
}

std::string QuarnApp::CommandLinePath(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.isEmpty()) continue;
        return a.toStdString();
    }
    return "";
}

bool QuarnApp::InitInstance() {
    ui_ = std::make_unique<QtUi>();
    // The very first start asks which conventions to follow, before the
    // frame reads the preferences; settings an earlier run left stay as they are.
    AskProfileOnFirstStart(*ui_);
    frame_ = std::make_unique<MainFrame>(profile_);
    ui_->SetParentWindow(frame_.get());
    // The frame starts with a new document; a file on the command line
    // replaces it, and one that cannot be opened ends the start.
    // The path is made absolute, as the file dialog's are, so that the title
    // and the recent-file list still name the file from another folder.
    std::string path = CommandLinePath(arguments());
    if (!path.empty()) path = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    if (!path.empty() && frame_->OpenPath(path) != 1) return false;
    // Files dropped on the window are opened by the frame (it accepts drops).
    // The palette and its inverse table, with the shade table built for the
    // screen's pixel layout that the panes' surfaces reported.
    frame_->GetEditor().Session().palette.InstallStandard();
    frame_->show();
    // The panes have their sizes only now: an opened file is framed again.
    if (!path.empty()) FrameOpenedModel(frame_->GetEditor());
    // What a crash left of this document (or of an untitled one) is offered back.
    if (frame_->Autosave().OfferRecovery()) frame_->UpdateTitle();
    return true;
}
