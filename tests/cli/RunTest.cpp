// `quarn run` as a user calls it: the built binary, its standard error and
// its exit status.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "cli/ScriptFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

class RunTest : public ScriptFolderTest {
protected:
    RunTest() : ScriptFolderTest("quarn_run_") {}
    // `env` goes before the program, as VAR='value' words.
    Outcome Run(const std::string& args, const std::string& env = "") {
        const std::string command = "cd '" + folder_.string() + "' && " + env + "'" + QUARN_BINARY + "' run " + args +
                                    " 2>'" + Path("stderr.txt") + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read("stderr.txt")};
    }
};

}  // namespace

TEST_F(RunTest, PlaysAScriptAndWritesItsOutputs) {
    Write("s.qrs", "command Cube\nok\nrender top top.png\ndump state.json\n");
    Outcome r = Run("s.qrs");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(Path("top.png")));
    EXPECT_NE(Read("state.json").find("\"undoLabel\": \"Cube\""), std::string::npos);
}

TEST_F(RunTest, UnknownLineStopsWithStatusTwoAndIsNamed) {
    Write("s.qrs", "command Cube\nok\nwobble 3\ndump state.json\n");
    Outcome r = Run("s.qrs");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wobble 3"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("state.json")));

    Write("d.qrs", "set 1036 5\n");
    r = Run("d.qrs");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("set 1036 5"), std::string::npos) << r.err;
}

TEST_F(RunTest, AnswerOptionAnswersTheBoxesAndTheyArePrinted) {
    // Cancel in the save prompt keeps the cube: the dump still shows it.
    Write("s.qrs", "command Cube\nok\nnew\ndump state.json\n");
    Outcome r = Run("--answer cancel s.qrs");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Quarn: Save changes to Untitled?"), std::string::npos) << r.err;
    EXPECT_NE(Read("state.json").find("\"answer\": \"cancel\""), std::string::npos);
    EXPECT_NE(Read("state.json").find("\"undoLabel\": \"Cube\""), std::string::npos);
}

TEST_F(RunTest, WrongArgumentsAndMissingScripts) {
    EXPECT_EQ(Run("").status, 2);
    EXPECT_EQ(Run("--answer maybe s.qrs").status, 2);
    EXPECT_EQ(Run("a.qrs b.qrs").status, 2);
    Outcome r = Run("missing.qrs");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.qrs"), std::string::npos);
    // An output that cannot be written fails the session, which goes on.
    Write("s.qrs", "dump no/such/folder/state.json\ndump state.json\n");
    EXPECT_EQ(Run("s.qrs").status, 1);
    EXPECT_TRUE(fs::exists(Path("state.json")));
}

TEST_F(RunTest, ExportModelWritesCopiesAndTheDocumentKeepsItsNameAndFlag) {
    // One cube saved, then a second added: the copies carry both, the
    // document stays modified, and Save still writes the native file.
    Write("s.qrs",
          "command Cube\nok\nsaveas ship.qrn\ncommand Cube\nok\n"
          "file copy.obj\ncommand Wavefront OBJ\nfile copy.vib\ncommand VirtuaLight\n"
          "file copy.glb\ncommand glTF 2.0\nfile copy.gltf\ncommand 33294\n"
          "dump exported.json\nsave\ndump saved.json\n");
    Outcome r = Run("s.qrs");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"copy.obj", "copy.mtl", "copy.vib", "copy.glb", "copy.gltf", "copy.bin"})
        EXPECT_TRUE(fs::exists(Path(name))) << name;
    EXPECT_NE(Read("exported.json").find("\"modified\": true"), std::string::npos);
    EXPECT_NE(Read("saved.json").find("\"modified\": false"), std::string::npos);
    // The copy holds both cubes, and the save went to ship.qrn, not to the
    // last copy: both cubes are in it too.
    std::istringstream obj(Read("copy.obj"));
    size_t objVertices = 0;
    for (std::string line; std::getline(obj, line);) objVertices += line.rfind("v ", 0) == 0;
    EXPECT_EQ(objVertices, 16u);
    const std::string dump = "cd '" + folder_.string() + "' && '" + QUARN_BINARY + "' dump ship.qrn >ship.json";
    ASSERT_EQ(std::system(dump.c_str()), 0);
    EXPECT_NE(Read("ship.json").find("\"p\": "), std::string::npos);
    size_t vertices = 0;
    for (size_t at = Read("ship.json").find("\"n\": "); at != std::string::npos;
         at = Read("ship.json").find("\"n\": ", at + 1))
        ++vertices;
    EXPECT_EQ(vertices, 16u);

    // A copy that cannot be written fails the session, which goes on.
    Write("f.qrs", "command Cube\nok\nfile no/such/folder/x.obj\ncommand Wavefront OBJ\ndump after.json\n");
    r = Run("f.qrs");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(fs::exists(Path("after.json")));
}

// Scripts play the same for everyone: settings a user set to Modern, and
// Modern chosen in the script's own Preferences dialog, leave the script
// Classic (no framing on open, undo started afresh by a save, F2 turning
// Drag Verts off again).
TEST_F(RunTest, AScriptIsClassicWhateverProfileTheUserOrTheScriptChose) {
    fs::create_directories(Path("config/Quarn"));
    Write("config/Quarn/Quarn.conf",
          "[Preferences]\nprofile=1\nframeOnOpen=1\nturntableOrbit=1\nkeepUndoOnSave=1\noneDragModes=1\n"
          "clickReplaces=1\n");
    fs::copy_file(fs::path(QUARN_SOURCE_DIR) / "examples" / "ship.qrn", Path("ship.qrn"));
    Write("s.qrs",
          "command Preferences\nchoose 4120 1\nok\n"
          "open ship.qrn\ncommand Cube\nok\nsaveas copy.qrn\nkey F2\nkey F2\ndump state.json\n");
    const Outcome r = Run("s.qrs", "XDG_CONFIG_HOME='" + Path("config") + "' ");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string state = Read("state.json");
    EXPECT_NE(state.find("\"undo\": {\"position\": 0,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"zoomPercent\": 100,"), std::string::npos) << state;
    EXPECT_EQ(state.find("\"editMode\": 1"), std::string::npos) << state;
}
