#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/Subcommands.h"
#include "document/QuarnDoc.h"
#include "image/Color.h"
#include "platform/MessageBox.h"
#include "platform/PaneHost.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PaneLayout.h"
#include "views/PanePicture.h"

namespace {

// The largest picture the command draws: far beyond any pane on a screen.
constexpr int kMaxRenderSide = 8192;

struct RenderArgs {
    std::string file;
    std::string out;
    ViewKind kind = ViewKind::Top;
    bool haveView = false;
    bool haveMode = false;
    RenderMode mode = RenderMode::Sketch;
    int width = kPaneInitialWidth;
    int height = kPaneInitialHeight;
    int zoom = 100;
    MessageAnswer answer = MessageAnswer::Ok;
};

int Wrong(const char* what, const char* value = nullptr) {
    if (value)
        std::fprintf(stderr, "quarn render: %s \"%s\"\n", what, value);
    else
        std::fprintf(stderr, "quarn render: %s\n", what);
    PrintUsage(stderr);
    return 2;
}

bool ParseInt(const char* text, int& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) x = std::strchr(text, 'X');
    if (!x) return false;
    const std::string a(text, x);
    return ParseInt(a.c_str(), w) && ParseInt(x + 1, h) && w > 0 && h > 0 && w <= kMaxRenderSide &&
           h <= kMaxRenderSide;
}

// Answers 0 when the arguments are good, else the exit status.
int Parse(int argc, char** argv, RenderArgs& args) {
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(a, "--view") == 0) {
            const char* v = value();
            if (!v || !ViewKindFromName(v, args.kind)) return Wrong("unknown view", v ? v : "");
            args.haveView = true;
        } else if (std::strcmp(a, "--mode") == 0) {
            const char* v = value();
            if (!v || !RenderModeFromName(v, args.mode)) return Wrong("unknown mode", v ? v : "");
            args.haveMode = true;
        } else if (std::strcmp(a, "--size") == 0) {
            const char* v = value();
            if (!v || !ParseSize(v, args.width, args.height)) return Wrong("bad size", v ? v : "");
        } else if (std::strcmp(a, "--zoom") == 0) {
            const char* v = value();
            if (!v || !ParseInt(v, args.zoom) || args.zoom < kZoomMinPercent || args.zoom > kZoomMaxPercent)
                return Wrong("zoom must be 10 to 1000 percent, not", v ? v : "");
        } else if (std::strcmp(a, "-o") == 0) {
            const char* v = value();
            if (!v) return Wrong("-o needs a file name");
            args.out = v;
        } else if (std::strcmp(a, "--answer") == 0) {
            const char* v = value();
            if (v && std::strcmp(v, "ok") == 0)
                args.answer = MessageAnswer::Ok;
            else if (v && std::strcmp(v, "cancel") == 0)
                args.answer = MessageAnswer::Cancel;
            else
                return Wrong("--answer takes ok or cancel, not", v ? v : "");
        } else if (a[0] == '-' && a[1]) {
            return Wrong("unknown option", a);
        } else if (args.file.empty()) {
            args.file = a;
        } else {
            return Wrong("more than one file", a);
        }
    }
    if (args.file.empty()) return Wrong("no file given");
    if (!args.haveView) return Wrong("--view is required");
    if (args.out.empty()) return Wrong("-o OUT.png is required");
    return 0;
}

}  // namespace

int RunRender(int argc, char** argv) {
    RenderArgs args;
    if (const int status = Parse(argc, argv, args)) return status;

    HeadlessMessages messages;
    messages.SetFallback(args.answer);
    messages.SetEcho([](const HeadlessMessages::Box& box) {
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    });

    InstallStandardPalette();
    EditorSession session;
    SetZoomPercent(session.view, args.zoom);

    QuarnDoc doc;
    doc.OnNewDocument();
    if (!doc.OnOpenDocument(args.file)) {
        std::fprintf(stderr, "quarn render: could not open \"%s\"\n", args.file.c_str());
        return 1;
    }

    RecordingPaneHost host(args.width, args.height);
    ModelView view(session, doc, args.kind, &host);
    if (args.haveMode && view.IsPerspective()) view.SetRenderMode(args.mode);
    view.OnCreate();
    view.OnSize(args.width, args.height);
    // The editor's panes start with the origin in their middle.
    view.CenterView();

    PanePicture picture(args.width, args.height);
    PaintPane(view, picture);
    if (!WritePng(picture, args.out)) {
        std::fprintf(stderr, "quarn render: could not write \"%s\"\n", args.out.c_str());
        return 1;
    }
    return 0;
}
