#pragma once
#include <string>

// The file of the running program, found through /proc/self/exe whatever the
// name it was started by; "" when it cannot be found.
std::string RunningProgramPath();
