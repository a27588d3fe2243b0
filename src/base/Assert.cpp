/*
 * Ends a failed assertion: one line to stderr, then abort, with no return.
 */
#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>

void AssertionFailed(const char* condition, const char* why, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, why, condition);
    std::fflush(stderr);
    std::abort();
}
