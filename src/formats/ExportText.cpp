#include "formats/ExportText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "formats/PathParts.h"
#include "platform/ReplaceFile.h"

ExportPath SplitExportPath(const std::string& path, const char* lower, const char* upper) {
    const PathParts parts = SplitFolder(path, SeparatorFirst::Slash);
    ExportPath out;
    out.directory = parts.folder;
    // The extension is looked for in the file name only: a directory named
    // like a model file must not cut the name short.
    const std::string& name = parts.name;
    const size_t a = name.find(lower);
    const size_t b = name.find(upper);
    out.base = name.substr(0, std::min(a, b));
    return out;
}

void TextOut::Printf(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        text_.append(buf, static_cast<size_t>(n));
        return;
    }
    // A long piece (a long name): format it again into room of its size.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    big.resize(static_cast<size_t>(n));
    text_ += big;
}

namespace {

// "" when every file was written, else what the user is told.
std::string FailureText(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok: return {};
        case ReplaceResult::CannotOpen: return "Save Failed: Quarn could not open the file for writing";
        case ReplaceResult::WriteFailed:
        case ReplaceResult::ReplaceFailed: return kExportWriteFailed;
        case ReplaceResult::NotRegular:
        case ReplaceResult::LinkLoop: return std::string("Save Failed: ") + ReplaceRefusalText(r);
    }
    return kExportWriteFailed;
}

}  // namespace

FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<FilePart> parts;
    for (const auto& [path, text] : files) parts.push_back({path, text.data(), text.size()});
    const std::string error = FailureText(ReplaceFiles(parts).result);
    return error.empty() ? FileWrite::Ok() : FileWrite::Fail(error);
}
