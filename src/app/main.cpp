#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/QuarnApp.h"

// `quarn-editor [FILE]`: the desktop editor, started by `quarn` and
// `quarn FILE`.  The headless commands live in `quarn` itself.

namespace {

constexpr char kNoDisplay[] = "quarn: cannot open a display; the headless commands are dump, convert, render, run\n";

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// QT_QPA_PLATFORM may name one platform or a list ("wayland;xcb"), each
// with options after a colon ("offscreen:fontengine=freetype").  The ones
// listed here draw without a window system.
bool HeadlessPlatformChosen() {
    static const char* const kHeadless[] = {"offscreen", "minimal", "minimalegl", "eglfs",
                                            "linuxfb",   "vnc",     "vkkhrdisplay"};
    const char* value = std::getenv("QT_QPA_PLATFORM");
    if (!value) return false;
    const std::string list = value;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        for (const char* h : kHeadless)
            if (name == h) return true;
        start = end + 1;
    }
    return false;
}

// While the application object connects to the display, Qt's messages are
// held back: when no display can be had, Qt would abort with a core dump
// after several lines of its own, and the user gets the one line above
// instead.  Once the connection stands, the held messages are told as Qt
// would have told them.
std::vector<std::string> held;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        _exit(1);
    }
    held.push_back(qFormatLogMessage(type, context, text).toStdString());
}

void TellHeldMessages() {
    for (const std::string& line : held) std::fprintf(stderr, "%s\n", line.c_str());
    held.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !HeadlessPlatformChosen()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    QuarnApp app(argc, argv);
    qInstallMessageHandler(previous);
    TellHeldMessages();
    if (!app.InitInstance()) return 1;
    return app.exec();
}
