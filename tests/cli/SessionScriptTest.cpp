/*
 * Checks the session script parser one line of text at a time, without playing a script or opening
 * the files it names. Lines that should parse go through one helper, which hands back the filled
 * ScriptLine for its fields to be compared; lines that should fail go through the other, which
 * hands back the error text. Each call starts from a new ScriptLine, so no test depends on what an
 * earlier line left behind.
 */
#include <gtest/gtest.h>

#include "cli/SessionScript.h"

namespace {

using K = ScriptLine::Kind;

// The 7 is an arbitrary line number that the first test expects back in `number`, so change both
// together. A refused line records a failure but still returns, so the caller's own checks run on
// whatever the parser left in `line`.
ScriptLine Parse(const std::string& text) {
    ScriptLine line;
    std::string error;
    EXPECT_EQ(ParseScriptLine(text, 7, line, error), 1) << text << ": " << error;
    return line;
}

// The expected result 0 is checked in here, so callers that don't care about the wording can drop
// the returned message.
std::string Refused(const std::string& text) {
    ScriptLine line;
    std::string error;
    EXPECT_EQ(ParseScriptLine(text, 1, line, error), 0) << text;
    return error;
}

}  // namespace

TEST(SessionScript, BlankLinesAndComments) {
    EXPECT_EQ(Parse("").kind, K::Blank);
    EXPECT_EQ(Parse("   # a comment").kind, K::Blank);
    // A # inside a word belongs to the path, while one after a blank starts a comment. The comment
    // and the blanks before it are gone from `source` as well as from `text`.
    ScriptLine line = Parse("open models/hull#2.qrn  # the hull");
    EXPECT_EQ(line.kind, K::Open);
    EXPECT_EQ(line.text, "models/hull#2.qrn");
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.source, "open models/hull#2.qrn");
}

TEST(SessionScript, FileAndPaneLines) {
    EXPECT_EQ(Parse("new").kind, K::New);
    EXPECT_EQ(Parse("save").kind, K::Save);
    ScriptLine saveas = Parse("saveas out dir/ship.obj");
    EXPECT_EQ(saveas.kind, K::SaveAs);
    EXPECT_EQ(saveas.text, "out dir/ship.obj");
    EXPECT_EQ(Parse("import wing.qrn").kind, K::Import);
    EXPECT_EQ(Parse("export wing.qrn").kind, K::Export);
    EXPECT_EQ(Parse("pane perspective").pane, 1);
    EXPECT_EQ(Parse("pane right").pane, 2);
    EXPECT_EQ(Parse("pane back").pane, 3);
    EXPECT_NE(Refused("pane side").find("side"), std::string::npos);
    EXPECT_FALSE(Refused("open").empty());
}

TEST(SessionScript, CommandsByNumberOrName) {
    ScriptLine byNumber = Parse("command 32781");
    EXPECT_EQ(byNumber.kind, K::Command);
    EXPECT_EQ(byNumber.id, 32781);
    // An id of 0 marks a command given by name; the whole rest of the line, blanks included, is
    // then in `text`.
    ScriptLine byName = Parse("command Select All");
    EXPECT_EQ(byName.id, 0);
    EXPECT_EQ(byName.text, "Select All");
}

TEST(SessionScript, DialogLines) {
    ScriptLine set = Parse("set 1036 100.5");
    EXPECT_EQ(set.kind, K::Set);
    EXPECT_EQ(set.id, 1036);
    EXPECT_EQ(set.text, "100.5");
    EXPECT_TRUE(set.IsDialogLine());
    EXPECT_EQ(Parse("set 1010 new hull").text, "new hull");
    // A missing value is accepted here as empty text, unlike `choose`, which is refused below
    // without an index.
    EXPECT_EQ(Parse("set 1010").text, "");
    ScriptLine choose = Parse("choose 1009 0 2 3");
    EXPECT_EQ(choose.values, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Parse("slide 1006 600").values, std::vector<int>{600});
    EXPECT_EQ(Parse("click 1015").id, 1015);
    EXPECT_TRUE(Parse("ok").IsDialogLine());
    EXPECT_TRUE(Parse("cancel").IsDialogLine());
    EXPECT_FALSE(Parse("answer yes").IsDialogLine());
    Refused("choose 1009");
    Refused("click button");
    Refused("slide 1006 far");
    Refused("ok now");
}

TEST(SessionScript, AnswersFilesAndColours) {
    EXPECT_EQ(Parse("answer no").text, "no");
    Refused("answer maybe");
    EXPECT_TRUE(Parse("file cancel").cancelled);
    EXPECT_EQ(Parse("file textures/hull.pcx").text, "textures/hull.pcx");
    ScriptLine colour = Parse("color ff8000");
    EXPECT_EQ(colour.colour, 0xff8000u);
    EXPECT_FALSE(colour.cancelled);
    EXPECT_TRUE(Parse("color cancel").cancelled);
    // A colour is six hex digits without a prefix: neither 0x nor the three-digit short form
    // passes.
    Refused("color 0xff8000");
    Refused("color fff");
}

TEST(SessionScript, KeysMouseWheelResizeDumpRender) {
    ScriptLine key = Parse("key Shift+Right");
    EXPECT_EQ(key.chord.key, "Right");
    EXPECT_TRUE(key.chord.shift);
    Refused("key Shift+Nowhere");

    // Mouse positions may be negative, as -4 here, but a negative size for `resize` is refused
    // below.
    ScriptLine mouse = Parse("mouse top move 260 -4 left+shift");
    EXPECT_EQ(mouse.mouse, ScriptLine::MouseAction::Move);
    EXPECT_EQ(mouse.values, (std::vector<int>{260, -4}));
    EXPECT_TRUE(mouse.left);
    EXPECT_TRUE(mouse.shift);
    EXPECT_FALSE(mouse.ctrl);
    EXPECT_EQ(Parse("mouse back rdown 1 2").mouse, ScriptLine::MouseAction::RightDown);
    EXPECT_EQ(Parse("mouse back dblclick 1 2").mouse, ScriptLine::MouseAction::DoubleClick);
    Refused("mouse top drag 1 2");
    Refused("mouse top down 1");
    Refused("mouse top down 1 2 alt");

    EXPECT_EQ(Parse("wheel perspective -120").values, std::vector<int>{-120});
    EXPECT_EQ(Parse("resize top 640 480").values, (std::vector<int>{640, 480}));
    Refused("resize top -1 480");
    EXPECT_EQ(Parse("dump out/state.json").text, "out/state.json");
    ScriptLine render = Parse("render perspective out/p.png");
    EXPECT_EQ(render.pane, 1);
    EXPECT_EQ(render.text, "out/p.png");
    Refused("render perspective");
}

TEST(SessionScript, UnknownLinesAreRefused) {
    EXPECT_EQ(Refused("fly away"), "unknown line");
    // Keywords are case-sensitive: the same line with a small c parses as command 32781 above.
    EXPECT_EQ(Refused("Command 32781"), "unknown line");
}
