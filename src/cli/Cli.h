#pragma once

// Runs the `quarn` command line (dump, convert, render, run).  With no
// subcommand it prints the usage and answers 0 when `noArgsIsUsage` holds.
// Exit status: 0 success, 1 the open or save failed, 2 wrong arguments.
int QuarnCliMain(int argc, char** argv);

// True when argv names one of the headless subcommands.
bool IsCliSubcommand(int argc, char** argv);
