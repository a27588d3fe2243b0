#pragma once
#include <string>

// The editor is a program of its own, `quarn-editor`, installed in the same
// folder as `quarn`, so that the headless commands never load the desktop's
// libraries.  StartEditor replaces this process with it, the arguments
// passed on unchanged; it returns only when that failed (having said why)
// and answers the exit status then.
int StartEditor(int argc, char** argv);

// The editor program beside the running one (found through the running
// program's own file, whatever the name it was started by), or "" when the
// running program cannot be found.
std::string EditorPathBesideSelf();
