/*
 * Gives a test its own temporary directory, made on construction and removed with its contents on
 * destruction. Slurp and Plant read and write whole files in binary mode, so tests can compare
 * exact bytes.
 */
#pragma once
// A scratch folder for the file tests and small whole-file helpers.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class FileTestFolder {
public:
    FileTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-files-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~FileTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // Everything in the folder, names only, sorted.
    std::string Listing() const {
        std::vector<std::string> names;
        // The iterator skips only "." and "..", so hidden leftovers appear too; its order is
        // unspecified, hence the sort below.
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

private:
    std::string path_;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Plant(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st = {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100640 becomes 0640.
    return st.st_mode & 07777;
}
