#pragma once

// The `quarn` command line.  The headless subcommands (dump, convert,
// render, run, thumbnail) and the Unix options (--version, --help) are
// answered here; anything else is the editor's to start.

// True when the arguments ask for the editor: none at all, or a first one
// that is neither a subcommand nor an option (a file to open).
bool WantsEditor(int argc, char** argv);

// Runs a subcommand or an option and answers the exit status: 0 success,
// 1 the open or save failed, 2 wrong arguments.
int QuarnCliMain(int argc, char** argv);
