#pragma once
#include <QString>

// The folder a file was last chosen in, kept in the desktop's settings so
// that a file dialog with no document folder to start in (a new document,
// a model that was never saved) opens where the user worked last, in this
// run or an earlier one.
QString LastFileFolder();
void RememberFileFolder(const QString& folder);

// Where a file dialog starts: `documentFolder` when it exists, else the last
// folder when it still exists, else "" (the dialog's own default).
QString FileDialogStartFolder(const QString& documentFolder);
