// `quarn dump` and `quarn convert`: open a file headless as File, Open does,
// print its state or save it again as File, Save As does.  Message boxes go
// to standard error as "CAPTION: TEXT" and take the answer of --answer.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/JsonState.h"
#include "cli/Subcommands.h"
#include "document/QuarnDoc.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Arguments {
    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<std::string> files;
    std::string imagePrefix;
};

// Reads [--answer ok|cancel] and the file names, and for `withImagePrefix`
// the batch conversion's own --image-prefix TAG; false for anything else.
bool ParseArguments(int argc, char** argv, size_t fileCount, Arguments& out, bool withImagePrefix = false) {
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        if (withImagePrefix && std::strcmp(a, "--image-prefix") == 0) {
            if (i + 1 >= argc || !IsImagePrefix(argv[i + 1])) return false;
            out.imagePrefix = argv[++i];
        } else if (std::strcmp(a, "--answer") == 0) {
            if (i + 1 >= argc) return false;
            const char* v = argv[++i];
            if (std::strcmp(v, "ok") == 0) {
                out.answer = MessageAnswer::Ok;
            } else if (std::strcmp(v, "cancel") == 0) {
                out.answer = MessageAnswer::Cancel;
            } else {
                return false;
            }
        } else if (a[0] == '-' && a[1] != '\0') {
            return false;
        } else {
            out.files.emplace_back(a);
        }
    }
    return out.files.size() == fileCount;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "quarn: %s\n", problem);
    PrintUsage(stderr);
    return kExitUsage;
}

// Every box is printed as it is shown and answered with --answer where the
// box has that button, else with its default button.
void SetUpMessages(HeadlessMessages& messages, MessageAnswer answer) {
    messages.SetFallback(answer);
    messages.SetEcho([](const HeadlessMessages::Box& box) {
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    });
}

}  // namespace

int RunDump(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, 1, args)) return Usage("dump takes [--answer ok|cancel] FILE");
    HeadlessMessages messages;
    SetUpMessages(messages, args.answer);

    QuarnDoc doc(QuarnDoc::Use::ReadOnce);
    const int result = doc.OnOpenDocument(args.files[0]) == OpenOutcome::Opened ? 1 : 0;

    JsonStateOptions options;
    options.withResult = true;
    options.result = result;
    options.messages = JsonMessages(messages.Boxes());
    if (!PrintJsonState(stdout, doc, options)) {
        std::fputs("quarn: could not write the state\n", stderr);
        return kExitFailed;
    }
    return result ? kExitOk : kExitFailed;
}

int RunConvert(int argc, char** argv) {
    if (IsBatchConvert(argc, argv)) return RunBatchConvert(argc, argv);
    Arguments args;
    if (!ParseArguments(argc, argv, 2, args, true)) return Usage("convert takes [--answer ok|cancel] IN OUT");
    HeadlessMessages messages;
    SetUpMessages(messages, args.answer);

    QuarnDoc doc(QuarnDoc::Use::ReadOnce);
    doc.heldImagePrefix = args.imagePrefix;
    if (doc.OnOpenDocument(args.files[0]) != OpenOutcome::Opened) return kExitFailed;
    return doc.OnSaveDocument(args.files[1]) ? kExitOk : kExitFailed;
}
