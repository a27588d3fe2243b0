// Running out of memory refuses the one action that needed it and the session
// goes on.  Each case plays its set-up in a child process, then lowers the
// child's address space to a little above what it holds and plays the step
// that needs more: the child must come through (exit 0), show the box, and
// leave the state as it was before the step (the JSON state compared).

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Process.h"
#include "ScriptFolder.h"
#include "cli/SessionPlayer.h"
#include "image/Bitmap.h"
#include "image/Color.h"
#include "image/PngEncode.h"

// The sanitiser's shadow memory needs far more address space than any limit
// set here, so these cases do not run under it.
#if defined(__SANITIZE_ADDRESS__)
#define QUARN_OOM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_OOM_SANITIZED 1
#endif
#endif
#ifndef QUARN_OOM_SANITIZED
#define QUARN_OOM_SANITIZED 0
#endif

namespace {

// Room left above what the child holds when the step starts: enough for the
// box and the bookkeeping of a refusal, far too little for a step that grows
// the model by megabytes or decodes a large picture.
constexpr long kHeadroomBytes = 3L << 20;

// Three cylinders of 16 sectors and 72 rings: about 3500 polys, which
// Subdivide makes four times as many (still within the model's capacity).
const std::vector<std::string> kLargeModel = {
    "command Cylinder", "set 1039 72", "set 1040 16", "ok",  //
    "command Cylinder", "set 1039 72", "set 1040 16", "ok",  //
    "command Cylinder", "set 1039 72", "set 1040 16", "ok",  //
    "command Select All"};

long VirtualBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7)) * 1024;
    return 0;
}

// The state without the message log, which the refused step adds to.
std::string StateWithoutMessages(SessionPlayer& player) {
    const std::string state = player.State();
    const size_t from = state.find("\"modified\"");
    return from == std::string::npos ? state : state.substr(from);
}

// A paletted PNG of one colour, w x h: a few kilobytes on disk, w*h*3 bytes
// once decoded.
void WriteFlatPng(const std::string& path, int w, int h) {
    Bitmap image;
    image.SetIndexed(w, h, nullptr);
    const std::vector<uint8_t> bytes = EncodeIndexedPng(image, StandardPalette, false);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class MemoryRefusalTest : public ScriptFolderTest {
protected:
    MemoryRefusalTest() : ScriptFolderTest("quarn_oom_") {}

    struct Outcome {
        int status = -1;
        std::string before, after;  // states around the step
        std::string messages;       // every box of the step, "CAPTION: TEXT" a line
    };

    // Plays `setup` freely and `step` under the lowered limit, in a child.
    Outcome PlayLimited(const std::vector<std::string>& setup, const std::vector<std::string>& step) {
        const std::string before = Path("before.json"), after = Path("after.json"), boxes = Path("boxes.txt");
        const pid_t pid = fork();
        if (pid == 0) {
            // Large blocks come from the system and go back to it when
            // freed, so the limit leaves exactly the headroom asked for.
            mallopt(M_MMAP_THRESHOLD, 64 * 1024);
            mallopt(M_TRIM_THRESHOLD, 64 * 1024);
            SessionPlayer player(nullptr);
            if (player.Play(setup) != SessionPlayer::kPlayed) {
                std::ofstream(boxes) << "set-up: " << player.Error() << "\n";
                _exit(10);
            }
            std::ofstream(before) << StateWithoutMessages(player);
            const size_t shown = player.Messages().size();
            malloc_trim(0);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = static_cast<rlim_t>(VirtualBytes() + kHeadroomBytes);
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(11);
            const int played = player.Play(step);
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_AS, &limit);
            std::ofstream(after) << StateWithoutMessages(player);
            std::ofstream out(boxes);
            for (size_t i = shown; i < player.Messages().size(); ++i)
                out << player.Messages()[i].caption << ": " << player.Messages()[i].text << "\n";
            out.close();
            _exit(played);
        }
        Outcome o;
        int raw = 0;
        if (pid > 0 && waitpid(pid, &raw, 0) == pid) o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        o.before = ReadWhole(before);
        o.after = ReadWhole(after);
        o.messages = ReadWhole(boxes);
        return o;
    }
};

TEST_F(MemoryRefusalTest, ACommandOpenOrImportThatRunsOutOfMemoryLeavesTheDocumentAsItWas) {
    if (QUARN_OOM_SANITIZED) GTEST_SKIP() << "the sanitiser needs more address space than any limit";
    // The large model saved by a session of its own, so that what it freed
    // is not room the open and the import below may take; then a small
    // document for them to read the large one back into under the limit.
    std::vector<std::string> save = kLargeModel;
    save.push_back("command Subdivide");
    save.push_back("saveas " + Path("large.qrn"));
    ASSERT_EQ(PlayLimited(save, {}).status, 0);
    const std::vector<std::string> saved = {"command Cube", "ok", "command Select All", "answer no"};

    struct Case {
        const char* name;
        std::vector<std::string> setup;
        std::vector<std::string> step;
        std::string box;
    };
    const std::vector<Case> cases = {
        {"Subdivide", kLargeModel, {"command Subdivide"}, "ERROR: Not enough memory for Subdivide\n"},
        {"undo step at full depth", [] {
             std::vector<std::string> lines = kLargeModel;
             for (int i = 0; i < 12; ++i) lines.push_back("command Flip Normal");
             return lines;
         }(),
         {"command Subdivide"}, "ERROR: Not enough memory for Subdivide\n"},
        {"open", saved, {"open " + Path("large.qrn")},
         "Quarn: Save changes to Untitled?\nERROR: Not enough memory to open large.qrn\n"},
        {"import", saved, {"import " + Path("large.qrn")}, "ERROR: Not enough memory to import large.qrn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = PlayLimited(c.setup, c.step);
        ASSERT_EQ(o.status, 0) << o.messages;
        EXPECT_EQ(o.messages, c.box);
        ASSERT_FALSE(o.before.empty());
        // The states run to megabytes: only where they part is shown.
        const auto parted = std::mismatch(o.before.begin(), o.before.end(), o.after.begin(), o.after.end());
        EXPECT_TRUE(o.after == o.before) << "the states part at: "
                                         << std::string(parted.first, parted.first + std::min<ptrdiff_t>(
                                                                          200, o.before.end() - parted.first));
    }
}

TEST_F(MemoryRefusalTest, ATextureThatDoesNotFitIsAMissingImageAndTheSessionGoesOn) {
    if (QUARN_OOM_SANITIZED) GTEST_SKIP() << "the sanitiser needs more address space than any limit";
    WriteFlatPng(Path("hull.png"), 4096, 2048);
    const Outcome o = PlayLimited({"command Cube", "ok"},
                                  {"command Texture", "file " + Path("hull.png"), "click 1048", "cancel",
                                   "command Cube", "ok"});
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.messages, "ERROR: Not enough memory to load the texture hull.png\n");
    // The slot stays, without an image, as for a file that cannot be read;
    // the cube made afterwards shows the session went on.
    EXPECT_NE(o.after.find("{\"name\": \"hull.png\", \"width\": 0, \"height\": 0}"), std::string::npos) << o.after;
    EXPECT_NE(o.after.find("\"undo\": {\"position\": 3"), std::string::npos) << o.after;
}

TEST_F(MemoryRefusalTest, QuarnRunUnderALimitedAddressSpaceRefusesLargeTexturesInsteadOfAborting) {
    if (QUARN_OOM_SANITIZED) GTEST_SKIP() << "the sanitiser needs more address space than any limit";
    // Each picture takes 64 MB once held and about 192 MB more to decode:
    // under a 400 MB address space the first fits and the last cannot.
    const std::vector<std::string> names = {"a.png", "b.png", "c.png", "d.png"};
    std::string script = "command Cube\nok\ncommand Texture\n";
    WriteFlatPng(Path(names[0]), 8192, 8192);
    for (const std::string& name : names) {
        if (name != names[0]) std::filesystem::copy_file(Path(names[0]), Path(name));
        script += "file " + Path(name) + "\nclick 1048\n";
    }
    script += "ok\ncommand Cube\nok\ndump " + Path("state.json") + "\n";
    Write("session.txt", script);

    const std::string errPath = Path("err.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit limit{400000L * 1024, 400000L * 1024};
        setrlimit(RLIMIT_AS, &limit);
        if (!freopen(errPath.c_str(), "w", stderr)) _exit(125);
        execl(QUARN_BINARY, QUARN_BINARY, "run", Path("session.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    const std::string err = ReadWhole(errPath);
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    // A picture the box names is a missing image, every other one is whole;
    // the lines after them were played: the second cube is in the state.
    const std::string state = Read("state.json");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const bool refused = err.find("ERROR: Not enough memory to load the texture " + name + "\n") != std::string::npos;
        if (name == names.front()) {
            EXPECT_FALSE(refused);
        }
        if (name == names.back()) {
            EXPECT_TRUE(refused);
        }
        const std::string side = refused ? "0" : "8192";
        EXPECT_NE(state.find("{\"name\": \"" + name + "\", \"width\": " + side + ", \"height\": " + side + "}"),
                  std::string::npos)
            << err;
    }
    size_t vertices = 0;
    for (size_t at = state.find("{\"p\": "); at != std::string::npos; at = state.find("{\"p\": ", at + 1)) ++vertices;
    EXPECT_EQ(vertices, 16u);
}

}  // namespace
