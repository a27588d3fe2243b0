#include "platform/ReplaceFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Attempts at finding a free temporary name before giving up.
constexpr int kTempNameAttempts = 16;

// A name in the target's folder that is not taken yet, opened for writing.
std::FILE* CreateTemporary(const fs::path& target, fs::path& temp) {
    const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%llx-%d.tmp", seed, attempt);
        temp = target.parent_path() / ("." + target.filename().string() + suffix);
        // "x": never open a file that is already there.
        if (std::FILE* f = std::fopen(temp.c_str(), "wbx")) return f;
    }
    return nullptr;
}

}  // namespace

ReplaceResult ReplaceFileContents(const std::string& path, const void* data, size_t size) {
    std::error_code ec;
    fs::path target(path);
    if (path.empty() || fs::is_directory(target, ec)) return ReplaceResult::CannotOpen;
    // Saving through a link writes the file it points at and keeps the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    const bool exists = fs::exists(target, ec);
    if (exists) {
        // A file we may not write stays as it is, as it would if we wrote it
        // in place.  Opening for appending changes nothing in it.
        std::FILE* probe = std::fopen(target.c_str(), "ab");
        if (!probe) return ReplaceResult::CannotOpen;
        std::fclose(probe);
    }

    fs::path temp;
    std::FILE* f = CreateTemporary(target, temp);
    if (!f) return ReplaceResult::CannotOpen;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = !std::ferror(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fs::remove(temp, ec);
        return ReplaceResult::WriteFailed;
    }
    if (exists) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return ReplaceResult::ReplaceFailed;
    }
    return ReplaceResult::Ok;
}
