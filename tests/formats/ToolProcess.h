#pragma once
// Other programs that the format tests run as whole processes, when they are
// installed: what they make of our files is the test.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// True when `tool` is a command on the PATH.
inline bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether a command's standard error goes into RunTool's output or is dropped.
enum class ToolErrors { Dropped, Kept };

// Runs a shell command; answers its exit status (-1 when it did not exit)
// and fills `output` with what it printed on standard output, and on
// standard error too when `errors` keeps it.
inline int RunTool(const std::string& command, std::string& output, ToolErrors errors) {
    output.clear();
    const char* redirect = errors == ToolErrors::Kept ? " 2>&1" : " 2>/dev/null";
    FILE* p = popen((command + redirect).c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
