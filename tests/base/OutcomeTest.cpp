#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageTable.h"
#include "base/Outcome.h"

namespace {

struct TextCase {
    MessageId id;
    std::vector<std::string> args;
    const char* text;
    const char* caption;
    MessageButtons buttons;
};

// The exact words, captions and buttons the user sees: a slip in a pattern
// or an argument put in the wrong place changes what a session records.
TEST(MessageTable, MakesTheExactTextCaptionAndButtons) {
    const TextCase cases[] = {
        {MessageId::TooManyParts, {"Extrude", "verts"}, "Extrude will result in too many verts", "ERROR",
         MessageButtons::Ok},
        {MessageId::CoordinatesTooLarge, {"Scale"}, "Scale would give coordinates too large to hold", "Quarn",
         MessageButtons::Ok},
        {MessageId::VertsReduced, {"3", "5"}, "Reduced 3 verts.\nThere are 5 verts remaining.", "Reduce Verts",
         MessageButtons::Ok},
        {MessageId::UnusedVertsFound, {"2"}, "Model: 2 unused verts found.\nPress OK to delete.", "WARNING",
         MessageButtons::OkCancel},
        {MessageId::SaveInvalidName, {}, "Save Failed: invalid file name", "ERROR", MessageButtons::Ok},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(MessageText(c.id, c.args), c.text);
        EXPECT_STREQ(MessageCaption(c.id), c.caption) << c.text;
        EXPECT_EQ(MessageButtonsOf(c.id), c.buttons) << c.text;
    }
}

// An argument is put in as it stands: braces or a "{1}" inside it are the
// user's words, not a place for another argument.
TEST(MessageTable, ArgumentsAreNotReadAsPatterns) {
    EXPECT_EQ(MessageText(MessageId::TooManyParts, std::vector<std::string>{"{1}", "polys"}),
              "{1} will result in too many polys");
}

TEST(Outcome, SaysWhetherItWasCarriedOutApartFromWhatItTells) {
    EXPECT_TRUE(Outcome::Done().Ok());
    EXPECT_FALSE(Outcome::Done().HasMessage());
    const Outcome told = Outcome::Told(MessageId::VertsReduced, {"1", "2"});
    EXPECT_TRUE(told.Ok());
    EXPECT_EQ(OutcomeText(told), "Reduced 1 verts.\nThere are 2 verts remaining.");
    const Outcome refused = Outcome::Refused(MessageId::SaveInvalidName);
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(OutcomeText(refused), "Save Failed: invalid file name");
}

#if !defined(NDEBUG)
// In a debug or sanitizer build a caller's mistake stops the program with
// its reason.
TEST(AssertionDeathTest, AMissingArgumentStopsWithTheReason) {
    EXPECT_DEATH(MessageText(MessageId::TooManyParts, std::vector<std::string>{"Split"}),
                 "a message pattern names an argument its caller did not pass");
}
#endif

}  // namespace
