#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Subcommands.h"

namespace {

const char kUsage[] =
    "usage:\n"
    "  quarn [FILE]                                  start the editor (FILE opened as File, Open does)\n"
    "  quarn dump    [--answer ok|cancel] FILE       open FILE headless, print the JSON state\n"
    "  quarn convert [--answer ok|cancel] IN OUT     open IN, then save it as OUT\n"
    "  quarn render  FILE --view top|back|right|perspective [--mode wireframe|solid|sketch|textured]\n"
    "                [--size WxH] [--zoom PERCENT] -o OUT.png\n"
    "  quarn run     [--answer ok|cancel] SCRIPT     play a session script headless\n";

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Subcommand kSubcommands[] = {
    {"dump", RunDump},
    {"convert", RunConvert},
    {"render", RunRender},
    {"run", RunScript},
};

}  // namespace

bool IsCliSubcommand(int argc, char** argv) {
    if (argc < 2) return false;
    for (const Subcommand& s : kSubcommands)
        if (std::strcmp(argv[1], s.name) == 0) return true;
    return std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
}

void PrintUsage(FILE* out) { std::fputs(kUsage, out); }

int QuarnCliMain(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    for (const Subcommand& s : kSubcommands)
        if (std::strcmp(argv[1], s.name) == 0) return s.run(argc - 2, argv + 2);
    std::fprintf(stderr, "quarn: unknown subcommand \"%s\"\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
