#pragma once
#include <cstddef>

// Limits for the commands that draw files from anywhere (a file manager runs
// the thumbnailer on every file of a folder, downloaded ones too): a bounded
// amount of processor time and of memory, and a clear exit status when the
// work needs more.

// The exit status of a command stopped by its limits.
constexpr int kExitLimitReached = 3;
constexpr unsigned kCpuLimitSeconds = 5;
constexpr size_t kMemoryLimitBytes = size_t(512) << 20;

// Lowers the process's limits (never raises them) to kCpuLimitSeconds +
// `extraSeconds` of processor time and kMemoryLimitBytes + `extraBytes` of
// address space (the extras for what a large picture needs on top of the
// model).  Running out of time prints "COMMAND: ..." and ends with
// kExitLimitReached.
void LimitResources(const char* command, size_t extraBytes = 0, unsigned extraSeconds = 0);

// The limits for drawing a picture of width x height: on top of the ones
// above, 16 bytes a pixel (the picture, the display surface, the depth buffer
// and the encoded file) and a second of processor time every two million
// pixels, so that every size the commands allow can be drawn.
void LimitResourcesForPicture(const char* command, int width, int height);

// Prints that `command` needed more memory than the limit in force and answers
// kExitLimitReached; for the handler of a refused allocation.
int ReportMemoryLimit(const char* command);
