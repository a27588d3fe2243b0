/*
 * Routes a command line by its first argument. One table of names and functions serves both
 * WantsEditor, which tells whether the editor should start, and QuarnCliMain, which runs the
 * command, so the two agree on what a subcommand is. A subcommand gets the arguments after its own
 * name, and its return value becomes the exit status. Help and version go to standard output; an
 * unknown first word or a missing one brings the full usage on standard error and status 2.
 */
#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/ConvertTargets.h"
#include "cli/Subcommands.h"
#include "views/PaneKind.h"

namespace {

// The usage the program always printed, which the errors of its first
// commands keep printing as they were, and what later versions added.  The
// pane words are the pane-kind table's.
std::string Usage() {
    return "usage:\n"
           "  quarn [FILE]                                  start the editor (FILE opened as File, Open does)\n"
           "  quarn dump    [--answer ok|cancel] FILE       open FILE headless, print the JSON state\n"
           "  quarn convert [--answer ok|cancel] IN OUT     open IN, then save it as OUT\n"
           "  quarn render  FILE --view " +
           PaneWordChoice() +
           " [--mode wireframe|solid|sketch|textured]\n"
           "                [--size WxH] [--zoom PERCENT] -o OUT.png\n"
           "  quarn run     [--answer ok|cancel] SCRIPT     play a session script headless\n";
}
// The words of --to are the format table's.
std::string UsageAdded() {
    return "  quarn render  ... [--orbit YAW,PITCH] [--distance D] [--fit] [--background RRGGBB] [--no-label] [--ref]\n"
           "  quarn convert [--answer ok|cancel] --to " +
           UsageConvertTargets() +
           " -o FOLDER [--jobs N] FILE...\n"
           "                                                convert many files, several at once\n"
           "  quarn thumbnail IN OUT.png SIZE               a fitted, textured picture for file managers\n"
           "  quarn --version | -V                          print the version\n"
           "  quarn --help | -h                             print this help\n";
}

const char kVersion[] = "Quarn " QUARN_VERSION "\n";

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

// A row here is dispatched by QuarnCliMain and at the same time no longer taken by WantsEditor as
// a file to open. A file that is itself called "dump" has to be given as "./dump" to reach the
// editor.
const Subcommand kSubcommands[] = {
    {"dump", RunDump},
    {"convert", RunConvert},
    {"render", RunRender},
    {"run", RunScript},
    {"thumbnail", RunThumbnail},
};

bool Is(const char* arg, const char* longName, const char* shortName) {
    return std::strcmp(arg, longName) == 0 || std::strcmp(arg, shortName) == 0;
}

const Subcommand* FindSubcommand(const char* name) {
    for (const Subcommand& s : kSubcommands)
        if (std::strcmp(name, s.name) == 0) return &s;
    return nullptr;
}

// "-" alone is a file name, as it is to most tools.
bool IsOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

}  // namespace

void PrintUsage(FILE* out) { std::fputs(Usage().c_str(), out); }

void PrintFullUsage(FILE* out) {
    std::fputs(Usage().c_str(), out);
    std::fputs(UsageAdded().c_str(), out);
}

bool WantsEditor(int argc, char** argv) {
    if (argc < 2) return true;
    // An unknown option such as "--foo" answers false, so that it ends as an error message and not
    // as a file name.
    return !FindSubcommand(argv[1]) && !IsOption(argv[1]);
}

int QuarnCliMain(int argc, char** argv) {
    if (argc < 2) {
        PrintFullUsage(stderr);
        return 2;
    }
    const char* first = argv[1];
    // Drops the program name and the subcommand: for "quarn dump a.qrn" RunDump sees argc 1 and
    // argv[0] "a.qrn".
    if (const Subcommand* s = FindSubcommand(first)) return s->run(argc - 2, argv + 2);
    if (Is(first, "--help", "-h")) {
        PrintFullUsage(stdout);
        // Standard output may be buffered, so a full disk can show only at the flush; the status
        // reports it.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (Is(first, "--version", "-V")) {
        std::fputs(kVersion, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (IsOption(first))
        std::fprintf(stderr, "quarn: unknown option \"%s\"\n", first);
    else
        std::fprintf(stderr, "quarn: unknown subcommand \"%s\"\n", first);
    PrintFullUsage(stderr);
    return 2;
}
