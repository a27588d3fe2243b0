#include "cli/Cli.h"

// The headless `quarn`: the subcommands without the desktop shell.
int main(int argc, char** argv) { return QuarnCliMain(argc, argv); }
