// The selection lists after a purge that the unused-vertex prompt runs: they
// must name exactly the vertices and polys that carry the selected mark, so
// that the arrow keys move what can be seen and undo then redo gives back
// the same selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/SessionPlayer.h"
#include "model/Selection.h"
#include "views/EditorSession.h"

namespace {

struct Picked {
    std::vector<int32_t> verts, polys;
    bool operator==(const Picked&) const = default;
};

Picked Lists(Editor& e) {
    const Selection& s = e.Session().selection;
    return {s.Vertices(), s.Polys()};
}

Picked Marks(Editor& e) {
    const Model& m = e.Doc().model;
    Picked p;
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (m.verts.selected[v]) p.verts.push_back(v);
    for (int32_t i = 0; i < m.polyCount; ++i)
        if (m.polys[i].selected) p.polys.push_back(i);
    return p;
}

TEST(PurgeSelectionTest, AfterThePromptsPurgeTheListsNameTheMarkedAndUndoRedoKeepsThem) {
    SessionPlayer player(nullptr);
    Editor& e = player.GetEditor();
    // Cancel at "4 unused verts found" keeps the removed poly's vertices;
    // the next Poly's prompt, answered OK, purges them and renumbers the
    // new poly's vertices 4-7 to 0-3.
    ASSERT_EQ(player.Play({"command Poly", "ok", "answer cancel", "command Remove Poly", "answer ok", "command Poly",
                           "ok"}),
              SessionPlayer::kPlayed);
    const Model& m = e.Doc().model;
    ASSERT_EQ(m.verts.count, 4);
    ASSERT_EQ(player.Messages().size(), 2u);
    EXPECT_EQ(player.Messages()[1].text, "Model: 4 unused verts found.\nPress OK to delete.");
    const Picked after = Lists(e);
    EXPECT_EQ(after, Marks(e));
    for (int32_t v : after.verts) EXPECT_LT(v, m.verts.count);
    EXPECT_EQ(after.polys, std::vector<int32_t>{0});

    ASSERT_EQ(player.Play({"key Ctrl+Z", "key Ctrl+Y"}), SessionPlayer::kPlayed);
    EXPECT_EQ(Lists(e), after);
    EXPECT_EQ(Lists(e), Marks(e));
}

}  // namespace
