// `quarn` as a Unix tool: its options, its exit statuses, the editor it
// starts, and the libraries its headless commands load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ConvertTargets.h"
#include "cli/Process.h"
#include "document/NativeBuilder.h"
#include "formats/FormatTable.h"

namespace {

namespace fs = std::filesystem;

const char kNoDisplay[] = "quarn: cannot open a display; the headless commands are dump, convert, render, run\n";

// No window system and no headless Qt platform either.
const EnvChanges kNoDisplayEnv = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                  {"QT_QPA_PLATFORM", std::nullopt}};

std::vector<std::string> Quarn(std::vector<std::string> args) {
    args.insert(args.begin(), QUARN_BINARY);
    return args;
}

TEST(ConventionsTest, OptionsAnswerOnTheRightStreamWithTheRightStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool usageOnStdout;
        const char* exactOut;  // or nullptr
        const char* inErr;     // a text standard error holds, or "" for none at all
    };
    const Case cases[] = {
        {{"--version"}, 0, false, "Quarn 1.6.2\n", ""},
        {{"-V"}, 0, false, "Quarn 1.6.2\n", ""},
        {{"--help"}, 0, true, nullptr, ""},
        {{"-h"}, 0, true, nullptr, ""},
        {{"--bogus"}, 2, false, "", "quarn: unknown option \"--bogus\"\nusage:\n"},
        {{"-x", "model.qrn"}, 2, false, "", "usage:\n  quarn [FILE]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const ProcessOutcome r = RunProcess(Quarn(c.args), kNoDisplayEnv);
        EXPECT_EQ(r.status, c.status);
        if (c.exactOut) {
            EXPECT_EQ(r.out, c.exactOut);
        }
        if (c.usageOnStdout) {
            EXPECT_EQ(r.out.rfind("usage:\n", 0), 0u) << r.out;
            for (const char* word : {"quarn dump", "quarn convert", "quarn render", "quarn run", "--version"})
                EXPECT_NE(r.out.find(word), std::string::npos) << word;
        }
        if (*c.inErr) {
            EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// The headless program links no Qt library; the editor does, which shows
// that the listing would reveal one.
TEST(ConventionsTest, HeadlessProgramLinksNoQt) {
    const ProcessOutcome cli = RunProcess({"/usr/bin/ldd", QUARN_BINARY});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_NE(cli.out.find("libc.so"), std::string::npos) << cli.out;
    EXPECT_EQ(cli.out.find("libQt"), std::string::npos) << cli.out;
    if (!fs::exists(EditorBinary())) GTEST_SKIP() << "built without the editor";
    const ProcessOutcome editor = RunProcess({"/usr/bin/ldd", EditorBinary()});
    EXPECT_NE(editor.out.find("libQt6Widgets"), std::string::npos) << editor.out;
}

// Without a display the editor says so in one line instead of aborting;
// reaching that line shows that `quarn` and `quarn FILE` started it, also
// through a link to `quarn` in another folder.
TEST(ConventionsTest, EditorWithoutDisplaySaysSoInOneLine) {
    if (!fs::exists(EditorBinary())) GTEST_SKIP() << "built without the editor";
    TempFolder folder;
    const std::string link = folder.File("quarn");
    fs::create_symlink(QUARN_BINARY, link);
    struct Case {
        std::vector<std::string> args;
        EnvChanges env;
    };
    EnvChanges xcbChosen = kNoDisplayEnv;
    xcbChosen["QT_QPA_PLATFORM"] = "xcb";
    EnvChanges unreachable = kNoDisplayEnv;
    unreachable["DISPLAY"] = ":7391";
    const Case cases[] = {
        {{QUARN_BINARY}, kNoDisplayEnv},
        {{QUARN_BINARY, "model.qrn"}, kNoDisplayEnv},
        {{link, "model.qrn"}, kNoDisplayEnv},
        {{QUARN_BINARY}, xcbChosen},
        {{QUARN_BINARY}, unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + std::to_string(c.args.size()));
        const ProcessOutcome r = RunProcess(c.args, c.env, folder.Path().string());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, kNoDisplay);
        EXPECT_EQ(r.out, "");
    }
}

TEST(ConventionsTest, MissingEditorIsNamedNotCrashedInto) {
    TempFolder folder;
    const std::string alone = folder.File("quarn");
    fs::copy_file(QUARN_BINARY, alone);
    fs::permissions(alone, fs::perms::owner_all);
    const ProcessOutcome r = RunProcess({alone, "model.qrn"}, kNoDisplayEnv);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the editor is not installed (" + folder.File("quarn-editor") + ")"), std::string::npos)
        << r.err;
    // The headless commands still work from there.
    EXPECT_EQ(RunProcess({alone, "--version"}).out, "Quarn 1.6.2\n");
}

}  // namespace

namespace {

std::string SourceFile(const std::string& name) { return ReadWhole(std::string(QUARN_SOURCE_DIR) + "/" + name); }

// Every subcommand and option the usage lists is in the manual page and is
// offered by the shell's completion.
TEST(ConventionsTest, ManualPageAndCompletionKnowEveryOption) {
    const ProcessOutcome help = RunProcess(Quarn({"--help"}));
    ASSERT_EQ(help.status, 0);
    std::set<std::string> words;
    std::istringstream split(help.out);
    for (std::string w; split >> w;) {
        // "[--mode", "wireframe|solid", "--view", "-o", "-V"...
        w.erase(0, w.find_first_not_of("["));
        const size_t end = w.find_first_of("]|");
        if (end != std::string::npos) w.erase(end);
        if (w.size() > 1 && w[0] == '-' && w != "--") words.insert(w);
    }
    for (const char* subcommand : {"dump", "convert", "render", "run", "thumbnail"}) words.insert(subcommand);
    ASSERT_GT(words.size(), 12u);

    std::string manual = SourceFile("data/quarn.1");
    for (size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.replace(at, 2, "-");
    const std::string completion = SourceFile("data/quarn.bash-completion");
    for (const std::string& w : words) {
        SCOPED_TRACE(w);
        EXPECT_NE(manual.find(w), std::string::npos) << "not in the manual page";
        EXPECT_NE(completion.find(w), std::string::npos) << "not in the completion";
    }
    EXPECT_NE(manual.find(".TH QUARN 1"), std::string::npos);
}

}  // namespace

namespace {

// The text between the first `open` after `from` and the `close` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& open, const std::string& close) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return "";
    const size_t start = text.find(open, at);
    if (start == std::string::npos) return "";
    const size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? "" : text.substr(start + open.size(), end - start - open.size());
}

}  // namespace

// The shell's completion offers the format table's files and words: every
// extension a reader takes, in both cases, where it completes a model to
// open, and the words of convert --to as the usage gives them; the manual
// page names each extension of the table.
TEST(ConventionsTest, CompletionAndManualPageKnowEveryFormat) {
    const std::string completion = SourceFile("data/quarn.bash-completion");
    const std::string models = Between(completion, "local models=", "'@(", ")'");
    ASSERT_FALSE(models.empty());
    std::string manual = SourceFile("data/quarn.1");
    for (const FileFormat& f : FileFormats()) {
        for (const char* e : f.extensions) {
            SCOPED_TRACE(e);
            std::string upper = e;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const std::string words = "|" + models + "|";
            if (f.read) {
                EXPECT_NE(words.find(std::string("|") + e + "|"), std::string::npos);
                EXPECT_NE(words.find("|" + upper + "|"), std::string::npos);
            }
            EXPECT_NE(manual.find(std::string(".") + e), std::string::npos) << "not in the manual page";
        }
    }
    std::string to = UsageConvertTargets();
    std::replace(to.begin(), to.end(), '|', ' ');
    EXPECT_EQ(Between(completion, "--to)", "compgen -W '", "'"), to);
}
