#pragma once
#include <string>
#include <utility>
#include <vector>

#include "formats/ModelFile.h"

// What the text writers share: the naming of the files they write beside
// each other, and writing them all at once so that a failed write is
// noticed and leaves no half-written file behind.

// The longest path a writer accepts, the system's own limit; longer ones get
// "file name too long".
constexpr size_t kMaxExportPath = 4095;

struct ExportPath {
    std::string directory;  // SplitFolder's, '/' looked for first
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

// The message for a file the writer could not finish.
constexpr const char* kExportWriteFailed = "Save Failed: Quarn could not write the whole file";

// Writes the files of an export together (path, text; the companions before
// the main file that names them): none replaces its old file unless all are
// written.  A failure carries its "Save Failed: ..." message.
FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files);
