/*
 * Resolves the kernel's link to the running executable.
 */
#include "cli/SelfPath.h"

#include <climits>
#include <unistd.h>

std::string RunningProgramPath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    // readlink writes no terminator, so n gives the length.
    return std::string(self, static_cast<size_t>(n));
}
