// The thumbnailer entry's command line, run as a file manager runs it: %i,
// %o and %s filled in, the exit status, what it prints, what it reads and
// what it leaves behind.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/PngPixels.h"
#include "cli/Process.h"
#include "document/NativeBuilder.h"

namespace {

namespace fs = std::filesystem;

// The Exec line of the entry `make install` writes, naming the built program.
std::vector<std::string> ExecLine(const std::string& in, const std::string& out, const std::string& size) {
    std::ifstream entry(std::string(QUARN_SOURCE_DIR) + "/data/quarn.thumbnailer.in");
    std::string line, exec;
    while (std::getline(entry, line))
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
    std::vector<std::string> words;
    std::istringstream split(exec);
    for (std::string w; split >> w;) {
        if (w == "@QUARN_BINARY@") w = QUARN_BINARY;
        if (w == "%i") w = in;
        if (w == "%o") w = out;
        if (w == "%s") w = size;
        words.push_back(w);
    }
    return words;
}

// A 16 x 16 PCX of red and green squares (palette entries 1 and 2).
std::vector<uint8_t> CheckerPcx() {
    FileBytes b;
    b.U8(10).U8(5).U8(1).U8(8).U16(0).U16(0).U16(15).U16(15).U16(72).U16(72).Zeros(48).U8(0).U8(1).U16(16).U16(1);
    b.Zeros(128 - b.bytes.size());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b.U8(uint8_t(1 + (x / 4 + y / 4) % 2));
    b.U8(12).U8(0).U8(0).U8(0).U8(255).U8(0).U8(0).U8(0).U8(255).U8(0).Zeros(768 - 9);
    return b.bytes;
}

const char kTexturedBox[] =
    "mtllib box.mtl\n"
    "v 0 0 0\nv 80 0 0\nv 80 50 0\nv 0 50 0\nv 0 0 30\nv 80 0 30\nv 80 50 30\nv 0 50 30\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl skin\n"
    "f 1/1 4/2 3/3 2/4\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\nf 2/1 3/2 7/3 6/4\nf 3/1 4/2 8/3 7/4\nf 4/1 1/2 5/3 8/4\n";

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

bool Reddish(uint32_t c) { return ((c >> 16) & 255) > 2 * ((c >> 8) & 255) + 20; }

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        models = folder.Path() / "models";
        fs::create_directories(models);
        std::ofstream(models / "box.obj") << kTexturedBox;
        std::ofstream(models / "box.mtl") << "newmtl skin\nKd 1 1 1\nmap_Kd skin.pcx\n";
        WriteBytes((models / "skin.pcx").string(), CheckerPcx());
        const ProcessOutcome made = RunProcess({QUARN_BINARY, "convert", "box.obj", "box.qrn"}, {}, models.string());
        ASSERT_EQ(made.status, 0) << made.err;
        fs::remove(models / "box.obj");
        fs::remove(models / "box.mtl");
    }

    TempFolder folder;
    fs::path models;
};

TEST_F(ThumbnailTest, EntryCommandDrawsTheTexturedModelAndLeavesNothingElse) {
    const std::string out = (models / "box.png").string();
    // A file manager starts it from wherever it runs; the textures come from
    // beside the model, not from there.
    fs::create_directories(folder.Path() / "elsewhere");
    WriteBytes(folder.File("elsewhere/skin.pcx"), std::vector<uint8_t>(200, 0));
    const ProcessOutcome r =
        RunProcess(ExecLine((models / "box.qrn").string(), out, "128"), {}, folder.File("elsewhere"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Names(models), (std::set<std::string>{"box.qrn", "skin.pcx", "box.png"}));
    const PngPixels p = ReadPngPixels(out);
    ASSERT_EQ(p.width, 128);
    ASSERT_EQ(p.height, 128);
    int red = 0;
    for (uint32_t c : p.rgb) red += Reddish(c);
    EXPECT_GT(red, 128 * 128 / 20) << "the texture is not drawn";
}

// As GNOME's sandbox shows it: the model alone, renamed, `/` the current
// folder.  Its polys are drawn in their own colour, shaded.
TEST_F(ThumbnailTest, ModelAloneUnderAnotherNameIsStillDrawn) {
    fs::create_directories(folder.Path() / "alone");
    fs::copy_file(models / "box.qrn", folder.Path() / "alone" / "gnome-desktop-file-to-thumbnail");
    const std::string out = folder.File("alone/out.png");
    const ProcessOutcome r = RunProcess(ExecLine(folder.File("alone/gnome-desktop-file-to-thumbnail"), out, "256"),
                                        {}, "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    const PngPixels p = ReadPngPixels(out);
    ASSERT_EQ(p.width, 256);
    const uint32_t background = p.At(0, 0);
    std::set<uint32_t> shades;
    int covered = 0;
    for (uint32_t c : p.rgb) {
        if (c == background) continue;
        ++covered;
        shades.insert(c);
        const int r8 = (c >> 16) & 255, g8 = (c >> 8) & 255, b8 = c & 255;
        EXPECT_LE(std::abs(r8 - g8) + std::abs(g8 - b8), 8) << std::hex << c;
    }
    EXPECT_GT(covered, 256 * 256 / 10);
    EXPECT_GE(shades.size(), 2u);
}

TEST_F(ThumbnailTest, FailuresWriteNothingAndSayWhy) {
    WriteBytes(folder.File("junk.qrn"), std::vector<uint8_t>{'Q', 'R', 'N', '5', 1, 2, 3});
    struct Case {
        std::string in, size;
        int status;
    };
    const Case cases[] = {
        {folder.File("junk.qrn"), "128", 1},
        {folder.File("missing.qrn"), "128", 1},
        {(models / "box.qrn").string(), "0", 2},
        {(models / "box.qrn").string(), "99999", 2},
        {(models / "box.qrn").string(), "12x", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " " + c.size);
        const std::string out = folder.File("never.png");
        const ProcessOutcome r = RunProcess(ExecLine(c.in, out, c.size));
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err, "");
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"junk.qrn", "models"}));
}

#if !defined(__SANITIZE_ADDRESS__)
// A picture that needs more memory than the limit ends with its own status
// and message, not with an abort.
TEST_F(ThumbnailTest, MemoryLimitEndsWithStatusThree) {
    const std::string out = folder.File("big.png");
    // prlimit lowers the limit further for this one run; the thumbnailer
    // only ever lowers limits, so the lower one holds.
    std::vector<std::string> args = {"/usr/bin/prlimit", "--as=100000000", "--"};
    for (const std::string& w : ExecLine((models / "box.qrn").string(), out, "4096")) args.push_back(w);
    const ProcessOutcome r = RunProcess(args);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("quarn thumbnail: stopped: more memory needed than the limit of 95 MB"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
}
#endif

}  // namespace
