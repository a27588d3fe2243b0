#include "cli/Cli.h"
#include "cli/EditorLauncher.h"
#include "cli/MemoryReuse.h"

// `quarn`: the headless subcommands run here, in a program that links no
// desktop library; `quarn` alone and `quarn FILE` start the editor program.
int main(int argc, char** argv) {
    if (WantsEditor(argc, argv)) return StartEditor(argc, argv);
    ReuseFreedMemory();
    return QuarnCliMain(argc, argv);
}
