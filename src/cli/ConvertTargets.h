#pragma once
#include <string>

struct FileFormat;

// The words `quarn convert --to` takes: the extensions of every format the
// table writes (formats/FormatTable.h), so a writer that joins that table
// is a target here with no change.  The converted file takes the word as
// its extension, and so is saved in that format.

// The format `word` (lower case) saves in, or nullptr for no target.
const FileFormat* FindConvertTarget(const std::string& word);

// "qrn|obj|vib|...": the targets, the native one first, for messages.
std::string AvailableConvertTargets();
// "obj|qrn|vib|...": the same as the usage text shows them, the native
// word second, where it has always stood.
std::string UsageConvertTargets();
