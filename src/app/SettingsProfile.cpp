/*
 * Keeps the recent files as numbered keys in one QSettings group. Reading skips empty slots, so
 * gaps close up; writing goes through all slots and removes those past the end of the list, so a
 * shorter list leaves no old entries behind.
 */
#include "app/SettingsProfile.h"

#include <QSettings>
#include <QString>

namespace {

// The settings group and key stem of the recent files; the list holds at
// most RecentFileList::kSize entries, numbered from 1.
constexpr const char kGroup[] = "Recent File List";
constexpr const char kKeyStem[] = "File";

// Takes an index from 0 and numbers the key from 1: index 0 gives "File1".
QString Key(int index) { return QString::fromLatin1(kKeyStem) + QString::number(index + 1); }

}  // namespace

std::vector<std::string> SettingsProfile::ReadRecentFiles() const {
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    std::vector<std::string> paths;
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty()) paths.push_back(path.toStdString());
    }
    return paths;
}

void SettingsProfile::WriteRecentFiles(const std::vector<std::string>& paths) {
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        if (i < static_cast<int>(paths.size()))
            settings.setValue(Key(i), QString::fromStdString(paths[i]));
        else
            settings.remove(Key(i));
    }
    settings.sync();
}
