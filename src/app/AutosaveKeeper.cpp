/*
 * Keeps a copy of the edited document on disk while it has unsaved changes, and offers copies left
 * behind earlier. The timer calls SaveNow, which records its file in written_; AfterChange and
 * Closed delete that file and the recovered one once they are not needed. OfferRecovery asks about
 * the files found for the present document and hands an accepted one to Recover, which loads it as
 * modified, untitled work.
 */
#include "app/AutosaveKeeper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "app/FromQt.h"
#include "views/Autosave.h"
#include "views/Editor.h"

namespace {

constexpr int kMillisecondsPerMinute = 60 * 1000;

// Whether a process still runs (one we may not signal runs too).
bool Running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

std::string NameOf(const std::string& path) {
    return path.empty() ? std::string("Untitled") : QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

}  // namespace

AutosaveKeeper::AutosaveKeeper(Editor& editor, QWidget* window) : editor_(editor), window_(window) {
    connect(&timer_, &QTimer::timeout, this, [this] { RunFromQtQuietly([this] { SaveNow(); }); });
    SetMinutes(kDefaultMinutes);
}

AutosaveKeeper::~AutosaveKeeper() = default;

void AutosaveKeeper::SetMinutes(int minutes) {
    // A negative number counts as 0 and so turns autosave off.
    minutes_ = std::max(0, minutes);
    if (minutes_ == 0) {
        timer_.stop();
        return;
    }
    // Starting a running timer begins its interval afresh; the default of 2 minutes gives 120000
    // ms.
    timer_.start(minutes_ * kMillisecondsPerMinute);
}

std::string AutosaveKeeper::Folder() const { return AutosaveFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

bool AutosaveKeeper::SaveNow() {
    if (!editor_.Doc().IsModified()) return false;
    const std::string folder = Folder();
    if (folder.empty()) return false;
    const std::string path = folder + "/" + AutosaveFileName(editor_.Doc().PathName(), ::getpid());
    // A failed write returns before the older file is removed, so written_ still names the last
    // copy that succeeded.
    if (!WriteAutosave(editor_.Doc(), path)) return false;
    // A Save As since the last write gave the document a new name.
    if (!written_.empty() && written_ != path) RemoveAutosave(written_);
    written_ = path;
    return true;
}

// Does nothing while changes are unsaved, so it may be called after any change; only an unmodified
// document makes the copies superfluous.
void AutosaveKeeper::AfterChange() {
    if (editor_.Doc().IsModified()) return;
    RemoveAutosave(written_);
    written_.clear();
    RemoveAutosave(recoveredFile_);
    recoveredFile_.clear();
    recoveredFrom_.clear();
}

void AutosaveKeeper::Closed() {
    RemoveAutosave(written_);
    written_.clear();
    RemoveAutosave(recoveredFile_);
    recoveredFile_.clear();
}

bool AutosaveKeeper::OfferRecovery() {
    const std::string original = editor_.Doc().PathName();
    for (const RecoverableAutosave& found : FindRecoverable(Folder(), original, ::getpid(), Running)) {
        const QString when = QFileInfo(QString::fromStdString(found.path)).lastModified().toString(Qt::TextDate);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quarn"),
                        QStringLiteral("Quarn found unsaved changes to %1, saved automatically on %2.")
                            .arg(QString::fromStdString(NameOf(original)), when),
                        QMessageBox::NoButton, window_);
        QPushButton* recover = box.addButton(QStringLiteral("Recover"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
        box.setDefaultButton(recover);
        // Escape counts as Later, so dismissing the question deletes nothing.
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == recover) {
            Recover(found.path, original);
            return true;
        }
        // Later leaves the file where it is, and the loop goes on to the next one found.
        if (box.clickedButton() == discard) RemoveAutosave(found.path);
    }
    return false;
}

void AutosaveKeeper::Recover(const std::string& path, const std::string& original) {
    QuarnDoc& doc = editor_.Doc();
    if (doc.OnOpenDocument(path) != OpenOutcome::Opened) return;
    // Untitled until saved, so that a Save never writes over the original
    // unasked; the title names where it came from.
    doc.SetPathName("");
    // What was recovered exists only in the autosave, so the document must count as unsaved
    // although it was just opened.
    doc.SetModifiedFlag(true);
    editor_.Session().selection.Clear();
    doc.UpdateAllViews(nullptr);
    // Noted after the modified flag is set, because AfterChange deletes this file when it runs on
    // an unmodified document. Until then the file stays on disk as the fallback.
    recoveredFile_ = path;
    recoveredFrom_ = NameOf(original);
}
