/*
 * Pins what a FileMessages list keeps and what ForUser hands out for display. The tests push
 * failures and warnings, several of them repeated, and compare the resulting boxes in order. A
 * repeat is dropped by id and arguments together, and past twenty distinct messages a single
 * closing box gives the number left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/ModelFile.h"

namespace {

// Joins caption and text so that one comparison of strings checks severity, wording and order
// together.
std::vector<std::string> Texts(const std::vector<FileMessage>& messages) {
    std::vector<std::string> texts;
    for (const FileMessage& m : messages) texts.push_back(m.Caption() + ": " + m.Text());
    return texts;
}

// A read's failure that names its argument.
FileMessage Failure(const std::string& what) { return {.id = MessageId::OpenNeedsExtension, .args = {what}}; }
std::string FailureText(const std::string& what) {
    return "ERROR: Open Failed:  the file needs the glTF extension " + what + ", which Quarn does not read";
}

}  // namespace

// The same message twice is one failure; one with another id or other
// arguments is another.
TEST(FileMessagesTest, ARepeatedMessageIsKeptOnceWhereItFirstCame) {
    // Shares the argument "a" with Failure("a") and with question, so the id alone tells the three
    // apart.
    const FileMessage warning{.id = MessageId::NamesChanged, .args = {"a"}};
    const FileMessage question{.id = MessageId::ObjTooManyTriangles, .args = {"a"}};
    FileMessages m;
    m.push_back(Failure("a"));
    m.push_back(Failure("b"));
    m.push_back(Failure("a"));
    m.push_back(warning);
    m.push_back(Failure("b"));
    m.push_back(question);
    m.push_back(warning);
    const std::vector<FileMessage> shown = m.ForUser();
    EXPECT_EQ(Texts(shown),
              (std::vector<std::string>{FailureText("a"), FailureText("b"),
                                        "WARNING: Some names could not be written as they are and were changed: a",
                                        "WARNING: The OBJ file will hold a triangles, more than Quarn can read back"}));
    EXPECT_EQ(shown[3].Buttons(), MessageButtons::OkCancel);
    // Seven pushes leave four: the second "a", the second "b" and the second warning are dropped.
    EXPECT_EQ(m.size(), 4u);
    EXPECT_EQ(m.More(), 0u);
}

TEST(FileMessagesTest, PastTwentyDistinctMessagesTheRestAreOnlyCountedInOneLastBox) {
    const struct {
        int distinct;
        int repeats;  // how often the whole run of distinct messages comes
        std::string last;
    } cases[] = {
        {1, 1, FailureText("0")},
        {20, 3, FailureText("19")},
        {21, 1, "WARNING: And 1 more message not shown"},
        {1000, 3, "WARNING: And 980 more messages not shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distinct);
        FileMessages m;
        for (int r = 0; r < c.repeats; ++r)
            for (int i = 0; i < c.distinct; ++i)
                // The first message past the twenty gives the count its caption.
                m.push_back(i == 20 ? FileMessage{.id = MessageId::NamesChanged, .args = {"20"}}
                                    : Failure(std::to_string(i)));
        const std::vector<std::string> shown = Texts(m.ForUser());
        const size_t held = static_cast<size_t>(std::min(c.distinct, 20));
        // With 21 distinct messages, 20 are held and the counting box makes 21. With 1000 sent
        // three times, the box says 980, not 2940, because repeats of messages that were not kept
        // are not counted again.
        ASSERT_EQ(shown.size(), held + (c.distinct > 20 ? 1 : 0));
        for (size_t i = 0; i < held; ++i) EXPECT_EQ(shown[i], FailureText(std::to_string(i)));
        EXPECT_EQ(shown.back(), c.last);
    }
}
