#pragma once
#include <string>

// The formats `quarn convert --to` knows.  A format is named by the
// extension that makes the document save in it; whether this build can write
// it is the table of formats' answer, so a writer that joins that table is
// available here with no change.
struct ConvertTarget {
    const char* extension;  // as given to --to, and the saved file's
    const char* formatName;
};

// The target for `extension` (lower case), or nullptr for one never known.
const ConvertTarget* FindConvertTarget(const std::string& extension);

// True when the table of formats has a writer that a file of this
// extension is saved with.
bool ConvertTargetAvailable(const ConvertTarget& target);

// "qrn|obj|vib|...": the available extensions, for messages.
std::string AvailableConvertTargets();
