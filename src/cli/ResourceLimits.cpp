#include "cli/ResourceLimits.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so that a limit on address space would stop every sanitised run.
#if defined(__SANITIZE_ADDRESS__)
#define QUARN_LIMIT_ADDRESS_SPACE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_LIMIT_ADDRESS_SPACE 0
#endif
#endif
#ifndef QUARN_LIMIT_ADDRESS_SPACE
#define QUARN_LIMIT_ADDRESS_SPACE 1
#endif

namespace {

// Written from the signal handler, so it is made in advance.
char timeMessage[160];
size_t timeMessageLength = 0;

void OnTimeLimit(int) {
    ssize_t ignored = write(STDERR_FILENO, timeMessage, timeMessageLength);
    (void)ignored;
    _exit(kExitLimitReached);
}

// Lowers the soft limit to `value` (and the hard one to `hard`) where they
// are higher now.
void Lower(int resource, rlim_t value, rlim_t hard) {
    rlimit now{};
    if (getrlimit(resource, &now) != 0) return;
    rlimit next = now;
    if (next.rlim_max == RLIM_INFINITY || next.rlim_max > hard) next.rlim_max = hard;
    if (next.rlim_cur == RLIM_INFINITY || next.rlim_cur > value) next.rlim_cur = value;
    if (next.rlim_cur > next.rlim_max) next.rlim_cur = next.rlim_max;
    setrlimit(resource, &next);
}

}  // namespace

void LimitResources(const char* command, size_t extraBytes, unsigned extraSeconds) {
    const unsigned seconds = kCpuLimitSeconds + extraSeconds;
    const int n = std::snprintf(timeMessage, sizeof timeMessage, "%s: stopped after %u seconds of processor time\n",
                                command, seconds);
    timeMessageLength = n > 0 ? std::min(static_cast<size_t>(n), sizeof timeMessage - 1) : 0;
    struct sigaction action {};
    action.sa_handler = OnTimeLimit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXCPU, &action, nullptr);
    // The soft limit sends SIGXCPU; the hard one, a second later, ends a
    // process that could not take the signal.
    Lower(RLIMIT_CPU, seconds, seconds + 1);
#if QUARN_LIMIT_ADDRESS_SPACE
    const rlim_t bytes = static_cast<rlim_t>(kMemoryLimitBytes + extraBytes);
    Lower(RLIMIT_AS, bytes, bytes);
#else
    (void)extraBytes;
#endif
}

void LimitResourcesForPicture(const char* command, int width, int height) {
    constexpr size_t kBytesPerPixel = 16;
    constexpr size_t kPixelsPerExtraSecond = 2000000;
    const size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    LimitResources(command, kBytesPerPixel * pixels, static_cast<unsigned>(pixels / kPixelsPerExtraSecond));
}

int ReportMemoryLimit(const char* command) {
    // The limit in force, which may be lower than ours when the caller set one.
    rlimit now{};
    if (getrlimit(RLIMIT_AS, &now) == 0 && now.rlim_cur != RLIM_INFINITY)
        std::fprintf(stderr, "%s: stopped: more memory needed than the limit of %llu MB\n", command,
                     static_cast<unsigned long long>(now.rlim_cur >> 20));
    else
        std::fprintf(stderr, "%s: stopped: out of memory\n", command);
    return kExitLimitReached;
}
