/*
 * Turns the arguments of `quarn render` into a RenderJob and runs it. RunRender hands them to
 * Parse, which fills the job option by option through the small text parsers and stops at the
 * first error. Nothing is opened or drawn until the whole list has passed. The process limits are
 * then set from the picture's size, and RunRenderJob does the work under them. The exit status is
 * 2 for bad arguments, 3 for a reached limit, and otherwise what the job answers.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cli/RenderJob.h"
#include "cli/ResourceLimits.h"
#include "cli/Subcommands.h"
#include "views/PaneKind.h"
#include "views/ViewSettings.h"

namespace {

// The largest picture the command draws: far beyond any pane on a screen.
constexpr int kMaxRenderSide = 8192;

// Answers the usage status itself, so that a caller can print and leave Parse in one return.
int Wrong(const char* what, const char* value = nullptr, bool laterOption = false) {
    // A null value leaves the quotes out, while an empty one prints "". Callers pass "" for a
    // missing value so that the message still ends in something quoted.
    if (value)
        std::fprintf(stderr, "quarn render: %s \"%s\"\n", what, value);
    else
        std::fprintf(stderr, "quarn render: %s\n", what);
    if (laterOption)
        PrintFullUsage(stderr);
    else
        PrintUsage(stderr);
    return 2;
}

// The errors of the camera options show the usage that lists them.
int WrongCamera(const char* what, const char* value = nullptr) { return Wrong(what, value, true); }

bool ParseInt(const char* text, int& value) {
    // Without this test an empty text would pass as 0: strtol would stop at once, on the
    // terminating zero.
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Anything left after the digits refuses the text, so "12px" fails. A number too large for
    // long comes back as its limit and falls outside the range, which also keeps the cast to int
    // exact.
    if (*end || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) x = std::strchr(text, 'X');
    if (!x) return false;
    // For "640x480" this holds "640" and the height starts after the x. A side left empty, as in
    // "x480", is refused by ParseInt.
    const std::string a(text, x);
    return ParseInt(a.c_str(), w) && ParseInt(x + 1, h) && w > 0 && h > 0 && w <= kMaxRenderSide &&
           h <= kMaxRenderSide;
}

bool ParseDouble(const char* text, double& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", and overflows to infinity; none of these may reach the
    // camera.
    if (*end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// "YAW,PITCH" in degrees.
bool ParseOrbit(const char* text, double& yaw, double& pitch) {
    const char* comma = std::strchr(text, ',');
    if (!comma) return false;
    const std::string first(text, comma);
    return ParseDouble(first.c_str(), yaw) && ParseDouble(comma + 1, pitch) && std::abs(yaw) <= 1e6 &&
           std::abs(pitch) <= 1e6;
}

// "RRGGBB" (or "#RRGGBB"), hexadecimal.
bool ParseColour(const char* text, ColorRef& colour) {
    if (*text == '#') ++text;
    // Six digits keep the value within 24 bits, so the red part below needs no mask.
    if (std::strlen(text) != 6) return false;
    unsigned value = 0;
    for (const char* c = text; *c; ++c) {
        const char d = *c;
        const int digit = d >= '0' && d <= '9' ? d - '0'
                          : d >= 'a' && d <= 'f' ? d - 'a' + 10
                          : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // FF8000 gives red 255, green 128 and blue 0.
    colour = Rgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 255), static_cast<int>(value & 255));
    return true;
}

// Answers 0 when the arguments are good, else the exit status.
int Parse(int argc, char** argv, RenderJob& args) {
    // The job's defaults are valid choices too, so only these flags tell a given --view or --zoom
    // from an absent one.
    bool haveView = false, haveZoom = false;
    // Reading starts at argv[0], so the caller must have dropped the program and command names;
    // either would be taken for the file.
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        // Steps i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like; at the end of the list the answer is null.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(a, "--view") == 0) {
            const char* v = value();
            const PaneKind* kind = v ? PaneKindByWord(v, WordCase::Exact) : nullptr;
            if (!kind) return Wrong("unknown view", v ? v : "");
            args.kind = kind->kind;
            haveView = true;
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
            haveZoom = true;
        } else if (std::strcmp(a, "--orbit") == 0) {
            const char* v = value();
            if (!v || !ParseOrbit(v, args.camera.yaw, args.camera.pitch))
                return WrongCamera("--orbit takes YAW,PITCH in degrees, not", v ? v : "");
            args.camera.haveOrbit = true;
        } else if (std::strcmp(a, "--distance") == 0) {
            const char* v = value();
            if (!v || !ParseDouble(v, args.camera.distance) || !(args.camera.distance > 0))
                return WrongCamera("--distance takes a positive number, not", v ? v : "");
            args.camera.haveDistance = true;
        } else if (std::strcmp(a, "--fit") == 0) {
            args.camera.fit = true;
        } else if (std::strcmp(a, "--background") == 0) {
            const char* v = value();
            ColorRef colour = 0;
            if (!v || !ParseColour(v, colour)) return WrongCamera("--background takes RRGGBB, not", v ? v : "");
            args.background = colour;
        } else if (std::strcmp(a, "--no-label") == 0) {
            args.label = false;
        } else if (std::strcmp(a, "--ref") == 0) {
            args.references = true;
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
            // A lone "-" arrives here as a file name, since only a longer word counts as an
            // option.
            args.file = a;
        } else {
            return Wrong("more than one file", a);
        }
    }
    if (args.file.empty()) return Wrong("no file given");
    if (!haveView) return Wrong("--view is required");
    if (args.out.empty()) return Wrong("-o OUT.png is required");
    // Checked after the loop because options come in any order, and --view may follow --orbit.
    if ((args.camera.haveOrbit || args.camera.haveDistance) && !PaneKindOf(args.kind).IsPerspective())
        return WrongCamera("--orbit and --distance need --view perspective");
    if (args.camera.fit && haveZoom) return WrongCamera("--fit chooses the zoom itself: leave out --zoom");
    return 0;
}

}  // namespace

int RunRender(int argc, char** argv) {
    RenderJob job;
    if (const int status = Parse(argc, argv, job)) return status;
    // Must follow Parse, which sets the size, and precede the job's allocations. The largest
    // picture, 8192 x 8192, has 67108864 pixels: 1024 MB on top of the base 512 MB, and 33 seconds
    // on top of 5.
    LimitResourcesForPicture("quarn render", job.width, job.height);
    try {
        return RunRenderJob(job, "quarn render");
    } catch (const std::bad_alloc&) {
        // Also reached when RunRenderJob itself throws because the perspective view got no surface
        // or depth buffer.
        return ReportMemoryLimit("quarn render");
    }
}
