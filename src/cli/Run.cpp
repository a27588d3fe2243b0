/*
 * Turns the arguments into one script path and one fallback answer, then hands both to a
 * SessionPlayer and returns its status. An argument error returns kBadScript before a player
 * exists, so nothing has been played.
 */
#include <cstring>
#include <string>

#include "cli/SessionPlayer.h"
#include "cli/Subcommands.h"

// quarn run [--answer ok|cancel] SCRIPT: plays a session script headless.
int RunScript(int argc, char** argv) {
    MessageAnswer fallback = MessageAnswer::Ok;
    std::string script;
    // Starts at 0 because argv[0] is already an argument here, not a program name.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--answer") == 0) {
            if (i + 1 >= argc) {
                std::fputs("quarn run: --answer needs ok or cancel\n", stderr);
                return SessionPlayer::kBadScript;
            }
            const char* word = argv[++i];
            if (std::strcmp(word, "ok") == 0) {
                fallback = MessageAnswer::Ok;
            } else if (std::strcmp(word, "cancel") == 0) {
                fallback = MessageAnswer::Cancel;
            } else {
                std::fprintf(stderr, "quarn run: --answer takes ok or cancel, not \"%s\"\n", word);
                return SessionPlayer::kBadScript;
            }
        } else if (script.empty() && argv[i][0] != '\0') {
            // An empty script means none seen yet, so an empty argument or a second path goes to
            // the error below.
            script = argv[i];
        } else {
            std::fprintf(stderr, "quarn run: unexpected argument \"%s\"\n", argv[i]);
            PrintUsage(stderr);
            return SessionPlayer::kBadScript;
        }
    }
    if (script.empty()) {
        std::fputs("quarn run: no script given\n", stderr);
        PrintUsage(stderr);
        return SessionPlayer::kBadScript;
    }
    SessionPlayer player(stderr);
    player.SetFallback(fallback);
    return player.PlayFile(script);
}
