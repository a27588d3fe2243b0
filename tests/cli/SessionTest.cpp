// Sessions as a user plays them: scripts through the same runner that
// `quarn run` uses, in-process, each in a folder of its own, so that the
// editor's state can be looked at afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli/PngPixels.h"
#include "cli/SessionPlayer.h"
#include "formats/ThreeDsFiles.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/Preferences.h"
#include "views/ScreenState.h"

namespace {

namespace fs = std::filesystem;

// Read in binary so that PNG bytes and line ends arrive unchanged. A file that cannot be opened
// gives an empty string, so a later search for some text in it fails the test instead of throwing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture that gives each test a new player and an empty folder, which is made the current
// directory so that bare names in scripts land there. The current directory belongs to the whole
// process, so two of these tests cannot run on separate threads of one process.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the tests apart, and the process id keeps apart runs of the same
        // test that go on at the same time.
        folder_ = fs::path(testing::TempDir()) / (std::string("quarn_session_") + info->name() + "_" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an earlier run may bear this name. Its files
        // would upset checks that a file does not exist.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Must be read before the directory changes, or TearDown would have no way back.
        previous_ = fs::current_path();
        fs::current_path(folder_);
        player_ = std::make_unique<SessionPlayer>(nullptr);
    }
    void TearDown() override {
        // The player goes first, while its folder still exists and is still current. After that
        // the process leaves the folder, so that it does not delete the directory it stands in.
        player_.reset();
        fs::current_path(previous_);
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(folder_, ec);
    }

    // The path starts from the source directory because the current directory is the test's own
    // folder, where the scripts are not found.
    int PlayScript(const std::string& name) {
        return player_->PlayFile(std::string(QUARN_SOURCE_DIR) + "/tests/data/scripts/" + name);
    }
    // Returns 0 when the lines ran through, even if a command was refused or a file failed to
    // load. Later calls go on with the same editor, so a test can play some lines, look at the
    // state, and play more.
    int Play(const std::vector<std::string>& lines) { return player_->Play(lines); }

    Editor& E() { return player_->GetEditor(); }
    Model& M() { return E().Doc().model; }
    std::string File(const std::string& name) const { return ReadText(folder_ / name); }
    bool Exists(const std::string& name) const { return fs::exists(folder_ / name); }

    // A command that is refused because it is disabled leaves a message with the caption
    // "disabled" and the command's name as text. The messages add up over all Play calls of a
    // test, in the order they came.
    std::vector<std::string> Refused() const {
        std::vector<std::string> names;
        for (const JsonMessage& m : player_->Messages())
            if (m.caption == "disabled") names.push_back(m.text);
        return names;
    }
    // The other half of the player's messages: the boxes a user would have seen, with the answer
    // given. Counts checked against this list cover the whole test so far, not just the last Play.
    std::vector<JsonMessage> Boxes() const {
        std::vector<JsonMessage> boxes;
        for (const JsonMessage& m : player_->Messages())
            if (m.caption != "disabled") boxes.push_back(m);
        return boxes;
    }
    // Smallest and largest coordinate `axis` of the vertices first .. last.
    std::pair<float, float> Extent(int first, int last, int axis) {
        // The bounds start inverted so that the first vertex replaces both. Both ends of the range
        // are included; with last below first the loop does not run and the inverted bounds come
        // back.
        float lo = 1e30f, hi = -1e30f;
        for (int v = first; v <= last; ++v) {
            const Point& p = M().verts.location[v];
            const float c = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        return {lo, hi};
    }
    // Reads the text of the menu item rather than the document's history, so the checks cover the
    // wording, the label and the key after the tab.
    std::string UndoText() { return E().ItemText(CommandId::Undo).text; }
    std::string RedoText() { return E().ItemText(CommandId::Redo).text; }

    std::unique_ptr<SessionPlayer> player_;
    fs::path folder_, previous_;
};

}  // namespace

// The README's first model, as a new user follows it: one face extruded,
// not all six (the new cube comes selected, and a lasso adds to it).
TEST_F(SessionTest, TheReadmeFirstModelExtrudesOneFace) {
    ASSERT_EQ(player_->PlayFile(std::string(QUARN_SOURCE_DIR) + "/examples/first-model.qrs"), SessionPlayer::kPlayed)
        << player_->Error();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Refused().empty());
    ASSERT_EQ(M().verts.count, 12);
    ASSERT_EQ(M().polyCount, 10);
    EXPECT_EQ(UndoText(), "Undo Extrude\tCtrl+Z");
    // The cube's eight corners stay; the four new ones are the right face
    // moved out by 32.
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-64.0f, 64.0f));
    EXPECT_EQ(Extent(8, 11, 0), std::make_pair(96.0f, 96.0f));
    EXPECT_EQ(Extent(8, 11, 1), std::make_pair(-64.0f, 64.0f));
    EXPECT_EQ(Extent(8, 11, 2), std::make_pair(-64.0f, 64.0f));
    // Exactly one poly of the cube lies on x = 96: the extruded face.
    int onTheNewFace = 0;
    for (int i = 0; i < M().polyCount; ++i) {
        const Poly& p = M().polys[i];
        bool all = p.count == 4;
        for (int k = 0; k < p.count; ++k) all = all && M().verts.location[p.verts[k]].x == 96.0f;
        onTheNewFace += all ? 1 : 0;
    }
    EXPECT_EQ(onTheNewFace, 1);
}

// The script asks for commands under different selections, and the refusals recorded on the way
// are compared with the list.
TEST_F(SessionTest, EnablingFollowsTheSelection) {
    ASSERT_EQ(PlayScript("enabling.qrs"), SessionPlayer::kPlayed) << player_->Error();
    const std::vector<std::string> expected = {
        "Extrude",     "Bevel",          "Stud",          "Subdivide",  "Split 1",    "Split 2",
        "Flip Normal", "Remove Poly",    "Mirror Selection", "Seal Selection", "Merge Selection",
        "Delete",      "Clone",          "Flatten X",     "Polygon",    "Reduce Verts", "Select None",
        "Drag Verts",  "Scale Verts",    "Export",        "nudge right",
        // two vertices selected
        "Seal Selection", "Extrude",
        // four vertices and one poly
        "Merge Selection"};
    // The whole list is compared, so order and repeats count: Extrude, Seal Selection and Merge
    // Selection stand in it twice, from different stages of the script.
    EXPECT_EQ(Refused(), expected);
    // Seal with four vertices made a poly and took its step.
    EXPECT_EQ(UndoText(), "Undo Seal\tCtrl+Z");
    EXPECT_EQ(M().polyCount, 7);
    EXPECT_TRUE(Exists("enabling.json"));
    // Refusals also appear in the dumped state, as messages with caption and text.
    EXPECT_NE(File("enabling.json").find("{\"caption\": \"disabled\", \"text\": \"Extrude\"}"), std::string::npos);
}

TEST_F(SessionTest, UndoAndRedoItemsCarryTheLabels) {
    EXPECT_EQ(UndoText(), "Can't Undo\tCtrl+Z");
    EXPECT_EQ(RedoText(), "Can't Redo");
    // Two steps are made here, Cube and then Flip Normal. The single undo below must therefore
    // offer Cube for undo and Flip Normal for redo.
    ASSERT_EQ(Play({"command Cube", "ok", "command Flip Normal"}), 0);
    EXPECT_EQ(UndoText(), "Undo Flip Normal\tCtrl+Z");
    ASSERT_EQ(Play({"key Ctrl+Z"}), 0);
    EXPECT_EQ(UndoText(), "Undo Cube\tCtrl+Z");
    EXPECT_EQ(RedoText(), "Redo Flip Normal");
    EXPECT_TRUE(E().ItemText(CommandId::Redo).enabled);
    // A second key for Undo. It takes back the cube, which was the last step left.
    ASSERT_EQ(Play({"key Alt+Backspace"}), 0);
    EXPECT_EQ(UndoText(), "Can't Undo\tCtrl+Z");
    EXPECT_FALSE(E().ItemText(CommandId::Undo).enabled);
    // Ctrl+Y brings back the cube, and Flip Normal could still be redone. Subdivide then starts a
    // new branch of the history, which drops that redo step.
    ASSERT_EQ(Play({"key Ctrl+Y", "command Subdivide"}), 0);
    EXPECT_EQ(UndoText(), "Undo Subdivide\tCtrl+Z");
    EXPECT_EQ(RedoText(), "Can't Redo");
    // Undo marks the document modified and the lists follow the marks.
    EXPECT_TRUE(E().Doc().IsModified());
}

// Two cones, the first one's polys hidden, everything selected, then a
// lasso that selects nothing more: the poly list follows the vertex marks
// and the hidden polys stay marked off it.  Undo then Redo must give back
// the lists the edit left, not lists rebuilt from the marks.
TEST_F(SessionTest, RedoGivesBackTheSelectionTheEditLeft) {
    const std::vector<std::string> setup = {
        "command Cone", "ok", "command Surface", "click 1015", "choose 1009 1", "click 1013", "ok",
        "command Cone", "set 1033 50", "ok", "command Select All",
        "mouse top down 5 5", "mouse top move 15 5 left", "mouse top move 15 15 left", "mouse top up 15 15"};
    const std::vector<std::vector<std::string>> edits = {
        {"command Polygon", "cancel"}, {"command Flatten X"}, {"command Flip Normal"}, {"command Split 2"}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit[0]);
        ASSERT_EQ(Play({"answer no", "new"}), 0);
        ASSERT_EQ(Play(setup), 0);
        const Selection& sel = E().Session().selection;
        ASSERT_EQ(sel.VertexCount(), 10);
        ASSERT_EQ(sel.PolyCount(), 5);
        const int32_t position = E().Doc().UndoPosition();
        ASSERT_EQ(Play(edit), 0);
        ASSERT_EQ(E().Doc().UndoPosition(), position + 1) << "the edit took no step";
        const std::vector<int32_t> verts = sel.Vertices(), polys = sel.Polys();
        ASSERT_EQ(Play({"command Undo", "command Redo"}), 0);
        EXPECT_EQ(sel.Vertices(), verts);
        EXPECT_EQ(sel.Polys(), polys);
    }
}

TEST_F(SessionTest, DragVertsTwiceWithoutNudgingTakesNoStep) {
    // F2 switches Drag Verts on, and the same key switches it off again below.
    ASSERT_EQ(Play({"command Cube", "ok", "key F2"}), 0);
    EXPECT_TRUE(E().IsChecked(CommandId::DragVerts));
    ASSERT_EQ(Play({"key F2"}), 0);
    EXPECT_FALSE(E().IsChecked(CommandId::DragVerts));
    // Position 1 is the cube alone: entering and leaving the mode without moving anything added no
    // step.
    EXPECT_EQ(E().Doc().UndoPosition(), 1);
    EXPECT_EQ(UndoText(), "Undo Cube\tCtrl+Z");
}

TEST_F(SessionTest, AButtonHeldInAnotherPaneDragsNothingHere) {
    // The left button went down in the right pane; the top pane, in Drag
    // Verts, then sees a move with its own right button held.  No drag
    // began here, so nothing moves that no undo step would hold.
    ASSERT_EQ(Play({"command Cube", "ok", "command Drag Verts", "mouse right down 61 191 right+ctrl",
                    "mouse top rdown 155 210", "mouse top move 99 375 right"}),
              0);
    // The cube from the untouched dialog reaches from -64 to 64. Both axes of the top pane are
    // checked, because the pointer moved in both directions.
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-64.0f, 64.0f));
    EXPECT_EQ(Extent(0, 7, 1), std::make_pair(-64.0f, 64.0f));
}

TEST_F(SessionTest, TwoNudgesMakeOneNudgeStep) {
    ASSERT_EQ(Play({"command Cube", "ok", "key F2", "key Right", "key Right", "key F2"}), 0);
    // One step for the cube and one for both arrow presses together.
    EXPECT_EQ(E().Doc().UndoPosition(), 2);
    EXPECT_EQ(UndoText(), "Undo Nudge\tCtrl+Z");
    // Each press moves the selected vertices by 1, so two turn -64 and 64 into -62 and 66.
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-62.0f, 66.0f));
    // Outside DragVerts the arrows are refused, also from a key.
    ASSERT_EQ(Play({"key Right", "command Undo"}), 0);
    // A refused key is recorded by the command's name, and the script still plays on. The Undo
    // that follows takes back both presses at once.
    EXPECT_EQ(Refused(), std::vector<std::string>{"nudge right"});
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-64.0f, 64.0f));
}

TEST_F(SessionTest, CubeMadeWhileOtherVerticesAreSelectedIsAloneSelected) {
    ASSERT_EQ(Play({"command Poly", "ok", "command Cube", "ok"}), 0);
    // The poly comes first and owns vertices 0 to 3 and poly 0, so the cube gets vertices 4 to 11
    // and polys 1 to 6.
    const Selection& sel = E().Session().selection;
    EXPECT_EQ(sel.Vertices(), (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(sel.Polys(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // The selection is held twice, as lists in the session and as marks in the model. The marks of
    // the older poly must be cleared too, not just its entries in the lists.
    for (int v = 0; v < 4; ++v) EXPECT_EQ(M().verts.selected[v], 0) << v;
    EXPECT_EQ(M().polys[0].selected, 0);
    // Taken before the nudge, to show below that the unselected poly stays put while the cube
    // moves by 1, from -64 and 64 to -63 and 65.
    const auto polyX = Extent(0, 3, 0);
    ASSERT_EQ(Play({"key F2", "key Right", "key F2"}), 0);
    EXPECT_EQ(Extent(0, 3, 0), polyX);
    EXPECT_EQ(Extent(4, 11, 0), std::make_pair(-63.0f, 65.0f));
}

TEST_F(SessionTest, CameraFromTheTopPaneReachesThePerspectivePane) {
    PerspectivePane& perspective = *E().PerspectivePane();
    const int before = E().HeadlessHost(PaneIndexOf(ViewKind::Perspective))->invalidations;
    ASSERT_EQ(Play({"pane top", "command Camera", "choose 1008 3", "slide 1006 600", "ok"}), 0);
    EXPECT_EQ(perspective.GetRenderMode(), RenderMode::Textured);
    EXPECT_DOUBLE_EQ(perspective.CameraDistance(), 600.0);
    EXPECT_GT(E().HeadlessHost(PaneIndexOf(ViewKind::Perspective))->invalidations, before);
    EXPECT_EQ(E().ModelPane(PaneIndexOf(ViewKind::Top))->GetRenderMode(), RenderMode::Wireframe);
    EXPECT_EQ(E().ActivePane(), PaneIndexOf(ViewKind::Top));
    // The dialog opened on the perspective pane's values; Cancel applies nothing.
    ASSERT_EQ(Play({"command Camera", "choose 1008 0", "cancel"}), 0);
    EXPECT_EQ(perspective.GetRenderMode(), RenderMode::Textured);
    EXPECT_FALSE(E().Doc().IsModified());
    EXPECT_EQ(E().Doc().UndoPosition(), 0);
}

TEST_F(SessionTest, CreationDialogsRememberTheirValues) {
    ASSERT_EQ(PlayScript("remembered.qrs"), SessionPlayer::kPlayed) << player_->Error();
    // Cube 1 at 100; cube 2 proposed the same size, at its own location.
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-100.0f, 100.0f));
    // The second cube keeps the half size of 100 but sits around x = 500, hence 400 to 600; on y
    // it is centred on 0 like the first.
    EXPECT_EQ(Extent(8, 15, 0), std::make_pair(400.0f, 600.0f));
    EXPECT_EQ(Extent(8, 15, 1), std::make_pair(-100.0f, 100.0f));
    // Cones of 12 faces (13 vertices) and 4 faces (5 vertices); the
    // sphere of 93 vertices and the cylinder of 16 at the sphere's size.
    EXPECT_EQ(M().polys[12].count, 3);  // last side of the first cone
    // The vertices before the cylinder are 16 of the cubes, 13 and 5 of the cones and 93 of the
    // sphere. The cylinder's 16 are therefore numbers 127 to 142.
    EXPECT_EQ(Extent(16 + 13 + 5 + 93, 16 + 13 + 5 + 93 + 15, 1), std::make_pair(-30.0f, 30.0f));
    // The count covers the whole script, so the complaint about Distance is the one box among all
    // its dialogs.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("Distance"), std::string::npos);
    EXPECT_DOUBLE_EQ(E().Session().remembered.extrusionDistance, 256.0);
    EXPECT_EQ(UndoText(), "Undo Extrude\tCtrl+Z");
}

TEST_F(SessionTest, ConeDialogOpensWithFourFacesAndCylinderKeepsItsCounts) {
    // The second cone is accepted as proposed. It must come out with 4 faces, not with the 12 just
    // typed.
    ASSERT_EQ(Play({"command Cone", "set 1039 12", "ok", "command Cone", "ok"}), 0);
    // 12 sides and 10 base triangles, then 4 sides and one base.
    EXPECT_EQ(M().polyCount, 22 + 5);
    // A cone has one vertex for each face around the rim and one at the tip: 12 + 1 and 4 + 1.
    EXPECT_EQ(M().VertexCount(), 13 + 5);
    // 65 faces are refused and the dialog stays open, which is why the script needs the cancel.
    // The 27 polys from before must be unchanged.
    ASSERT_EQ(Play({"command Cone", "set 1039 65", "ok", "cancel"}), 0);
    EXPECT_EQ(M().polyCount, 27);
    // Only the sphere's size is typed. The cylinder takes over that 100 but keeps its own count of
    // 16 vertices.
    ASSERT_EQ(Play({"command Sphere", "set 1037 100", "ok", "command Cylinder", "ok"}), 0);
    EXPECT_EQ(M().VertexCount(), 18 + 93 + 16);
    // The cylinder follows 18 cone and 93 sphere vertices, so it has numbers 111 to 126.
    EXPECT_EQ(Extent(18 + 93, 18 + 93 + 15, 1), std::make_pair(-100.0f, 100.0f));
}

TEST_F(SessionTest, GridDialogLowersAnOddSize) {
    ASSERT_EQ(Play({"command Grid", "set 1042 9", "ok"}), 0);
    EXPECT_EQ(E().Session().view.gridSize, 8);
    EXPECT_EQ(E().ModelPane(PaneIndexOf(ViewKind::Top))->GetGrid().majorEveryX, 8);
    ASSERT_EQ(Play({"command Grid", "set 1042 5", "ok", "key Ctrl+G"}), 0);
    EXPECT_EQ(E().Session().view.gridSize, 4);
    EXPECT_EQ(E().ModelPane(PaneIndexOf(ViewKind::Top))->GetGrid().majorEveryX, 16);
    EXPECT_FALSE(E().Session().view.gridSnap);
    EXPECT_FALSE(E().IsChecked(CommandId::GridSnap));
    ASSERT_EQ(Play({"command Grid", "set 1042 65", "ok", "cancel"}), 0);
    EXPECT_EQ(E().Session().view.gridSize, 4);
    EXPECT_FALSE(E().Doc().IsModified());
}

TEST_F(SessionTest, ImportedSurfaceIsSelectedAndOneUndoStep) {
    ASSERT_EQ(PlayScript("import.qrs"), SessionPlayer::kPlayed) << player_->Error();
    // The script writes this dump before it undoes the import, so the file shows the state with
    // the import, while the checks on the model below show the state after the undo.
    const std::string imported = File("imported.json");
    EXPECT_NE(imported.find("\"undoLabel\": \"Import File\""), std::string::npos);
    EXPECT_NE(imported.find("{\"id\": 1, \"name\": \"wing\", \"colour\": 16777215, \"props\": 0, \"selected\": 1}"),
              std::string::npos);
    // Exactly the imported surface is selected: its six polys and eight vertices.
    const size_t selection = imported.find("\"selection\": {\"verts\": [");
    ASSERT_NE(selection, std::string::npos);
    // 24 is the length of the key text searched for above, up to and including the bracket. What
    // is cut out is the bare list of numbers before the closing bracket.
    std::stringstream verts(imported.substr(selection + 24, imported.find(']', selection) - selection - 24));
    std::vector<int> listed;
    for (std::string v; std::getline(verts, v, ',');) listed.push_back(std::stoi(v));
    // Vertices are listed in the order they were selected. Here it matters which ones are listed,
    // not in what order, so the copy is sorted.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_NE(imported.find("\"polys\": [1, 2, 3, 4, 5, 6]}"), std::string::npos);
    EXPECT_NE(imported.find("\"modified\": true"), std::string::npos);
    // After the undo: the poly alone, "default" alone.
    EXPECT_EQ(M().polyCount, 1);
    EXPECT_EQ(M().VertexCount(), 4);
    ASSERT_EQ(E().Doc().surfaces.size(), 1u);
    EXPECT_EQ(UndoText(), "Undo Create Poly\tCtrl+Z");
    EXPECT_EQ(RedoText(), "Redo Import File");
}

TEST_F(SessionTest, FailedImportTakesNoStepButMarksModified) {
    ASSERT_EQ(Play({"command Cube", "ok", "import missing.qrn"}), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Import Failed:  could not open file");
    EXPECT_EQ(UndoText(), "Undo Cube\tCtrl+Z");
    // The cube made before is still selected with its 8 vertices, so the failure did not disturb
    // the selection.
    EXPECT_EQ(E().Session().selection.VertexCount(), 8);
    // "file cancel" is the answer kept ready for the next file dialog. Giving up the import there
    // is no failure, so the count of boxes stays at 1.
    ASSERT_EQ(Play({"file cancel", "command Import"}), 0);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(SessionTest, FailedImportKeepsTheOrderTheVerticesWerePickedIn) {
    // Two lassos: the corner (64, -64) first, then (-64, 64); Seal and
    // Flatten read the list in this order.
    ASSERT_EQ(Play({"command Cube", "ok", "command Select None",
                    "mouse top down 304 214", "mouse top move 324 214 left", "mouse top move 324 234 left",
                    "mouse top up 304 234",
                    "mouse top down 176 86", "mouse top move 196 86 left", "mouse top move 196 106 left",
                    "mouse top up 176 106"}),
              0);
    // The top pane has its origin at pixel (250, 160) with one pixel to a unit and y upwards.
    // Corner (64, -64) is therefore at (314, 224), the middle of the first lasso, and (-64, 64) is
    // at (186, 96), the middle of the second.
    const std::vector<int32_t> picked = E().Session().selection.Vertices();
    // Seen from above, two vertices of the cube lie behind each corner, so two lassos catch four.
    ASSERT_EQ(picked.size(), 4u);
    // The test depends on this: if the list were in rising order, one rebuilt from the marks would
    // look the same as one that was kept.
    ASSERT_FALSE(std::is_sorted(picked.begin(), picked.end()));
    ASSERT_EQ(Play({"import missing.qrn"}), 0);
    EXPECT_EQ(E().Session().selection.Vertices(), picked);

    // A reader that empties the document before it fails leaves nothing
    // for the lists to name.
    std::ofstream(folder_ / "bad.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n";
    // The face names vertex 9 where the file has three, so reading fails after the vertices were
    // taken in. The script itself still ends with 0.
    ASSERT_EQ(Play({"import bad.obj"}), 0);
    EXPECT_EQ(E().Session().selection.VertexCount(), 0);
    EXPECT_EQ(E().Session().selection.PolyCount(), 0);
}

TEST_F(SessionTest, SaveAsObjStaysModifiedAndSavePromptDecides) {
    ASSERT_EQ(PlayScript("files.qrs"), SessionPlayer::kPlayed) << player_->Error();
    const std::string afterObj = File("after-obj.json");
    // Writing an OBJ file does not count as saving the document: it stays modified and its undo
    // step remains.
    EXPECT_NE(afterObj.find("\"modified\": true"), std::string::npos);
    EXPECT_NE(afterObj.find("\"undoLabel\": \"Cube\""), std::string::npos);
    EXPECT_TRUE(Exists("ship.obj"));
    // Cancel kept the cube; No dropped it.
    EXPECT_NE(File("kept.json").find("\"undoLabel\": \"Cube\""), std::string::npos);
    const std::string fresh = File("fresh.json");
    EXPECT_NE(fresh.find("\"vertices\": []"), std::string::npos);
    // The text breaks off after the redo count on purpose, so that whatever follows in the undo
    // entry does not matter here.
    EXPECT_NE(fresh.find("\"undo\": {\"position\": 0, \"redo\": 0"), std::string::npos);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].caption, "Quarn");
    // The prompt names ship.obj, so Save As took over the OBJ name although the document stayed
    // modified.
    EXPECT_EQ(Boxes()[0].text, "Save changes to ship.obj?");
    EXPECT_EQ(Boxes()[0].answer, "cancel");
    EXPECT_EQ(Boxes()[1].answer, "no");
    EXPECT_EQ(E().Title(), "Untitled - Quarn");
}

TEST_F(SessionTest, SaveAfterSaveAsGoesToTheSameWriter) {
    ASSERT_EQ(Play({"command Cube", "ok", "saveas hull.obj"}), 0);
    EXPECT_EQ(E().Title(), "hull.obj - Quarn");
    // Removed so that the file can be there again only if Ctrl+S wrote it.
    fs::remove(folder_ / "hull.obj");
    ASSERT_EQ(Play({"key Ctrl+S"}), 0);
    // Looks for a line that starts a face, which shows that the model was written and not just an
    // empty file.
    EXPECT_NE(File("hull.obj").find("\nf "), std::string::npos);
    EXPECT_FALSE(Exists("hull.qrn"));
    EXPECT_TRUE(E().Doc().IsModified());
    // A native Save As resets the history: nothing to undo.
    ASSERT_EQ(Play({"file hull2", "command Save As"}), 0);
    // The name was given without an extension, and the native one was added to it.
    EXPECT_TRUE(Exists("hull2.qrn"));
    EXPECT_FALSE(E().Doc().IsModified());
    EXPECT_EQ(UndoText(), "Can't Undo\tCtrl+Z");
    EXPECT_EQ(E().Title(), "hull2.qrn - Quarn");
    // The latest file stands first. The second save to hull.obj did not enter it twice.
    EXPECT_EQ(E().Files().Recent().Entries(), (std::vector<std::string>{"hull2.qrn", "hull.obj"}));
}

TEST_F(SessionTest, ExportModelWritesACopyAndOpenOffersEveryReadableType) {
    // The cube made after the native save leaves the document modified, so the checks below can
    // tell that exporting does not clear that state.
    ASSERT_EQ(Play({"command Cube", "ok", "file hull", "command Save As", "command Cube", "ok"}), 0);
    ASSERT_TRUE(E().Doc().IsModified());
    // The dialog proposes the document's name in the format's extension and
    // adds it to a bare name.
    ASSERT_EQ(Play({"file cancel", "command glTF 2.0", "file hullcopy", "command Wavefront OBJ"}), 0);
    const auto& requests = player_->GetUi().FileRequests();
    // Guards the index two from the end, which would wrap round on a shorter list.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].initialName, "hull.glb");
    EXPECT_EQ(requests.back().initialName, "hull.obj");
    EXPECT_NE(File("hullcopy.obj").find("\nf "), std::string::npos);
    // The export went to hullcopy.obj, yet the title, the modified state and the recent files all
    // still belong to hull.qrn.
    EXPECT_EQ(E().Title(), "hull.qrn - Quarn");
    EXPECT_TRUE(E().Doc().IsModified());
    EXPECT_EQ(E().Files().Recent().Entries(), (std::vector<std::string>{"hull.qrn"}));

    ASSERT_EQ(Play({"file cancel", "command Open"}), 0);
    // Taken after the last Play, since a further file dialog would add to this list and could
    // leave the reference dangling.
    const FileRequest& open = player_->GetUi().FileRequests().back();
    ASSERT_GE(open.filters.size(), 3u);
    EXPECT_EQ(open.filters[0].name, "All models (*.obj *.3ds *.gltf *.glb *.qrn)");
    EXPECT_EQ(open.filters[1].name, "Quarn Files (*.qrn)");
    EXPECT_EQ(open.filters.back().name, "All Files (*.*)");
}

// Every file dialog about the document starts in its folder; before the
// document has a file the dialog is left to start where the user was last.
TEST_F(SessionTest, FileDialogsStartInTheDocumentsFolder) {
    fs::create_directories(folder_ / "models");
    ASSERT_EQ(Play({"command Cube", "ok", "file cancel", "command Save As"}), 0);
    const auto& requests = player_->GetUi().FileRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].folder, "");
    const std::vector<std::string> dialogs = {
        "command Open", "command Save As", "command glTF 2.0", "command Import",
        "command Final Render\nok", "command Texture\nclick 1048\ncancel"};
    ASSERT_EQ(Play({"file models/hull", "command Save As"}), 0);
    ASSERT_EQ(E().Doc().PathName(), "models/hull.qrn");
    for (const std::string& lines : dialogs) {
        std::vector<std::string> script = {"file cancel"};
        std::stringstream in(lines);
        for (std::string line; std::getline(in, line);) script.push_back(line);
        const size_t before = requests.size();
        ASSERT_EQ(Play(script), 0) << lines << ": " << player_->Error();
        ASSERT_EQ(requests.size(), before + 1) << lines;
        EXPECT_EQ(requests.back().folder, (folder_ / "models").string()) << lines;
    }
    // The texture dialog offers every picture it reads before any one kind.
    EXPECT_EQ(requests.back().filters.front().pattern, "*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX");
}

// The title's mark says whether the document differs from the file: undo
// and redo back to the saved step take it away, a change no step holds (a
// nudge) keeps it until the next save.  The modified flag stays as the save
// prompt knows it: set by every undo and redo.
TEST_F(SessionTest, TheTitlesMarkFollowsUndoAndRedoToTheSavedStep) {
    struct Step {
        std::vector<std::string> lines;
        const char* title;
        bool modified;
    };
    const std::vector<Step> steps = {
        {{"command Cube", "ok"}, "Untitled* - Quarn", true},
        {{"key Ctrl+Z"}, "Untitled - Quarn", true},
        {{"key Ctrl+Y"}, "Untitled* - Quarn", true},
        {{"file hull", "command Save As"}, "hull.qrn - Quarn", false},
        {{"command Flip Normal"}, "hull.qrn* - Quarn", true},
        {{"command Subdivide"}, "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn - Quarn", true},
        {{"key Ctrl+Y"}, "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn - Quarn", true},
        // A new step from the saved one drops the redo steps; undo comes back.
        {{"command Flatten X"}, "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn - Quarn", true},
        // Nudges at the saved step: marked while no step holds them, and the
        // step they become leads back to the saved one.
        {{"command Select All", "key F2", "key Right"}, "hull.qrn* - Quarn", true},
        {{"key F2"}, "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn - Quarn", true},
        {{"save"}, "hull.qrn - Quarn", false},
        // Opening a file is a saved state too.
        {{"command Flip Normal", "save", "open hull.qrn", "command Select All", "command Flip Normal"},
         "hull.qrn* - Quarn", true},
        {{"key Ctrl+Z"}, "hull.qrn - Quarn", true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(Play(steps[i].lines), 0) << i << ": " << player_->Error();
        EXPECT_EQ(WindowTitle(E()), steps[i].title) << "step " << i << ": " << steps[i].lines.front();
        EXPECT_EQ(E().Doc().IsModified(), steps[i].modified) << "step " << i;
    }
    EXPECT_TRUE(Boxes().empty());
}

// A change no step holds, made at the saved step, keeps the mark even when
// undo or redo cannot move (nothing to undo after a save).
TEST_F(SessionTest, ANudgeAfterSavingMarksTheTitleUntilTheNextSave) {
    ASSERT_EQ(Play({"command Cube", "ok", "file hull", "command Save As", "key F2", "key Right"}), 0);
    EXPECT_EQ(WindowTitle(E()), "hull.qrn* - Quarn");
    ASSERT_EQ(Play({"key Ctrl+Z"}), 0);
    EXPECT_EQ(WindowTitle(E()), "hull.qrn* - Quarn");
    ASSERT_EQ(Play({"save"}), 0);
    EXPECT_EQ(WindowTitle(E()), "hull.qrn - Quarn");
}

TEST_F(SessionTest, SaveOfA3dsDocumentAsksForANativeName) {
    WriteBytes(folder_ / "ship.3ds", TwoMeshFile());
    // The bytes as first written, compared twice below: after the cancelled save and after the
    // native one.
    const std::string original = File("ship.3ds");
    ASSERT_EQ(Play({"open ship.3ds"}), 0);
    const int32_t read = M().VertexCount();
    ASSERT_GT(read, 0);
    // The flip makes the document modified, and the cancel is ready for the dialog that Ctrl+S has
    // to open.
    ASSERT_EQ(Play({"command Select All", "command Flip Normal", "file cancel", "key Ctrl+S"}), 0);
    // Nothing was written over the 3D Studio file; the dialog proposed a native name.
    EXPECT_EQ(File("ship.3ds"), original);
    ASSERT_FALSE(player_->GetUi().FileRequests().empty());
    EXPECT_EQ(player_->GetUi().FileRequests().back().initialName, "ship.qrn");
    EXPECT_TRUE(E().Doc().IsModified());
    ASSERT_EQ(Play({"file ship.qrn", "command Save"}), 0);
    EXPECT_EQ(E().Title(), "ship.qrn - Quarn");
    EXPECT_FALSE(E().Doc().IsModified());
    EXPECT_EQ(File("ship.3ds"), original);
    // Both files open again.
    ASSERT_EQ(Play({"open ship.3ds"}), 0);
    EXPECT_EQ(E().Title(), "ship.3ds - Quarn");
    // Same count as on the first reading, so opening replaces the model and does not add to it.
    EXPECT_EQ(M().VertexCount(), read);
}

TEST_F(SessionTest, UntitledSaveAsksForAPathAndCancelKeepsEverything) {
    ASSERT_EQ(Play({"command Cube", "ok", "file cancel", "command Save"}), 0);
    EXPECT_TRUE(E().Doc().IsModified());
    EXPECT_EQ(E().Title(), "Untitled - Quarn");
    // Yes in the prompt saves first; a cancelled Save As then keeps the document.
    ASSERT_EQ(Play({"answer yes", "file cancel", "new"}), 0);
    // The cancelled Save As called off New as well, so the cube's 8 vertices are still there.
    EXPECT_EQ(M().VertexCount(), 8);
    ASSERT_EQ(Play({"answer yes", "file kept.qrn", "new"}), 0);
    EXPECT_TRUE(Exists("kept.qrn"));
    // This time the save succeeded, and New went on to empty the document.
    EXPECT_EQ(M().VertexCount(), 0);
    ASSERT_EQ(Play({"open kept.qrn"}), 0);
    EXPECT_EQ(M().VertexCount(), 8);
    // The cube was selected when it was made, but opening a file begins with nothing selected.
    EXPECT_EQ(E().Session().selection.VertexCount(), 0);
    EXPECT_EQ(E().Title(), "kept.qrn - Quarn");
}

// Whether a save failed comes from the save, never from a box's words: a
// file whose name reads like a failure is saved, a replace the user declines
// is no failure, and a write that cannot be made is one.
TEST_F(SessionTest, AFailedSaveIsKnownFromTheSaveNotFromTheWordsOfABox) {
    ASSERT_EQ(Play({"command Cube", "ok", "saveas Save Failed.qrn"}), 0);
    EXPECT_EQ(Play({"file Save Failed.qrn", "command Save As"}), 0);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, "Save Failed.qrn already exists.\nDo you want to replace it?");
    EXPECT_EQ(Boxes().back().answer, "yes");
    EXPECT_EQ(Play({"answer no", "file Save Failed.qrn", "command Save As"}), 0);
    EXPECT_EQ(Boxes().back().answer, "no");
    EXPECT_EQ(Play({"saveas missing/ship.qrn"}), 1);
    EXPECT_EQ(Play({"saveas missing/ship.obj"}), 1);
}

TEST_F(SessionTest, FailedOpenKeepsTheDocument) {
    // The cube is unsaved, so Open asks first. "No" lets it go on to the missing file, and the
    // cube must survive that too.
    ASSERT_EQ(Play({"command Cube", "ok", "answer no", "open nowhere.qrn"}), 0);
    EXPECT_EQ(M().VertexCount(), 8);
    EXPECT_TRUE(E().Doc().IsModified());
    // The first box is the question about saving, the second the failure.
    ASSERT_EQ(Boxes().size(), 2u);
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // prefix and leaves the reason open.
    EXPECT_EQ(Boxes()[1].text.rfind("Open Failed:  ", 0), 0u);

    // A reader that fails after emptying the document leaves no half-read
    // model behind: a new document takes its place.
    std::ofstream(folder_ / "bad.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n";
    // Saved natively first, so the document is unmodified and Open has no question to ask.
    ASSERT_EQ(Play({"saveas good.qrn", "open bad.obj"}), 0);
    EXPECT_EQ(M().VertexCount(), 0);
    ASSERT_EQ(E().Doc().surfaces.size(), 1u);
    EXPECT_STREQ(E().Doc().surfaces[0]->name, "default");
    EXPECT_EQ(E().Doc().UndoPosition(), 0);
    EXPECT_FALSE(E().Doc().IsModified());
    EXPECT_EQ(E().Title(), "Untitled - Quarn");
    EXPECT_EQ(E().Session().selection.VertexCount(), 0);
}

TEST_F(SessionTest, RecentFilesKeepTheLastFourAndReopen) {
    std::vector<std::string> lines = {"command Cube", "ok"};
    for (const char* name : {"a.qrn", "b.qrn", "c.qrn", "d.qrn", "e.qrn"}) lines.push_back(std::string("saveas ") + name);
    ASSERT_EQ(Play(lines), 0);
    // Five names were saved and the list holds four, so a.qrn, the oldest, fell out.
    EXPECT_EQ(E().Files().Recent().Entries(), (std::vector<std::string>{"e.qrn", "d.qrn", "c.qrn", "b.qrn"}));
    // Offset 2 is the third entry. The ampersand marks the digit as its access key in the menu.
    EXPECT_EQ(E().ItemText(CommandId::RecentFile + 2).text, "&3 c.qrn");
    // Commands can be given by number; 57619 is the third recent file, here c.qrn. Opening it
    // moves it to the front and leaves the others in their order.
    ASSERT_EQ(Play({"new", "command 57619"}), 0);
    EXPECT_EQ(E().Title(), "c.qrn - Quarn");
    EXPECT_EQ(E().Files().Recent().Entries(), (std::vector<std::string>{"c.qrn", "e.qrn", "d.qrn", "b.qrn"}));
    // An entry that no longer opens leaves the list.
    fs::remove(folder_ / "d.qrn");
    // The third entry is now d.qrn, which was just deleted. The list shrinks to three, so the
    // fourth entry asked for next is refused.
    ASSERT_EQ(Play({"command 57619"}), 0);
    EXPECT_EQ(E().Files().Recent().Entries(), (std::vector<std::string>{"c.qrn", "e.qrn", "b.qrn"}));
    ASSERT_EQ(Play({"command 57620"}), 0);
    EXPECT_EQ(Refused().back(), "Recent File 4");
}

TEST_F(SessionTest, FinalRenderWritesThePerspectiveViewAtTheChosenSize) {
    ASSERT_EQ(Play({"command Sphere", "ok", "file picture", "command Final Render", "set 1080 120", "set 1081 90",
                    "ok"}),
              0);
    const std::string png = File("picture.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 120);
    EXPECT_EQ(be32(20), 90);
    EXPECT_EQ(UndoText(), "Undo Sphere\tCtrl+Z");
    // The size is proposed again; a too large one is refused.
    ASSERT_EQ(Play({"command Final Render", "set 1080 5000", "ok", "cancel"}), 0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(E().ModelPane(PaneIndexOf(ViewKind::Perspective))->ClientWidth(), 500);
}

namespace {

// A Final Render is the pane's picture without the pane's name: the same
// pixels, but for the label's corner, which shows the background there.
void ExpectSameButTheLabel(const std::string& finalPath, const std::string& panePath) {
    const PngPixels final = ReadPngPixels(finalPath), pane = ReadPngPixels(panePath);
    // The sizes are settled first because the loop below uses the final picture's bounds for both
    // images.
    ASSERT_EQ(final.width, pane.width);
    ASSERT_EQ(final.height, pane.height);
    // The top right corner lies outside the label's box and is taken as the background colour.
    const uint32_t background = final.At(final.width - 1, 0);
    int labelPixels = 0;
    for (int y = 0; y < final.height; ++y)
        for (int x = 0; x < final.width; ++x) {
            // The label's corner is 80 by 14 pixels, large enough to hold the pane's name.
            if (x < 80 && y < 14) {
                EXPECT_EQ(final.At(x, y), background) << x << "," << y;
                labelPixels += pane.At(x, y) != background;
            } else {
                // Stops at the first wrong pixel, where a check that goes on could report every
                // pixel of the picture.
                ASSERT_EQ(final.At(x, y), pane.At(x, y)) << x << "," << y;
            }
        }
    // Makes sure the pane did draw its name there. Without it the two pictures would not differ in
    // the way this helper describes.
    EXPECT_GT(labelPixels, 20);
}

}  // namespace

// The size in the dialog is accepted as proposed, and the comparison requires it to equal the
// pane's.
TEST_F(SessionTest, FinalRenderComesFromTheRendererWhateverThePaneDraws) {
    // The pane sketches (2-D calls); the picture is what the renderer makes
    // of the same view, and the pane keeps its mode.
    ASSERT_EQ(Play({"command Sphere", "ok", "render perspective sketch.png", "file final.png",
                    "command Final Render", "ok", "command Camera", "choose 1008 3", "ok",
                    "render perspective textured.png"}),
              0);
    // The final picture was made while the pane was sketching, and the textured one only
    // afterwards. They must still match outside the label.
    ExpectSameButTheLabel((folder_ / "final.png").string(), (folder_ / "textured.png").string());
    EXPECT_NE(File("final.png"), File("sketch.png"));
    // A solid pane renders solid.
    ASSERT_EQ(Play({"command Camera", "choose 1008 1", "ok", "render perspective solid.png", "file final2.png",
                    "command Final Render", "ok"}),
              0);
    ExpectSameButTheLabel((folder_ / "final2.png").string(), (folder_ / "solid.png").string());
}

TEST_F(SessionTest, ExitAsksFirstAndEndsTheSession) {
    // The dump shows that the script goes on after a cancelled Exit.
    ASSERT_EQ(Play({"command Cube", "ok", "answer cancel", "command Exit", "dump still.json"}), 0);
    EXPECT_FALSE(E().ExitRequested());
    EXPECT_TRUE(Exists("still.json"));
    // Once Exit goes through, the remaining lines are not played, and the script still counts as
    // played without error.
    ASSERT_EQ(Play({"answer no", "command Exit", "dump never.json"}), 0);
    EXPECT_TRUE(E().ExitRequested());
    EXPECT_FALSE(Exists("never.json"));
}

TEST_F(SessionTest, BadLinesStopTheScriptWithStatusTwo) {
    // The lines before the bad one keep their effect and those after it are not run, so one.json
    // exists and two.json does not.
    EXPECT_EQ(Play({"command Cube", "ok", "dump one.json", "fly away", "dump two.json"}), SessionPlayer::kBadScript);
    EXPECT_TRUE(Exists("one.json"));
    EXPECT_FALSE(Exists("two.json"));
    // Lines are counted from 1, so the fourth is the one reported.
    EXPECT_NE(player_->Error().find("line 4"), std::string::npos);
    EXPECT_NE(player_->Error().find("fly away"), std::string::npos);

    // The same player takes a new script after a failed one, and its error text then speaks of the
    // new failure.
    EXPECT_EQ(Play({"ok"}), SessionPlayer::kBadScript);
    EXPECT_NE(player_->Error().find("no dialog is open"), std::string::npos);
    EXPECT_EQ(Play({"command No Such Thing"}), SessionPlayer::kBadScript);
    // A modal dialog lets nothing else happen until it closes.
    EXPECT_EQ(Play({"command Cube", "key F2"}), SessionPlayer::kBadScript);
    // The error names the dialog that is still open, so the writer of the script can see what
    // blocks the key.
    EXPECT_NE(player_->Error().find("Create Cube"), std::string::npos);
}

TEST_F(SessionTest, StatePanesSettingsAndStatus) {
    ASSERT_EQ(Play({"command Zoom In", "pane back", "command Center View", "mouse top move 260 150",
                    "dump state.json"}),
              0);
    const std::string state = File("state.json");
    EXPECT_NE(state.find("\"settings\": {\"zoomPercent\": 120, \"gridShow\": 1, \"gridSnap\": 1, \"gridSize\": 4, "
                         "\"showVertexNormals\": 0}"),
              std::string::npos);
    EXPECT_NE(state.find("{\"kind\": \"Back\", \"editMode\": 0, \"renderMode\": 0, \"origin\": [250, 160]}"),
              std::string::npos);
    EXPECT_NE(state.find("{\"kind\": \"Perspective\", \"editMode\": 0, \"renderMode\": 2, \"origin\": [250, 160]}"),
              std::string::npos);
    EXPECT_NE(state.find("\"status\": \"(00008,00008)\""), std::string::npos);
    EXPECT_EQ(E().ActivePane(), PaneIndexOf(ViewKind::Back));  // a plain move does not activate a pane
    const size_t surfaces = state.find("\"surfaces\"");
    EXPECT_LT(surfaces, state.find("\"selection\""));
    EXPECT_LT(state.find("\"selection\""), state.find("\"settings\""));
    EXPECT_LT(state.find("\"panes\""), state.find("\"status\""));
}

TEST_F(SessionTest, DialogCommandsEndAsTheirRowsSay) {
    // Modify Surface takes its step however the dialog closes.
    ASSERT_EQ(Play({"command Cube", "ok", "command Surface", "click 1015", "cancel"}), 0);
    // The surface added by the click stays although the dialog was cancelled, beside the one a new
    // document has.
    ASSERT_EQ(E().Doc().surfaces.size(), 2u);
    EXPECT_STREQ(E().Doc().surfaces[1]->name, "new surface");
    EXPECT_EQ(UndoText(), "Undo Modify Surface\tCtrl+Z");
    // Polygon... on one poly: Close writes the boxes, the close box does
    // not; both finish with "Modify Poly".
    ASSERT_EQ(Play({"command Select None", "command Poly", "ok", "command Polygon", "click 1057", "ok"}), 0);
    // New polys go at the end, so this is the one just made.
    const int32_t poly = M().polyCount - 1;
    EXPECT_EQ(M().polys[poly].flags, 0x2u);
    EXPECT_EQ(UndoText(), "Undo Modify Poly\tCtrl+Z");
    const int32_t position = E().Doc().UndoPosition();
    ASSERT_EQ(Play({"command Polygon", "click 1057", "cancel"}), 0);
    EXPECT_EQ(M().polys[poly].flags, 0x2u);
    // The flags did not change, yet closing the dialog by cancel still took a step.
    EXPECT_EQ(E().Doc().UndoPosition(), position + 1);
    // Texture...: a slot added and the dialog cancelled is "Modify
    // Texture"; OK with a selected poly applies the mapping.
    ASSERT_EQ(Play({"command Texture", "file hull.pcx", "click 1048", "cancel"}), 0);
    // No hull.pcx exists in the folder: the slot is added from the name alone.
    EXPECT_EQ(M().textureCount, 1);
    EXPECT_EQ(UndoText(), "Undo Modify Texture\tCtrl+Z");
    ASSERT_EQ(Play({"command Texture", "choose 1041 1", "ok"}), 0);
    // Choice 1 in the dialog stands for the texture at index 0, the slot just added.
    EXPECT_EQ(M().polys[poly].texture, 0);
    EXPECT_EQ(UndoText(), "Undo Apply Texture\tCtrl+Z");
    // A dialog cancelled leaves the model as it was and takes no step.
    const int32_t verts = M().VertexCount();
    // One dialog each for changing, reducing and adding geometry; the vertex count and the undo
    // label must both be the same afterwards.
    ASSERT_EQ(Play({"command Extrude", "cancel", "command Reduce Verts", "cancel", "command Cube", "cancel"}), 0);
    EXPECT_EQ(M().VertexCount(), verts);
    EXPECT_EQ(UndoText(), "Undo Apply Texture\tCtrl+Z");
}

TEST_F(SessionTest, ExportNeedsOneChosenSurface) {
    // The cube is selected, but no surface is chosen, and Export goes by the surface. The refusal
    // does not end the script.
    ASSERT_EQ(Play({"command Cube", "ok", "export part.qrn"}), 0);
    EXPECT_EQ(Refused(), std::vector<std::string>{"Export"});
    EXPECT_FALSE(Exists("part.qrn"));
    ASSERT_EQ(Play({"command Surface", "choose 1009 0", "ok", "export part.qrn"}), 0);
    EXPECT_TRUE(Exists("part.qrn"));
    // The refused export queued no file answer for a later dialog.
    ASSERT_EQ(Play({"file cancel", "command Import"}), 0);
    // Had part.qrn stayed in the queue, Import would have read it before reaching the cancel, and
    // there would be more than the cube's 8 vertices.
    EXPECT_EQ(M().VertexCount(), 8);
}

TEST_F(SessionTest, ViewCommandsLeaveTheDocumentUnmodified) {
    ASSERT_EQ(Play({"command Cube", "ok", "saveas base.qrn"}), 0);
    ASSERT_FALSE(E().Doc().IsModified());
    ASSERT_EQ(Play({"command Select None", "command Select All", "command Zoom In", "command Zoom Out",
                    "command Zoom Normal", "command Center View", "command Show Vertex Normals", "command Grid", "ok",
                    "command Grid Snap", "command Camera", "ok", "command Model", "ok", "command Surface",
                    "choose 1009 0", "ok"}),
              0);
    // Modify Surface is an edit; everything before it is not.
    EXPECT_EQ(UndoText(), "Undo Modify Surface\tCtrl+Z");
    EXPECT_EQ(E().Doc().UndoPosition(), 1);
    ASSERT_EQ(Play({"saveas base.qrn", "export part.qrn", "file pic.png", "command Final Render", "ok",
                    "command Toolbar", "command Status Bar", "key F6", "key Shift+F6", "key F6"}),
              0);
    EXPECT_TRUE(Exists("part.qrn"));
    EXPECT_TRUE(Exists("pic.png"));
    EXPECT_FALSE(E().Doc().IsModified());
    EXPECT_EQ(E().Doc().UndoPosition(), 0);
    EXPECT_EQ(E().Session().view.showVertexNormals, 1);
    EXPECT_FALSE(E().ToolbarShown());
    EXPECT_FALSE(E().IsChecked(CommandId::ViewStatusBar));
    EXPECT_EQ(E().ActivePane(), PaneIndexOf(ViewKind::Perspective));
}

TEST_F(SessionTest, KeysTypedDuringADragSetItsValueOnlyWithTheirPreference) {
    // Without the preference a digit is the shading key, drag or no drag.
    ASSERT_EQ(Play({"command Cube", "ok", "command Drag Verts", "mouse top down 250 160",
                    "mouse top move 262 160 left", "key 3", "mouse top up 262 160"}),
              0);
    ModelView& shaded = *E().PerspectivePane();
    EXPECT_EQ(shaded.GetRenderMode(), RenderMode::Solid);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-52.0f, 76.0f));

    // A script is Classic even when it ticks the item in Preferences.
    ASSERT_EQ(Play({"command Undo", "key 1", "command Preferences", "click 4110", "ok", "command Drag Verts",
                    "mouse top down 250 160", "mouse top move 262 160 left", "key 3", "mouse top up 262 160"}),
              0);
    EXPECT_EQ(shaded.GetRenderMode(), RenderMode::Solid);
    EXPECT_EQ(E().Session().preferences.typedDragValues, 1);

    // The same keys in a session that follows its preferences.
    E().Session().classicConventions = false;
    ApplyPreferences(E());
    ASSERT_EQ(Play({"command Undo", "key 1", "command Drag Verts", "mouse top down 250 160",
                    "mouse top move 262 160 left", "key 3", "key 2", "key .", "key 5", "key X"}),
              0);
    EXPECT_EQ(shaded.GetRenderMode(), RenderMode::Wireframe);
    EXPECT_EQ(E().Status(), "Move: x 32.5, y 0, z 0  (typed 32.5 along x)");
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-31.5f, 96.5f));
    ASSERT_EQ(Play({"key Enter", "mouse top up 262 160", "key 3"}), 0);
    EXPECT_EQ(UndoText(), "Undo Drag Verts\tCtrl+Z");
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-31.5f, 96.5f));
    // With the drag over the digit shades again.
    EXPECT_EQ(shaded.GetRenderMode(), RenderMode::Solid);
}

TEST_F(SessionTest, SymmetryXMovesTheOtherSideInTheSameStep) {
    // The cube's +x face lassoed in the top pane, then dragged 8 units right.
    const std::vector<std::string> selectRight = {"mouse top down 290 80", "mouse top move 340 80 left",
                                                  "mouse top move 340 240 left", "mouse top move 290 240 left",
                                                  "mouse top up 290 240"};
    ASSERT_EQ(Play({"command Cube", "ok", "command Select None", "command Symmetry X"}), 0);
    ASSERT_EQ(Play(selectRight), 0);
    ASSERT_EQ(E().Session().selection.VertexCount(), 4);
    EXPECT_TRUE(E().IsChecked(CommandId::SymmetryX));
    ASSERT_EQ(Play({"command Drag Verts", "mouse top down 314 96", "mouse top move 322 96 left"}), 0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-72.0f, 72.0f));
    EXPECT_EQ(E().ModelPane(PaneIndexOf(ViewKind::Top))->DragValueText(), "Move: x 8, y 0, z 0  [Symmetry X]");
    // A cancel puts both halves back.
    ASSERT_EQ(Play({"key Escape", "mouse top up 322 96"}), 0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-64.0f, 64.0f));
    const int steps = E().Doc().UndoPosition();
    ASSERT_EQ(Play({"command Drag Verts", "mouse top down 314 96", "mouse top move 322 96 left",
                    "mouse top up 322 96"}),
              0);
    EXPECT_EQ(E().Doc().UndoPosition(), steps + 1);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-72.0f, 72.0f));
    // A nudge and a typed transform go mirrored as well; Undo takes each
    // back whole.
    ASSERT_EQ(Play({"key F2", "key Shift+Right", "key F2"}), 0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-82.0f, 82.0f));
    ASSERT_EQ(Play({"command Transform", "set 4001 -2", "ok"}), 0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-80.0f, 80.0f));
    ASSERT_EQ(Play({"command Undo", "command Undo"}), 0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-72.0f, 72.0f));
    // Off again, one side moves alone.
    ASSERT_EQ(Play({"command Symmetry X", "command Drag Verts", "mouse top down 322 96",
                    "mouse top move 330 96 left", "mouse top up 330 96"}),
              0);
    EXPECT_EQ(Extent(0, 7, 0), std::make_pair(-72.0f, 80.0f));
}

TEST_F(SessionTest, WithSymmetryXAnExtrudeIsMadeOnBothHalves) {
    // The cube's +x face lassoed in the top pane and extruded by 16.
    ASSERT_EQ(Play({"command Cube", "ok", "command Select None", "command Symmetry X", "mouse top down 290 80",
                    "mouse top move 340 80 left", "mouse top move 340 240 left", "mouse top move 290 240 left",
                    "mouse top up 290 240", "command Extrude", "set 1067 16", "ok"}),
              0);
    EXPECT_EQ(M().polyCount, 14);  // each end face gave four sides
    EXPECT_EQ(Extent(0, M().verts.count - 1, 0), std::make_pair(-80.0f, 80.0f));
    ASSERT_EQ(Play({"command Undo"}), 0);
    EXPECT_EQ(M().polyCount, 6);
}
