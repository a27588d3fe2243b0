#pragma once
#include <string>

// A path as the folder the companion files of a format live in and the file
// name.  Paths from either system are taken, so both '/' and '\' end a
// folder; in a path holding both, the one looked for first decides.  (The
// OBJ reader looks for '\' first, the writers for '/', and files already
// made depend on each.)
enum class SeparatorFirst { Slash, Backslash };

struct PathParts {
    std::string folder;  // up to and including the separator, or empty
    std::string name;    // the rest
};

PathParts SplitFolder(const std::string& path, SeparatorFirst first);
