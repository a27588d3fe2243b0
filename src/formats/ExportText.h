#pragma once
#include <string>
#include <utility>
#include <vector>

// What the text writers share: the naming of the files they write beside
// each other, and writing a whole file at once so that a failed write is
// noticed and leaves no half-written file behind.

// The longest path a writer accepts, the system's own limit; longer ones get
// "file name too long".
constexpr size_t kMaxExportPath = 4095;

struct ExportPath {
    std::string directory;  // up to and including the last '/' (else '\'), or empty
    std::string base;       // from there to the first `lower` or `upper` extension
};

ExportPath SplitExportPath(const std::string& path, const char* lower, const char* upper);

// Text built in memory with printf-style pieces.
class TextOut {
public:
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Put(const char* text) { text_ += text; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

enum class WriteResult {
    Ok,
    CannotCreate,
    WriteFailed,
    NotRegular,  // a pipe, device or socket is never written over
    LinkLoop,    // links that never end at a file
};

// Why a file was refused (NotRegular, LinkLoop), to follow "Save Failed: ";
// nullptr for the other results.
const char* WriteRefusalText(WriteResult result);

// Writes the text as the file, replacing an old one only when every byte is
// written; on failure the old file (if any) is untouched.
WriteResult WriteTextFile(const std::string& path, const std::string& text);
// The same for any bytes.
WriteResult WriteFileBytes(const std::string& path, const void* data, size_t size);

// The message for a file the writer could not finish.
constexpr const char* kExportWriteFailed = "Save Failed: Quarn could not write the whole file";

// Writes the main file of an export and tells the user when it fails
// ("Save Failed: ..."); answers 1 when it was written, else 0.
int WriteMainExportFile(const std::string& path, const std::string& text);

// Writes the files of an export together (path, text; the companions before
// the main file that names them): none replaces its old file unless all are
// written.  Tells the user when it fails; answers 1 when all were written.
int WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files);
