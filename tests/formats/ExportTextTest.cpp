#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/ExportText.h"
#include "platform/NumberValues.h"

namespace {

// Each number form the OBJ, MTL and VirtuaLight writers use, as printf
// would spell it: width and precision.
struct Form {
    int width, precision;
};
constexpr Form kWriterForms[] = {{12, 5}, {8, 3}, {12, 9}, {6, 3}};

std::string Printf(const Form& f, double value) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.precision, value);
    return buf;
}

}  // namespace

// The values go in as the writers pass them: floats widened (locations,
// normals, texture coordinates) and doubles (planes, scaled locations).
// Pieces follow each other in one text, as they do in a file.
TEST(ExportTextTest, NumbersAreWhatPrintfWrites) {
    std::vector<double> values = EdgeValues();
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) values.push_back(static_cast<float>(values[i]));
    for (double x : RandomValues()) values.push_back(x);  // random floats among them
    for (const Form& f : kWriterForms) {
        TextOut out;
        std::vector<std::string> want;
        for (double x : values) {
            out.Fixed(x, f.width, f.precision);
            out.Put(' ');
            want.push_back(Printf(f, x));
        }
        // Read back piece by piece; the first few that differ are shown.
        const std::string_view text = out.Text();
        size_t at = 0;
        int wrong = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const size_t end = text.find(' ', at + static_cast<size_t>(f.width) - 1);
            const std::string_view got = text.substr(at, end - at);
            if (got != want[i] && ++wrong <= 5)
                ADD_FAILURE() << "%" << f.width << "." << f.precision << "f of " << values[i] << ": printf \""
                              << want[i] << "\", got \"" << got << "\"";
            at = end + 1;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(at, text.size());
    }
    TextOut ints;
    std::string want;
    for (long long x : {0LL, 1LL, -1LL, 65536LL, 2147483647LL, -2147483648LL, 9223372036854775807LL}) {
        ints.Int(x);
        ints.Put('/');
        want += std::to_string(x) + '/';
    }
    EXPECT_EQ(ints.Text(), want);
}

TEST(ExportTextTest, ControlCharactersAndChosenCharactersBecomeUnderscores) {
    std::string every;
    for (int c = 1; c <= 255; ++c) every += static_cast<char>(c);
    const std::string written = WritableName(every, "\"");
    ASSERT_EQ(written.size(), every.size());
    for (size_t i = 0; i < every.size(); ++i) {
        const auto c = static_cast<unsigned char>(every[i]);
        const bool replaced = c < 32 || c == 127 || c == '"';
        EXPECT_EQ(written[i], replaced ? '_' : every[i]) << "byte " << int(c);
    }
    EXPECT_EQ(WritableName("say \"hi\""), "say \"hi\"");  // quotes stay where the format does not quote
}

TEST(ExportTextTest, TheSaveSaysWhichNamesChangedOnceEachAndCapped) {
    NameChanges none;
    EXPECT_EQ(none.Write("hull.pcx"), "hull.pcx");
    FileWrite quiet = FileWrite::Ok();
    none.Tell(quiet);
    EXPECT_TRUE(quiet.messages.empty());

    NameChanges changes;
    EXPECT_EQ(changes.Write("a\nb.pcx"), "a_b.pcx");
    EXPECT_EQ(changes.Write("a\nb.pcx"), "a_b.pcx");  // a name two slots share is told once
    EXPECT_EQ(changes.Write("say \"\\\x7f\"", "\""), "say _\\__");
    FileWrite two = FileWrite::Ok();
    changes.Tell(two);
    ASSERT_EQ(two.messages.size(), 1u);
    EXPECT_EQ(two.messages[0].Caption(), "WARNING");
    EXPECT_EQ(two.messages[0].Text(),
              "Some names could not be written as they are and were changed: \"a\\x0Ab.pcx\" -> \"a_b.pcx\", "
              "\"say \\\"\\\\\\x7F\\\"\" -> \"say _\\\\__\"");

    // Bytes that are not printable UTF-8 are spelled out as the controls
    // are: C1 controls, stray continuation bytes, cut-short and overlong
    // sequences; letters beyond ASCII stay as they are.
    const struct {
        const char* name;
        const char* shown;
    } bytes[] = {{"\x01\xC3\xA9\xE2\x82\xAC", "\"\\x01\xC3\xA9\xE2\x82\xAC\""},
                 {"\x01\x9B", "\"\\x01\\x9B\""},
                 {"\x01\xC2\x9B", "\"\\x01\\xC2\\x9B\""},
                 {"\x01\xFF\xE2\x82", "\"\\x01\\xFF\\xE2\\x82\""},
                 {"\x01\xC0\xAF\xED\xA0\x80", "\"\\x01\\xC0\\xAF\\xED\\xA0\\x80\""}};
    for (const auto& b : bytes) {
        NameChanges one;
        one.Write(b.name);
        FileWrite told = FileWrite::Ok();
        one.Tell(told);
        ASSERT_EQ(told.messages.size(), 1u);
        EXPECT_NE(told.messages[0].Text().find(std::string(b.shown) + " -> "), std::string::npos) << told.messages[0].Text();
    }

    NameChanges many;
    for (int i = 0; i < 11; ++i) many.Write("t" + std::to_string(i) + "\t");
    FileWrite capped = FileWrite::Ok();
    many.Tell(capped);
    ASSERT_EQ(capped.messages.size(), 1u);
    const std::string& text = capped.messages[0].Text();
    EXPECT_NE(text.find("\"t7\\x09\" -> \"t7_\" and 3 more"), std::string::npos) << text;
    EXPECT_EQ(text.find("t8"), std::string::npos) << text;
}
