// The selection modes as a session meets them: the commands by name, the
// edges in the state, and the edges an undo step holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/SessionPlayer.h"
#include "model/Selection.h"
#include "views/EditorSession.h"

namespace {

TEST(SelectionModeScriptTest, UndoAndRedoOfAnEditBringBackItsSelectedEdges) {
    SessionPlayer player(nullptr);
    Editor& e = player.GetEditor();
    ASSERT_EQ(player.Play({"command Cube", "ok", "command Edge Mode"}), SessionPlayer::kPlayed);
    Selection& sel = e.Session().selection;
    ASSERT_EQ(sel.Mode(), SelectionMode::Edge);
    // The whole cube was selected: every one of its 12 edges.
    ASSERT_EQ(sel.EdgeCount(), 12);

    // One face's four edges and one edge of another face.
    Model& m = e.Doc().model;
    const EdgeIndex& index = e.Edges();
    sel.SelectAll(m, false);
    std::vector<MeshEdge> chosen;
    for (int k = 0; k < 4; ++k) chosen.push_back(index.Edge(index.PolyEdge(0, k)));
    for (int k = 0; k < 4 && chosen.size() < 5; ++k) {
        const MeshEdge other = index.Edge(index.PolyEdge(1, k));
        if (std::find(chosen.begin(), chosen.end(), other) == chosen.end()) chosen.push_back(other);
    }
    for (const MeshEdge& edge : chosen) sel.SelectEdge(m, edge, true);
    sel.FollowEdges(m, index);
    ASSERT_EQ(sel.Polys(), std::vector<int32_t>{0});

    ASSERT_EQ(player.Play({"command Flip Normal", "command Select None"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.EdgeCount(), 0);
    // The cube's own step was taken in Vertex mode: its marks come back as
    // the edges they close.
    ASSERT_EQ(player.Play({"command Undo"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.EdgeCount(), 12);
    ASSERT_EQ(player.Play({"command Redo"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.Edges(), chosen);
    EXPECT_EQ(sel.Polys(), std::vector<int32_t>{0});

    // The state names the mode and the edges as vertex pairs.
    const std::string state = player.State();
    EXPECT_NE(state.find("\"mode\": \"edge\""), std::string::npos) << state;
    const std::string first = "[" + std::to_string(chosen[0].a) + ", " + std::to_string(chosen[0].b) + "]";
    EXPECT_NE(state.find("\"edges\": [" + first), std::string::npos) << state.substr(state.find("\"selection\""), 400);
}

TEST(SelectionModeScriptTest, TheStructureCommandsRunByName) {
    SessionPlayer player(nullptr);
    Editor& e = player.GetEditor();
    ASSERT_EQ(player.Play({"command Cube", "ok", "command Edge Mode", "command Select None"}), SessionPlayer::kPlayed);
    Selection& sel = e.Session().selection;
    Model& m = e.Doc().model;
    sel.SelectEdge(m, e.Edges().Edge(0), true);
    sel.FollowEdges(m, e.Edges());
    ASSERT_EQ(player.Play({"command Select Edge Ring"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.EdgeCount(), 4);
    ASSERT_EQ(player.Play({"command Select Linked"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.EdgeCount(), 12);
    // One face, then the faces within 90 degrees of it: all but the opposite one.
    ASSERT_EQ(player.Play({"command Face Mode", "command Select None"}), SessionPlayer::kPlayed);
    sel.SelectPoly(m, 0, true);
    sel.FollowPolys(m);
    ASSERT_EQ(player.Play({"command Select Similar Normal", "set 1521 90", "ok"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.PolyCount(), 5);
    // Four of the five touch the sixth face: Face mode's shrink keeps the
    // first alone, and a grow brings the four back.
    ASSERT_EQ(player.Play({"command Shrink Selection"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.Polys(), std::vector<int32_t>{0});
    ASSERT_EQ(player.Play({"command Grow Selection"}), SessionPlayer::kPlayed);
    EXPECT_EQ(sel.PolyCount(), 5);
    // Rings and loops need edges: outside Edge mode they are greyed.
    ASSERT_EQ(player.Play({"command Select All", "command Select Edge Loop"}), SessionPlayer::kPlayed);
    EXPECT_EQ(player.Messages().back().caption, "disabled");
}

TEST(SelectionModeScriptTest, VertexModeWritesTheStateWithoutModeOrEdges) {
    SessionPlayer player(nullptr);
    ASSERT_EQ(player.Play({"command Cube", "ok", "command Face Mode", "command Vertex Mode"}),
              SessionPlayer::kPlayed);
    const std::string state = player.State();
    EXPECT_EQ(state.find("\"mode\""), std::string::npos);
    EXPECT_EQ(state.find("\"edges\""), std::string::npos);
}

}  // namespace
