/*
 * Keeps one folder path in the application's settings and chooses where file dialogs start,
 * preferring the document's folder and passing over folders that no longer exist.
 */
#include "app/LastFolder.h"

#include <QDir>
#include <QSettings>

namespace {

constexpr char kKey[] = "Files/lastFolder";

// QDir takes an empty path as the current directory, so emptiness is tested separately.
bool IsFolder(const QString& path) { return !path.isEmpty() && QDir(path).exists(); }

}  // namespace

QString LastFileFolder() { return QSettings().value(QString::fromLatin1(kKey)).toString(); }

void RememberFileFolder(const QString& folder) {
    if (!IsFolder(folder)) return;
    QSettings s;
    s.setValue(QString::fromLatin1(kKey), QDir(folder).absolutePath());
}

QString FileDialogStartFolder(const QString& documentFolder) {
    if (IsFolder(documentFolder)) return documentFolder;
    const QString last = LastFileFolder();
    return IsFolder(last) ? last : QString();
}
