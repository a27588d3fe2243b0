#pragma once
#include <string>

// The formats `quarn convert --to` writes.  A format is named by the
// extension that makes the document save in it; one that this build cannot
// write yet is listed too, so that asking for it gets a clear answer.  A
// writer that joins the document's formats is made available here.
struct ConvertTarget {
    const char* extension;  // as given to --to, and the saved file's
    const char* formatName;
    bool available;
};

// The target for `extension` (lower case), or nullptr for one never known.
const ConvertTarget* FindConvertTarget(const std::string& extension);

// "obj|qrn|vib": the available extensions, for messages.
std::string AvailableConvertTargets();
