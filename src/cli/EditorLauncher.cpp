/*
 * Finds the editor beside the running program and replaces this process with it, so whatever
 * follows execv runs only when that failed.
 */
#include "cli/EditorLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "cli/SelfPath.h"

namespace {

constexpr char kEditorName[] = "quarn-editor";

}  // namespace

std::string EditorPathBesideSelf() {
    const std::string path = RunningProgramPath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // The slash is kept: a path of /opt/bin/quarn gives /opt/bin/quarn-editor.
    return path.substr(0, slash + 1) + kEditorName;
}

int StartEditor(int argc, char** argv) {
    (void)argc;
    const std::string editor = EditorPathBesideSelf();
    if (!editor.empty()) execv(editor.c_str(), argv);
    // errno is read before another call can change it; an empty path never reached execv, so it
    // counts as ENOENT.
    const int error = editor.empty() ? ENOENT : errno;
    const char* name = editor.empty() ? kEditorName : editor.c_str();
    if (error == ENOENT)
        std::fprintf(stderr,
                     "quarn: the editor is not installed (%s); the headless commands are dump, convert, render, run\n",
                     name);
    else
        std::fprintf(stderr, "quarn: cannot start the editor %s: %s\n", name, std::strerror(error));
    return 1;
}
