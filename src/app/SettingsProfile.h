#pragma once
#include <string>
#include <vector>

#include "views/FileCommands.h"

// The recent-file list kept between runs in the desktop's settings store
// (QSettings under "Quarn/Quarn"), one key per entry like the framework's
// profile: "Recent File List/File1" .. "File4".
class SettingsProfile : public Profile {
public:
    std::vector<std::string> ReadRecentFiles() const override;
    void WriteRecentFiles(const std::vector<std::string>& paths) override;
};
