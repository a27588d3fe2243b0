// A session script whose active pane shows no model: the commands of a
// model pane's own view are logged as disabled with the reason, the others
// run, and the state lists the pane by its kind alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cli/SessionPlayer.h"
#include "views/PaneKind.h"
#include "../views/StandInPane.h"

TEST(StandInPaneScript, ModelPaneCommandsAreRefusedWithTheReason) {
    FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    {
        SessionPlayer player(err);
        Editor& editor = player.GetEditor();
        const int top = PaneIndexOf(ViewKind::Top);
        editor.PlacePane(top, std::make_unique<StandInPane>(ViewKind::Top));
        ASSERT_EQ(player.Play({"command Cube", "ok", "pane top", "command Select All", "command Zoom In", "key F2",
                               "mouse top down 10 10", "mouse top up 10 10", "wheel top 120", "resize top 300 200"}),
                  SessionPlayer::kPlayed);
        EXPECT_EQ(editor.Session().selection.VertexCount(), 8);
        EXPECT_EQ(editor.Session().view.zoomPercent, 100);
        const auto* standIn = static_cast<const StandInPane*>(&editor.Pane(top));
        EXPECT_EQ(standIn->messages, 3);
        EXPECT_EQ(standIn->ClientWidth(), 300);
        const std::string state = player.State();
        EXPECT_NE(state.find("{\"kind\": \"Top\"}"), std::string::npos) << state;
    }
    std::rewind(err);
    std::string text;
    for (int c; (c = std::fgetc(err)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(err);
    EXPECT_NE(text.find("disabled: Zoom In (the active pane shows no model)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("disabled: Drag Verts (the active pane shows no model)\n"), std::string::npos) << text;
}
