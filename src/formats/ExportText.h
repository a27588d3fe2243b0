#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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

// Text built in memory piece by piece.  Numbers are spelled as printf
// spells them in the C locale, without printf: an export at capacity makes
// hundreds of thousands of them, and parsing a format string for each was
// most of its time.
class TextOut {
public:
    void Reserve(size_t bytes);
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    // As printf("%*.*f", width, precision, value).
    void Fixed(double value, int width, int precision);
    // As printf("%lld", value).
    void Int(int64_t value);
    std::string_view Text() const { return {text_.get(), used_}; }

private:
    // At least `bytes` of room after the text.
    char* Room(size_t bytes) {
        if (size_ - used_ < bytes) Grow(bytes);
        return text_.get() + used_;
    }
    void Grow(size_t bytes);

    // The first used_ bytes are the text; the buffer is not cleared ahead of
    // it, so a large reservation costs only what is written.
    std::unique_ptr<char[]> text_;
    size_t size_ = 0, used_ = 0;
};

// A name as a line of text can hold it: control characters (bytes 1 to 31
// and 127), which could end the line or hide what follows, and any character
// of `alsoReplaced` (a quote where the format quotes names) become '_'.
std::string WritableName(std::string_view name, std::string_view alsoReplaced = {});

// The names one export wrote otherwise than the model holds them, so that
// the save can say so.  Each distinct name is told once.
class NameChanges {
public:
    // The name as it is to be written; a changed one is noted.
    std::string Write(const std::string& name, std::string_view alsoReplaced = {});
    // Adds the message listing the changes (none when there were none).
    void Tell(FileWrite& written) const;

private:
    std::vector<std::pair<std::string, std::string>> changed_;
};

// Names listed in the message; the rest are counted.
constexpr size_t kNameChangesListed = 8;

// Writes the files of an export together (path, text; the companions before
// the main file that names them): none replaces its old file unless all are
// written.  A failure carries its "Save Failed: ..." message.
FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string_view>>& files);
FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files);
