/*
 * Serves the program's requests for files, colours, dialogs and message boxes with modal Qt
 * windows, translating between the program's plain types and Qt's. The constructor registers the
 * object as the process-wide service and message handler, so message boxes asked for elsewhere
 * arrive in Show. All windows share one parent, which may be changed between calls. A cancelled
 * file or colour choice comes back as an empty optional, while a message box yields an answer
 * however it is closed.
 */
#include "app/QtUi.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "app/DialogWindow.h"
#include "app/LastFolder.h"
#include "platform/Dialog.h"

namespace {

// Message box captions that stand for a refused operation or a warning; the
// box shows the matching symbol.  Every other box shows none.
constexpr const char kErrorCaption[] = "ERROR";

// The caption is tested before the buttons, so a yes-no box captioned as a warning shows the
// warning symbol, not the question mark. The comparison is exact: "Error" matches none of the
// captions.
QMessageBox::Icon IconFor(const std::string& caption, MessageButtons buttons) {
    if (caption == kErrorCaption) return QMessageBox::Critical;
    if (caption == "WARNING" || caption == "Warning") return QMessageBox::Warning;
    if (buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::YesNo) return QMessageBox::Question;
    return QMessageBox::NoIcon;
}

// Both cases of each pattern, each once.
QStringList BothCases(const std::string& patterns) {
    // The pattern as written comes first, then its lower and upper case: "*.Pcx;*.pcx" gives
    // *.Pcx, *.pcx and *.PCX.
    QStringList out;
    for (const QString& p : QString::fromStdString(patterns).split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        for (const QString& v : {trimmed, trimmed.toLower(), trimmed.toUpper()})
            if (!out.contains(v)) out << v;
    }
    return out;
}

}  // namespace

std::string QtFilterText(const FileFilter& filter) {
    QString name = QString::fromStdString(filter.name);
    // The name carries its patterns in brackets ("Quarn Files (*.qrn)"); Qt
    // reads the patterns from the brackets, so they are replaced by the
    // full list.
    const int open = name.lastIndexOf('(');
    // With the pattern "*.qrn", "Quarn Files (*.qrn)" is cut to "Quarn Files" and becomes "Quarn
    // Files (*.qrn *.QRN)". A name that begins with its only bracket is kept whole, since cutting
    // there would leave nothing.
    if (open > 0 && name.endsWith(')')) name = name.left(open).trimmed();
    return (name + " (" + BothCases(filter.pattern).join(' ') + ")").toStdString();
}

QtUi::QtUi() {
    previousUi_ = SetUi(this);
    // The handler captures this, so it must not outlive the object; the destructor takes it out
    // again. Nested instances have to be destroyed in reverse order, as each puts back what it
    // found.
    previousHandler_ = SetMessageHandler(
        [this](const std::string& text, const std::string& caption, MessageButtons buttons) {
            return Show(text, caption, buttons);
        });
}

QtUi::~QtUi() {
    SetMessageHandler(previousHandler_);
    SetUi(previousUi_);
}

std::optional<std::string> QtUi::ChooseFile(const FileRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << QString::fromStdString(QtFilterText(f));
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    QFileDialog::Options options;
    if (!request.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    const QString start = FileDialogStartFolder(QString::fromStdString(request.folder));
    // The folder is set before the name, because selectFile places a bare name in the dialog's
    // current folder.
    if (!start.isEmpty()) dialog.setDirectory(start);
    if (!request.initialName.empty()) dialog.selectFile(QString::fromStdString(request.initialName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    std::string path = chosen.front().toStdString();
    // A path the program cannot hold is refused like a cancelled dialog,
    // never cut short into the name of some other file.
    if (request.maxPath > 0 && static_cast<int>(path.size()) >= request.maxPath) {
        ShowMessage("The path is too long to be used:\n" + path, kErrorCaption);
        return std::nullopt;
    }
    // Reached only for an accepted path, so a cancelled or refused choice leaves the remembered
    // folder alone.
    RememberFileFolder(QFileInfo(chosen.front()).absolutePath());
    return WithDefaultExtension(path, request.defaultExtension);
}

std::optional<uint32_t> QtUi::ChooseColor(uint32_t initial) {
    // Red sits in the lowest byte: 0x0080FF is red 255, green 128, blue 0. The top byte is ignored
    // here and comes back as zero.
    const QColor start(static_cast<int>(initial & 255), static_cast<int>((initial >> 8) & 255),
                       static_cast<int>((initial >> 16) & 255));
    const QColor chosen = QColorDialog::getColor(start, parent_);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

// The first-start profile question comes through here before the main frame exists, with parent_
// still null.
int QtUi::RunModal(Dialog& dialog) { return DialogWindow::Run(dialog, parent_); }

MessageAnswer QtUi::Show(const std::string& text, const std::string& caption, MessageButtons buttons) {
    QMessageBox box(IconFor(caption, buttons), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, parent_);
    QMessageBox::StandardButtons shown;
    // Enter takes this button, the affirmative one in each set. In a yes-no box closing differs
    // from it: Enter answers Yes, the close box No.
    QMessageBox::StandardButton first = QMessageBox::Ok;
    switch (buttons) {
        case MessageButtons::Ok: shown = QMessageBox::Ok; first = QMessageBox::Ok; break;
        case MessageButtons::OkCancel: shown = QMessageBox::Ok | QMessageBox::Cancel; first = QMessageBox::Ok; break;
        case MessageButtons::YesNoCancel:
            shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            first = QMessageBox::Yes;
            break;
        case MessageButtons::YesNo: shown = QMessageBox::Yes | QMessageBox::No; first = QMessageBox::Yes; break;
    }
    box.setStandardButtons(shown);
    box.setDefaultButton(first);
    // The close box and Escape answer Cancel where there is one; a box
    // without Cancel answers its default button, as nobody chose otherwise.
    if (shown & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
    else box.setEscapeButton(first);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    switch (answer) {
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: break;
    }
    // With no recognised button the answer follows the escape choice above: Ok for a plain box, No
    // for yes-no, Cancel for the two sets that have it.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return MessageAnswer::Cancel;
}
