#include "formats/ExportText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/MessageBox.h"
#include "platform/ReplaceFile.h"

ExportPath SplitExportPath(const std::string& path, const char* lower, const char* upper) {
    ExportPath out;
    size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    const size_t start = cut == std::string::npos ? 0 : cut + 1;
    out.directory = path.substr(0, start);
    // The extension is looked for in the file name only: a directory named
    // like a model file must not cut the name short.
    const std::string name = path.substr(start);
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

WriteResult WriteTextFile(const std::string& path, const std::string& text) {
    return WriteFileBytes(path, text.data(), text.size());
}

namespace {

WriteResult ToWriteResult(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok: return WriteResult::Ok;
        case ReplaceResult::CannotOpen: return WriteResult::CannotCreate;
        case ReplaceResult::WriteFailed:
        case ReplaceResult::ReplaceFailed: return WriteResult::WriteFailed;
        case ReplaceResult::NotRegular: return WriteResult::NotRegular;
        case ReplaceResult::LinkLoop: return WriteResult::LinkLoop;
    }
    return WriteResult::WriteFailed;
}

int ReportExport(WriteResult result) {
    switch (result) {
        case WriteResult::Ok: return 1;
        case WriteResult::CannotCreate:
            ShowMessage("Save Failed: Quarn could not open the file for writing", "ERROR");
            return 0;
        case WriteResult::WriteFailed:
            ShowMessage(kExportWriteFailed, "ERROR");
            return 0;
        case WriteResult::NotRegular:
        case WriteResult::LinkLoop:
            ShowMessage(std::string("Save Failed: ") + WriteRefusalText(result), "ERROR");
            return 0;
    }
    return 0;
}

}  // namespace

const char* WriteRefusalText(WriteResult result) {
    switch (result) {
        case WriteResult::NotRegular: return ReplaceRefusalText(ReplaceResult::NotRegular);
        case WriteResult::LinkLoop: return ReplaceRefusalText(ReplaceResult::LinkLoop);
        default: return nullptr;
    }
}

WriteResult WriteFileBytes(const std::string& path, const void* data, size_t size) {
    // Through a temporary file, so a failed export never costs the user the
    // file that was there before.
    return ToWriteResult(ReplaceFileContents(path, data, size));
}

int WriteMainExportFile(const std::string& path, const std::string& text) {
    return ReportExport(WriteTextFile(path, text));
}

int WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<FilePart> parts;
    for (const auto& [path, text] : files) parts.push_back({path, text.data(), text.size()});
    return ReportExport(ToWriteResult(ReplaceFiles(parts).result));
}
