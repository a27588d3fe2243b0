// The headless command line reaches these formats through the document's
// choice of reader and writer.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/ReadModelFile.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/ThreeDsFiles.h"
#include "platform/MessageBox.h"

namespace {

// Runs `quarn ARGS` in `dir`; answers the exit status, with standard output
// in `out` and standard error in `err`.
int Quarn(const TempDir& dir, const std::string& args, std::string& out, std::string& err) {
    const std::string command = "cd '" + dir.Path() + "' && '" QUARN_BINARY "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    out = ReadText(dir / "out.txt");
    err = ReadText(dir / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CommandLineTest, ConvertTurnsA3dsFileIntoObjAndMtl) {
    TempDir dir;
    WriteBytes(dir / "ship.3ds", TwoMeshFile());
    std::string out, err;
    ASSERT_EQ(Quarn(dir, "convert ship.3ds ship.obj", out, err), 0) << err;
    // Two vertices are in no face: the prompt is shown and answered OK.
    EXPECT_NE(err.find("WARNING: Model: 2 unused verts found."), std::string::npos) << err;
    ASSERT_TRUE(FileExists(dir / "ship.mtl"));
    EXPECT_NE(ReadText(dir / "ship.mtl").find("newmtl hull\n"), std::string::npos);

    HeadlessMessages boxes;
    auto doc = NewDoc();
    ASSERT_EQ(doc->ApplyRead(ReadModelFile(dir / "ship.obj")), 1);
    EXPECT_EQ(doc->model.polyCount, 4);
    EXPECT_EQ(doc->model.VertexCount(), 10);
}

TEST(CommandLineTest, DumpReportsWhatEachReaderSaid) {
    TempDir dir;
    WriteBytes(dir / "bad.3ds", TwoMeshFile(ThreeDsFault::ChildPastParent));
    WriteText(dir / "tri.obj", "v 20 0 0\nv 0 20 0\nv 0 0 20\nf 1 2 3\n");
    std::string out, err;
    EXPECT_EQ(Quarn(dir, "dump bad.3ds", out, err), 1);
    EXPECT_NE(err.find("ERROR: Open Failed:  could not load file"), std::string::npos) << err;
    ASSERT_EQ(Quarn(dir, "dump tri.obj", out, err), 0) << err;
    EXPECT_NE(out.find("\"result\": 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"colour\": 10066329"), std::string::npos) << out;  // 0x999999
    ASSERT_EQ(Quarn(dir, "convert tri.obj tri.vib", out, err), 0) << err;
    EXPECT_NE(ReadText(dir / "tri.vib").find("Declare tri = Solid ["), std::string::npos);
}
