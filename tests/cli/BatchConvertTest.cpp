// quarn convert --to EXT -o FOLDER FILE...: many files at once, each result
// as the one-file form writes it, messages prefixed by the file's name, the
// failures listed, a progress line only on a terminal.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli/Process.h"
#include "document/NativeBuilder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process on small models written into a scratch folder and
// judges it from outside, by exit status, captured streams and the files left behind. The fixture
// fills `in` before a test starts; Convert runs there, so inputs go by bare names, and most runs
// send their results to `out`. Batch results are compared with one-file conversions or with an
// earlier batch run rather than with stored files. The terminal test bypasses Convert and starts
// the program itself, because standard error must then be a pseudo-terminal.
class BatchConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        in = folder.Path() / "in";
        out = folder.Path() / "out";
        fs::create_directories(in);
        fs::create_directories(out);
        Write("tri.obj", "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n");
        Write("quad.obj", "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nf 1 2 3 4\n");
        // One vertex no face uses: the open asks, on two lines.
        Write("extra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nf 1 2 3\n");
        Write("broken.qrn", "QRN5 and then nothing of a model");
        // The one-file form makes tri.qrn, whose stem matches tri.obj so that a batch holding both
        // collides. A fatal failure here keeps the test body from running.
        ASSERT_EQ(RunProcess({QUARN_BINARY, "convert", "tri.obj", "tri.qrn"}, {}, in.string()).status, 0);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child process reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(in / name) << text; }
    ProcessOutcome Convert(std::vector<std::string> args) {
        args.insert(args.begin(), {QUARN_BINARY, "convert"});
        return RunProcess(args, {}, in.string());
    }

    TempFolder folder;
    fs::path in, out;
};

TEST_F(BatchConvertTest, EveryFileComesOutAsTheOneFileFormWritesIt) {
    for (const char* ext : {"obj", "vib", "qrn"}) {
        SCOPED_TRACE(ext);
        const ProcessOutcome r = Convert({"--to", ext, "-o", out.string(), "--jobs", "2", "tri.obj", "quad.obj",
                                          "extra.obj", "tri.qrn"});
        // tri.obj and tri.qrn both make out/tri.EXT: the second is refused.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // Both lines of the question must carry the prefix and stand next to each other, although
        // two jobs are running.
        EXPECT_NE(r.err.find("extra.obj: WARNING: Model: 1 unused verts found.\nextra.obj: Press OK to delete.\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("tri.qrn: would write"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("quarn convert: 1 of 4 failed:\n  tri.qrn\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << "a progress line, but no terminal";
        // The one-file results go to the scratch folder's top, leaving those in `out` untouched.
        // The expected bytes for "tri" come from tri.obj, so this also shows that the earlier
        // argument keeps the contested name.
        for (const char* name : {"tri", "quad", "extra"}) {
            const std::string file = std::string(name) + "." + ext;
            const std::string source = std::string(name) + ".obj";
            ASSERT_EQ(RunProcess({QUARN_BINARY, "convert", source, folder.File(file)}, {}, in.string()).status, 0);
            EXPECT_EQ(ReadWhole((out / file).string()), ReadWhole(folder.File(file))) << file;
        }
    }
}

// A 4 x 4 BMP of one colour, 24 bits.
std::string FlatBmp(uint8_t red, uint8_t green, uint8_t blue) {
    FileBytes b;
    // The file size is 14 + 40 + 48 = 102 bytes and the pixels start at 54. A row is 4 pixels of 3
    // bytes, 12 in all, already a multiple of four, so no row padding is needed.
    b.Text("BM").U32(14 + 40 + 48).U32(0).U32(14 + 40);
    b.U32(40).I32(4).I32(4).U16(1).U16(24).U32(0).U32(48).U32(0).U32(0).U32(0).U32(0);
    // BMP stores blue first. With one colour throughout, the order of the rows does not matter.
    for (int i = 0; i < 16; ++i) b.U8(blue).U8(green).U8(red);
    return std::string(b.bytes.begin(), b.bytes.end());
}

// Two models that carry different pictures under one name: each member's
// pictures get names no other member can take, so the folder comes out the
// same on every run and for any number of jobs, both pictures kept.
TEST_F(BatchConvertTest, PicturesOfOneNameInTwoModelsKeepTheirOwnFiles) {
    for (const char* who : {"A", "B"}) {
        fs::create_directories(in / ("from" + std::string(who)));
        const std::string at = "from" + std::string(who) + "/";
        Write(at + "m.obj", "mtllib m.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                            "usemtl skin\nf 1/1 2/2 3/3\n");
        Write(at + "m.mtl", "newmtl skin\nKd 1 1 1\nmap_Kd skin.bmp\n");
        Write(at + "skin.bmp", who[0] == 'A' ? FlatBmp(200, 30, 30) : FlatBmp(30, 30, 200));
        // The path is relative to `in`, so A.glb and B.glb land there as inputs for the batch runs
        // below.
        ASSERT_EQ(Convert({at + "m.obj", std::string(who) + ".glb"}).status, 0);
    }
    std::map<std::string, std::string> first;
    // The single-job run comes first and sets the reference; the repeated two-job runs give
    // different scheduling several chances to show.
    for (const char* jobs : {"1", "2", "2", "2", "1", "2"}) {
        SCOPED_TRACE(jobs);
        // Emptying the folder keeps files of the previous run out of this run's listing.
        fs::remove_all(out);
        fs::create_directories(out);
        const ProcessOutcome r = Convert({"--to", "obj", "-o", out.string(), "--jobs", jobs, "A.glb", "B.glb"});
        ASSERT_EQ(r.status, 0) << r.err;
        // Maps file name to whole contents, so comparing two maps catches a missing, extra,
        // renamed or altered file.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(out))
            files[entry.path().filename().string()] = ReadWhole(entry.path().string());
        if (first.empty()) {
            // Each library names a picture of its own, and the two differ.
            std::vector<std::string> pictures;
            for (const char* who : {"A", "B"}) {
                const std::string mtl = files[std::string(who) + ".mtl"];
                const size_t at = mtl.find("map_Kd ");
                ASSERT_NE(at, std::string::npos) << mtl;
                // Skips the 7 characters of "map_Kd " and stops before the newline. With the match
                // at 20 and the newline at 32, the name is the 32 - 20 - 7 = 5 characters from 27.
                const std::string name = mtl.substr(at + 7, mtl.find('\n', at) - at - 7);
                // Checked before the lookups by name below, since operator[] would quietly add an
                // empty entry for an absent file.
                ASSERT_TRUE(files.count(name)) << who << " names " << name;
                pictures.push_back(name);
            }
            EXPECT_NE(pictures[0], pictures[1]);
            EXPECT_NE(files[pictures[0]], files[pictures[1]]);
            first = files;
        }
        EXPECT_EQ(files, first);
    }
}

TEST_F(BatchConvertTest, FailuresAreNamedAndTheOthersStillConverted) {
    // The two unreadable files come first, so quad.obj converts only if the run carries on past
    // failures.
    const ProcessOutcome r =
        Convert({"--answer", "cancel", "--to", "obj", "-o", out.string(), "broken.qrn", "missing.qrn", "quad.obj"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.qrn: ERROR: Open Failed:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("missing.qrn: ERROR: Open Failed:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quarn convert: 2 of 3 failed:\n  broken.qrn\n  missing.qrn\n"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(out / "quad.obj"));
    EXPECT_FALSE(fs::exists(out / "broken.obj"));

    const ProcessOutcome good = Convert({"--to", "qrn", "-o", out.string(), "quad.obj", "tri.obj"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out + good.err, "");

    // Every writer of the table of formats is a target, glTF's included.
    const ProcessOutcome glb = Convert({"--to", "glb", "-o", out.string(), "tri.obj"});
    EXPECT_EQ(glb.status, 0) << glb.err;
    // file_size throws when the file is missing, so this covers its existence too.
    EXPECT_GT(fs::file_size(out / "tri.glb"), 0u);
}

TEST_F(BatchConvertTest, WrongArguments) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* said;
    };
    const std::string o = out.string();
    // Status 2 goes with a command line that is itself wrong. The last case is well formed but
    // names an existing file as the folder, and gives 1.
    const Case cases[] = {
        {{"--to", "png", "-o", o, "tri.obj"}, 2, "--to takes"},
        {{"-o", o, "tri.obj"}, 2, "--to EXT is required"},
        {{"--to", "obj", "tri.obj", "x"}, 2, "-o FOLDER is required"},
        {{"--to", "obj", "-o", o}, 2, "no files given"},
        {{"--to", "obj", "-o", o, "--jobs", "0", "tri.obj"}, 2, "--jobs takes"},
        {{"--to", "obj", "-o", o, "--bogus", "tri.obj"}, 2, "unknown option"},
        {{"--to", "obj", "-o", "tri.obj", "quad.obj"}, 1, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const ProcessOutcome r = Convert(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(out));
}

// On a terminal the progress line counts up and is cleared at the end.
TEST_F(BatchConvertTest, ProgressLineOnlyOnATerminal) {
    // O_NOCTTY keeps this terminal from becoming the test process's controlling one.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The slave side can be opened only after both grantpt and unlockpt.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slaveName = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        const int slave = open(slaveName.c_str(), O_RDWR);
        termios t{};
        tcgetattr(slave, &t);
        t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the bytes as written
        tcsetattr(slave, TCSANOW, &t);
        // Only standard error becomes the terminal; standard output stays the one inherited from
        // the test.
        dup2(slave, STDERR_FILENO);
        // _exit leaves without running the test program's own cleanup in the child. 126 and 127
        // both fail the status check below.
        if (chdir(in.c_str()) != 0) _exit(126);
        execl(QUARN_BINARY, QUARN_BINARY, "convert", "--to", "obj", "-o", out.c_str(), "tri.obj", "quad.obj",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    char buffer[512];
    // Reads until the child is done, before waiting for it, so a full terminal buffer cannot block
    // it. The 20 seconds limit each wait for output, not the whole run.
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // the child closed its side
        seen.append(buffer, static_cast<size_t>(n));
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    // The carriage return goes back to the start of the line and ESC [K erases what is left of the
    // older text.
    EXPECT_NE(seen.find("\rquarn convert: 0 of 2 done\033[K"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\rquarn convert: 2 of 2 done\033[K"), std::string::npos) << seen;
    // The last four bytes are the carriage return, ESC, "[" and "K": an erase with no text after
    // it, which leaves the line blank.
    EXPECT_EQ(seen.substr(seen.size() - 4), "\r\033[K");
}

}  // namespace
