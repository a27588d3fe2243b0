// The edge and face commands as a session script sends them: the dialog's
// amounts, the selection they take, one undo step each, and a refusal that
// leaves the model and the history alone.

#include <gtest/gtest.h>

#include "cli/SessionPlayer.h"
#include "model/Model.h"
#include "views/Editor.h"

namespace {

class EdgeFaceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = std::make_unique<SessionPlayer>(nullptr); }

    int Play(const std::vector<std::string>& lines) { return player_->Play(lines); }
    Editor& E() { return player_->GetEditor(); }
    Model& M() { return E().Doc().model; }
    std::string UndoText() { return E().ItemText(CommandId::Undo).text; }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const JsonMessage& m : player_->Messages()) out.push_back(m.caption + ": " + m.text);
        return out;
    }

    std::unique_ptr<SessionPlayer> player_;
};

TEST_F(EdgeFaceCommandsTest, BevelEdgesOfTheWholeCubeIsOneStep) {
    // A new cube comes selected: every edge has both ends marked.
    ASSERT_EQ(Play({"command Cube", "ok", "command Bevel Edges", "set 1400 8", "ok"}), 0);
    EXPECT_EQ(M().polyCount, 6 + 12 + 8);
    EXPECT_EQ(M().verts.count, 24);
    EXPECT_EQ(UndoText(), "Undo Bevel Edges\tCtrl+Z");
    EXPECT_DOUBLE_EQ(E().Session().remembered.bevelEdgeDistance, 8.0);
    ASSERT_EQ(Play({"key Ctrl+Z"}), 0);
    EXPECT_EQ(M().polyCount, 6);
    EXPECT_EQ(UndoText(), "Undo Cube\tCtrl+Z");
}

TEST_F(EdgeFaceCommandsTest, InsetFacesTakesDepthAndEachFaceFromItsDialog) {
    ASSERT_EQ(Play({"command Cube", "ok", "command Inset Faces", "set 1400 16", "set 1401 8", "click 1402", "ok"}),
              0);
    EXPECT_EQ(M().polyCount, 6 + 6 * 4);
    EXPECT_EQ(M().verts.count, 8 + 6 * 4);
    EXPECT_EQ(UndoText(), "Undo Inset Faces\tCtrl+Z");
    // The top face's inset corners stand 8 above it, 16 in from its edges.
    int lifted = 0;
    for (int32_t v = 8; v < M().verts.count; ++v) {
        const Point& p = M().verts.location[v];
        if (p.z == 72.0f && std::abs(p.x) == 48.0f && std::abs(p.y) == 48.0f) ++lifted;
    }
    EXPECT_EQ(lifted, 4);
}

TEST_F(EdgeFaceCommandsTest, ARefusedOperationTellsWhyAndTakesNoStep) {
    ASSERT_EQ(Play({"command Cube", "ok", "command Extrude Edges", "ok", "command Bridge"}), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "ERROR: Extrude Edges works only on border edges (edges of one poly)",
                           "ERROR: Bridge works only on border edges (edges of one poly)"}));
    EXPECT_EQ(M().polyCount, 6);
    EXPECT_EQ(UndoText(), "Undo Cube\tCtrl+Z");
}

TEST_F(EdgeFaceCommandsTest, DissolveAndCollapseWorkOnTheSelectedVertices) {
    // Everything selected: dissolving every vertex of a closed cube cannot
    // leave one simple poly; collapsing every edge leaves no poly at all.
    ASSERT_EQ(Play({"command Cube", "ok", "command Dissolve Vertices"}), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR: Dissolve Vertices would not leave one simple outline"}));
    ASSERT_EQ(Play({"command Collapse Edges"}), 0);
    EXPECT_EQ(M().polyCount, 0);
    EXPECT_EQ(UndoText(), "Undo Collapse Edges\tCtrl+Z");
}

}  // namespace
