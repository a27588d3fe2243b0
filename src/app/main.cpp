#include "app/QuarnApp.h"
#include "cli/Cli.h"

// `quarn dump|convert|render|run ...` runs headless and never creates a
// window (nor the application object that would look for a display);
// `quarn` and `quarn FILE` start the editor.
int main(int argc, char** argv) {
    if (IsCliSubcommand(argc, argv)) return QuarnCliMain(argc, argv);
    QuarnApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
