#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/ModelFile.h"

namespace {

std::vector<std::string> Texts(const std::vector<FileMessage>& messages) {
    std::vector<std::string> texts;
    for (const FileMessage& m : messages) texts.push_back(m.caption + ": " + m.text);
    return texts;
}

}  // namespace

// The same box twice is one failure; a box that differs in its caption or
// its buttons is another.
TEST(FileMessagesTest, ARepeatedMessageIsKeptOnceWhereItFirstCame) {
    FileMessages m;
    m.push_back({"a"});
    m.push_back({"b"});
    m.push_back({"a"});
    m.push_back({"a", "WARNING"});
    m.push_back({"b"});
    m.push_back({"a", "ERROR", MessageButtons::OkCancel});
    m.push_back({"a", "WARNING"});
    const std::vector<FileMessage> shown = m.ForUser();
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"ERROR: a", "ERROR: b", "WARNING: a", "ERROR: a"}));
    EXPECT_EQ(shown[3].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(m.size(), 4u);
    EXPECT_EQ(m.More(), 0u);
}

TEST(FileMessagesTest, PastTwentyDistinctMessagesTheRestAreOnlyCountedInOneLastBox) {
    const struct {
        int distinct;
        int repeats;  // how often the whole run of distinct messages comes
        const char* last;
    } cases[] = {
        {1, 1, "ERROR: failure 0"},
        {20, 3, "ERROR: failure 19"},
        {21, 1, "WARNING: And 1 more message not shown"},
        {1000, 3, "WARNING: And 980 more messages not shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distinct);
        FileMessages m;
        for (int r = 0; r < c.repeats; ++r)
            for (int i = 0; i < c.distinct; ++i)
                // The first message past the twenty gives the count its caption.
                m.push_back({"failure " + std::to_string(i), i == 20 ? "WARNING" : "ERROR"});
        const std::vector<std::string> shown = Texts(m.ForUser());
        const size_t held = static_cast<size_t>(std::min(c.distinct, 20));
        ASSERT_EQ(shown.size(), held + (c.distinct > 20 ? 1 : 0));
        for (size_t i = 0; i < held; ++i) EXPECT_EQ(shown[i], "ERROR: failure " + std::to_string(i));
        EXPECT_EQ(shown.back(), c.last);
    }
}
