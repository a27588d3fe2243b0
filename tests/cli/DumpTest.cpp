// `quarn dump` and `quarn convert` as a user calls them: the built binary,
// its standard output, standard error and exit status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "document/NativeBuilder.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Text(const std::string& path) {
    const std::vector<uint8_t> b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

class DumpTest : public ::testing::Test {
protected:
    // Runs the binary through the shell with both streams sent to files, then reads the files
    // back. `args` goes into the command line unquoted so that one string can carry several
    // arguments, which is why callers wrap each path in Quote. The next call overwrites the two
    // files, but an Outcome holds its own copies, so two runs can be compared.
    Outcome Quarn(const std::string& args) {
        const std::string out = folder.File("stdout.txt");
        const std::string err = folder.File("stderr.txt");
        const std::string command = std::string("'") + QUARN_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
        Outcome r;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code itself, so it is decoded before a
        // test compares it with 0, 1 or 2; -1 stands for anything but a normal exit.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Text(out);
        r.err = Text(err);
        return r;
    }
    // The path must hold no single quote, as that would end the quoting early.
    std::string Quote(const std::string& path) const { return "'" + path + "'"; }

    TempFolder folder;
};

// A textured triangle in surface 4 and one vertex no poly uses.
FileBytes Sample() {
    Layout l{5};
    FileBytes b = l.Header({"hull.pcx"}, 1);
    b.I32(4).I32(1);
    l.Vertex(b, 0, 0, 0, 2);
    l.Vertex(b, 3, 0, 0, 2);
    // 0.1f has no exact binary form, so the state shows 0.100000001. It also tilts the triangle:
    // the edges (3, 0, 0) and (0, 0.1, 1) have the cross product (0, -3, 0.3), which normalises to
    // the (0, -0.995, 0.0995) expected at its three corners.
    l.Vertex(b, 0, 0.1f, 1, 2);
    l.Vertex(b, 7, 7, 7, 2);
    // The poly's geometry is written as zeros, yet kSampleState expects a real centroid and plane,
    // so they have to be worked out from the corners: the centroid is (0 + 3 + 0) / 3 = 1, then
    // 0.1 / 3 and 1 / 3.
    FileBytes& out = b;
    // Corner-wise u and v, so the record is spelled out here.
    out.U32(0x41).P3(0, 0, 0).F64(0).F64(0).F64(0).F64(0).F64(0).U32(0x123456).I32(0).I32(3);
    // Three corner indices, then all u, then all v: u is 0, 1, 0.5 and v is 0.25, 0, 1.
    out.I32(0).I32(1).I32(2).F32(0).F32(1).F32(0.5f).F32(0.25f).F32(0).F32(1);
    out.U32(4).U32(1).U32(0).I32(-1);
    Layout::Surface(out, 4, "wing\n\"x\"", 0x00FF00, 1);
    return b;
}

// A raw string, so \n inside a text is a backslash and an n, as JSON escapes it, while the line
// breaks between members are real.
const char kSampleState[] = R"({
  "result": 1,
  "messages": [
    {"caption": "WARNING", "text": "Model: 1 unused verts found.\nPress OK to delete.", "answer": "cancel"}
  ],
  "modified": false,
  "undo": {"position": 0, "redo": 0, "undoLabel": "", "redoLabel": ""},
  "vertices": [
    {"p": [0, 0, 0], "n": [0, -0.995037198, 0.0995037183], "flags": 2, "selected": 0},
    {"p": [3, 0, 0], "n": [0, -0.995037198, 0.0995037183], "flags": 2, "selected": 0},
    {"p": [0, 0.100000001, 1], "n": [0, -0.995037198, 0.0995037183], "flags": 2, "selected": 0},
    {"p": [7, 7, 7], "n": [9, 9, 9], "flags": 2, "selected": 0}
  ],
  "polys": [
    {"verts": [0, 1, 2], "u": [0, 1, 0.5], "v": [0.25, 0, 1], "flags": 65, "colour": 1193046, "texture": 0, "state": 1, "surface": 4, "selected": 0, "secondaryFlags": 0, "secondaryTexture": -1, "centroid": [1, 0.0333333351, 0.333333343], "plane": [0, 0, -0.99503719006318503, 0.099503720489039466]}
  ],
  "textures": [
    {"name": "hull.pcx", "width": 0, "height": 0}
  ],
  "surfaces": [
    {"id": 0, "name": "default", "colour": 16777215, "props": 0, "selected": 0},
    {"id": 4, "name": "wing\n\"x\"", "colour": 65280, "props": 1, "selected": 0}
  ]
}
)";

}  // namespace

TEST_F(DumpTest, DumpPrintsTheStateInItsFixedFormatAndEchoesBoxes) {
    const std::string path = folder.File("sample.qrn");
    WriteBytes(path, Sample().bytes);
    // Cancel keeps the unused vertex, so 7, 7, 7 stays in the state and "modified" is false.
    const Outcome r = Quarn("dump --answer cancel " + Quote(path));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kSampleState);
    EXPECT_EQ(r.err, "WARNING: Model: 1 unused verts found.\nPress OK to delete.\n");
}

TEST_F(DumpTest, DumpAnswersOkByDefault) {
    const std::string path = folder.File("sample.qrn");
    WriteBytes(path, Sample().bytes);
    const Outcome r = Quarn("dump " + Quote(path));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(R"("text": "Model: 1 unused verts found.\nPress OK to delete.", "answer": "ok"})"),
              std::string::npos);
    EXPECT_EQ(r.out.find("[7, 7, 7]"), std::string::npos) << "the unused vertex was deleted";
}

TEST_F(DumpTest, AFailedOpenIsReportedWithStatusOne) {
    const Outcome r = Quarn("dump " + Quote(folder.File("absent.qrn")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ERROR: Open Failed:  could not open file\n");
    // rfind from position 0 can match only at the start, so this tests a prefix: a failed open
    // still prints a state, with result 0.
    EXPECT_EQ(r.out.rfind("{\n  \"result\": 0,\n  \"messages\": [\n    {\"caption\": \"ERROR\", \"text\": "
                          "\"Open Failed:  could not open file\", \"answer\": \"ok\"}\n  ],\n",
                          0),
              0u)
        << r.out;
}

// A file that names a missing library on every line gives one box for it,
// on standard error and in the state alike.
TEST_F(DumpTest, AFailureAFileRepeatsIsToldOnce) {
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // The index wraps at 1500, so gone0 to gone499 come twice. gone0 to gone1023 fill the limit of
    // 1024 and gone1024 goes past it, yet each of the two messages is expected once.
    for (int i = 0; i < 2000; ++i) obj += "mtllib gone" + std::to_string(i % 1500) + ".mtl\n";
    const std::string path = folder.File("m.obj");
    WriteBytes(path, std::vector<uint8_t>(obj.begin(), obj.end()));
    const Outcome r = Quarn("dump " + Quote(path));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "ERROR: Open Failed:  could not open file\n"
              "ERROR: Open Failed:  too many material libraries (max 1024)\n");
    EXPECT_NE(r.out.find("  \"messages\": [\n"
                         "    {\"caption\": \"ERROR\", \"text\": \"Open Failed:  could not open file\", \"answer\": \"ok\"},\n"
                         "    {\"caption\": \"ERROR\", \"text\": \"Open Failed:  too many material libraries (max 1024)\", "
                         "\"answer\": \"ok\"}\n  ],\n"),
              std::string::npos)
        << r.out;
}

TEST_F(DumpTest, WrongArgumentsGiveStatusTwo) {
    // This file is never made, so a command that got as far as opening it would give status 1;
    // status 2 shows the arguments were refused first.
    const std::string path = Quote(folder.File("x.qrn"));
    for (const std::string& args : {std::string("dump"), "dump " + path + " " + path, "dump --answer maybe " + path,
                                    std::string("dump --answer"), "dump --verbose " + path, std::string("convert ") + path,
                                    "convert --answer yes " + path + " " + path}) {
        SCOPED_TRACE(args);
        const Outcome r = Quarn(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST_F(DumpTest, ConvertWritesVersion5WithTheSameState) {
    // A version 3 file in, a version 5 file out, holding the same model.
    Layout l{3};
    FileBytes b = l.Header({"a.pcx"}, 1);
    b.I32(3).I32(1);
    l.Vertex(b, 0, 0, 0);
    l.Vertex(b, 1, 0, 0);
    l.Vertex(b, 0, 1, 0);
    Layout::PolyRecord p;
    p.verts = {0, 1, 2};
    p.texture = 0;
    p.surface = 2;
    l.Poly(b, p);
    Layout::Surface(b, 2, "fin", 0xFF, 0);
    const std::string in = folder.File("old.qrn");
    const std::string out = folder.File("new.qrn");
    WriteBytes(in, b.bytes);

    const Outcome c = Quarn("convert " + Quote(in) + " " + Quote(out));
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(Text(out).substr(0, 4), "QRN5");
    // All three vertices are used by the poly, so neither dump has an unused-vertex message that
    // could make the two states differ.
    const Outcome before = Quarn("dump " + Quote(in));
    const Outcome after = Quarn("dump " + Quote(out));
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.out, before.out);
}

TEST_F(DumpTest, ConvertFailuresGiveStatusOneAndWriteNothing) {
    const std::string out = folder.File("new.qrn");
    const Outcome missing = Quarn("convert " + Quote(folder.File("absent.qrn")) + " " + Quote(out));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "ERROR: Open Failed:  could not open file\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    const std::string in = folder.File("sample.qrn");
    WriteBytes(in, Sample().bytes);
    const Outcome noFolder = Quarn("convert " + Quote(in) + " " + Quote(folder.File("none/new.qrn")));
    EXPECT_EQ(noFolder.status, 1);
    // Searched for rather than compared whole, since the sample holds an unused vertex whose
    // warning may come first.
    EXPECT_NE(noFolder.err.find("ERROR: Save Failed: Quarn could not open the file for writing\n"), std::string::npos);
}
