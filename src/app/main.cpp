#include "cli/Cli.h"

// `quarn` with a subcommand runs headless; the desktop shell comes later.
int main(int argc, char** argv) { return QuarnCliMain(argc, argv); }
