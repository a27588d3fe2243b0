#include "cli/Subcommands.h"

// Not part of this build yet.
int RunRender(int, char**) { std::fputs("quarn: this subcommand is not available yet\n", stderr); return 2; }
