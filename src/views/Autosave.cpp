#include "views/Autosave.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "document/QuarnDoc.h"
#include "files/ReplaceFile.h"
#include "formats/NativeFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUntitled[] = "Untitled";
constexpr char kSuffix[] = ".qrn";
// The name part kept from a document's file name: long enough to tell, and
// short enough that the whole name stays far below the file system's limit.
constexpr size_t kMaxNameChars = 64;

// 64-bit FNV-1a: two different paths get different names for all practical
// purposes, and the same path always the same one.
uint64_t PathHash(const std::string& path) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : path) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The file name of the document with anything but letters, digits, '.',
// '_' and '-' replaced, so that the autosave's name is always a plain one.
std::string SafeName(const std::string& documentPath) {
    const size_t slash = documentPath.find_last_of('/');
    std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    if (name.size() > kMaxNameChars) name.resize(kMaxNameChars);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return name.empty() ? std::string("model") : name;
}

// The part of the name before the process number.
std::string Prefix(const std::string& documentPath) {
    if (documentPath.empty()) return std::string(kUntitled) + "-";
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(documentPath)));
    return SafeName(documentPath) + "-" + hash + "-";
}

// The process number of `name` after `prefix`, or -1 when the name is no autosave of that prefix.
long ProcessOf(const std::string& name, const std::string& prefix) {
    const size_t suffix = sizeof kSuffix - 1;
    if (name.size() <= prefix.size() + suffix || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix);
    if (digits.empty() || digits.size() > 9) return -1;
    long pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

}  // namespace

std::string AutosaveFolder(const char* stateHome, const char* home) {
    if (stateHome && stateHome[0] == '/') return std::string(stateHome) + "/quarn/autosave";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/quarn/autosave";
    return "";
}

std::string AutosaveFileName(const std::string& documentPath, long pid) {
    return Prefix(documentPath) + std::to_string(pid) + kSuffix;
}

bool WriteAutosave(const QuarnDoc& doc, const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return false;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    std::vector<const Surface*> surfaces;
    for (const auto& s : doc.surfaces) surfaces.push_back(s.get());
    std::vector<uint8_t> bytes;
    if (!EncodeNativeModel(doc.model, surfaces, bytes)) return false;
    WriteOptions options;
    options.keepBackup = false;
    return ReplaceFileContents(path, bytes.data(), bytes.size(), options) == ReplaceResult::Ok;
}

void RemoveAutosave(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove(path, ec);
}

std::vector<RecoverableAutosave> FindRecoverable(const std::string& folder, const std::string& documentPath,
                                                 long ownPid, bool (*running)(long pid)) {
    std::vector<RecoverableAutosave> found;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return found;
    fs::file_time_type documentTime = fs::file_time_type::min();
    if (!documentPath.empty()) {
        const auto t = fs::last_write_time(documentPath, ec);
        if (!ec) documentTime = t;
    }
    const std::string prefix = Prefix(documentPath);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const long pid = ProcessOf(it->path().filename().string(), prefix);
        if (pid < 0 || pid == ownPid || (running && running(pid))) continue;
        const auto written = it->last_write_time(entryError);
        if (entryError || written <= documentTime) continue;
        found.push_back({it->path().string(), pid, written});
    }
    std::sort(found.begin(), found.end(),
              [](const RecoverableAutosave& a, const RecoverableAutosave& b) { return a.written > b.written; });
    return found;
}
