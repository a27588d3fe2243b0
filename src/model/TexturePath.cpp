/*
 * Resolves texture names to files on disk and tests whether a path lies within a folder. The
 * search tries an ordered candidate list and falls back to the name as given, so a returned path
 * need not exist.
 */
#include "model/TexturePath.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::string FindTextureFile(const std::string& name, const std::string& modelFolder) {
    if (name.empty()) return name;
    const fs::path written(name);
    const fs::path last = written.filename();
    std::vector<fs::path> candidates;
    // Joining a folder with an absolute path would discard the folder, so only the last part is
    // used then.
    if (!modelFolder.empty()) candidates.push_back(fs::path(modelFolder) / (written.is_absolute() ? last : written));
    candidates.push_back(written.is_absolute() ? last : written);
    for (const fs::path& candidate : candidates)
        if (!candidate.empty() && IsRegularFile(candidate)) return candidate.string();
    return name;
}

std::string ModelFolderOf(const std::string& modelPath) {
    if (modelPath.empty()) return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(modelPath), ec);
    return (ec ? fs::path(modelPath) : absolute).parent_path().string();
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
    if (ec) return false;
    const fs::path base = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (ec) return false;
    const fs::path relative = file.lexically_relative(base);
    // The comparison goes by path components: against /m, /m/tex/a.pcx gives tex/a.pcx and passes,
    // while /m2/a.pcx gives ../m2/a.pcx and fails. The folder itself gives a single dot and is
    // refused.
    return !relative.empty() && !relative.is_absolute() && *relative.begin() != ".." && relative != ".";
}
