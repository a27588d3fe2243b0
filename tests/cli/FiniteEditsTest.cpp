// Edits whose results would not be finite floats are refused before they
// change anything: the model, the selection and the undo history stay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/SessionPlayer.h"
#include "model/Selection.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

namespace {

struct Snapshot {
    std::vector<Point> locations;
    std::vector<int32_t> selVerts, selPolys;
    int32_t undoPosition = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Editor& e) {
    const Model& m = e.Doc().model;
    return {{m.verts.location.begin(), m.verts.location.begin() + m.verts.count},
            e.Session().selection.Vertices(),
            e.Session().selection.Polys(),
            e.Doc().UndoPosition()};
}

TEST(FiniteEditsTest, TypedTransformsPastTheLargestFloatAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> setup, edit;
    };
    const std::vector<Case> cases = {
        {"scale about the origin",
         {"command Cube", "set 1033 3e38", "ok"},
         {"command Transform", "set 4012 4", "set 4011 1000", "click 4032", "ok"}},
        // Two cubes far apart on either side: their centre is the origin.
        {"scale about the selection's centre",
         {"command Cube", "set 1033 3e38", "ok", "command Cube", "set 1033 -3e38", "ok", "command Select All"},
         {"command Transform", "set 4011 2", "ok"}},
        // Far from the axis a quarter turn stays in range, an eighth does not.
        {"rotate about the origin",
         {"command Cube", "set 1033 3e38", "set 1034 3e38", "ok"},
         {"command Transform", "set 4021 45", "click 4032", "ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionPlayer player(nullptr);
        Editor& e = player.GetEditor();
        ASSERT_EQ(player.Play(c.setup), SessionPlayer::kPlayed);
        const Snapshot before = Take(e);
        const size_t boxes = player.Messages().size();
        ASSERT_EQ(player.Play(c.edit), SessionPlayer::kPlayed);
        EXPECT_EQ(Take(e), before);
        ASSERT_EQ(player.Messages().size(), boxes + 1);
        EXPECT_EQ(player.Messages().back().caption, "Quarn");
        EXPECT_EQ(player.Messages().back().text, "Transform would give coordinates too large to hold");
        EXPECT_EQ(e.Doc().model.verts.NonFiniteCount(), 0);
    }

    // The same turn within range is carried out and is one step.
    SessionPlayer player(nullptr);
    Editor& e = player.GetEditor();
    ASSERT_EQ(player.Play({"command Cube", "set 1033 1e38", "set 1034 1e38", "ok"}), SessionPlayer::kPlayed);
    const Snapshot before = Take(e);
    ASSERT_EQ(player.Play({"command Transform", "set 4021 45", "click 4032", "ok"}), SessionPlayer::kPlayed);
    EXPECT_NE(Take(e).locations, before.locations);
    EXPECT_EQ(e.Doc().UndoPosition(), before.undoPosition + 1);
}

TEST(FiniteEditsTest, AScaleDragThatWouldLeaveTheFloatsStopsWhereItWasAndSaysSoOnTheStatusLine) {
    SessionPlayer player(nullptr);
    Editor& e = player.GetEditor();
    // Two cubes far apart on either side: the selection's centre is the
    // origin, so doubling it would carry both past the largest float.
    ASSERT_EQ(player.Play({"command Cube", "set 1033 3e38", "ok", "command Cube", "set 1033 -3e38", "ok",
                           "command Select All", "key F3", "mouse top down 250 160 left"}),
              SessionPlayer::kPlayed);
    const std::vector<Point> before = Take(e).locations;
    ASSERT_EQ(player.Play({"mouse top move 250 60 left"}), SessionPlayer::kPlayed);
    EXPECT_EQ(Take(e).locations, before);
    EXPECT_EQ(e.Active().StatusText(), "Scale Verts would give coordinates too large to hold");
    // Back within range the drag goes on from where it is.
    ASSERT_EQ(player.Play({"mouse top move 250 168 left", "mouse top up 250 168"}), SessionPlayer::kPlayed);
    EXPECT_NE(Take(e).locations, before);
    EXPECT_EQ(e.Doc().model.verts.NonFiniteCount(), 0);
}

}  // namespace
