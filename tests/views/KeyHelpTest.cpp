/*
 * Checks the key help in two forms: as rows looked up by command name, and as the Markdown text
 * the README holds between two marker comments. Rows are first matched against the accelerator
 * table, then against exact strings for chosen commands. The README is compared as whole text, so
 * a change in the generated help fails here until the README is updated too.
 */
#include "views/KeyHelp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "views/CommandTable.h"

namespace {

// The result points into rows, so it is good only while that vector lives unchanged; null when no
// row has the command.
const KeyHelpRow* Row(const std::vector<KeyHelpRow>& rows, const std::string& command) {
    for (const KeyHelpRow& r : rows)
        if (r.command == command) return &r;
    return nullptr;
}

}  // namespace

TEST(KeyHelp, EveryKeyAndMenuItemOfTheTableIsListedWithItsPlaces) {
    const std::vector<KeyHelpRow> rows = KeyHelpRows();
    // Every accelerator appears in its command's row.
    for (const Accelerator& a : Accelerators()) {
        const CommandInfo* info = FindCommand(a.id);
        ASSERT_NE(info, nullptr);
        const KeyHelpRow* row = Row(rows, info->name);
        ASSERT_NE(row, nullptr) << info->name;
        EXPECT_FALSE(row->keys.empty()) << info->name;
    }
    // Keys of one command are joined with ", " and its menu places with "; ", in a fixed order,
    // since whole strings are compared. Empty keys or menu means the row has none.
    const struct {
        const char* command;
        const char* keys;
        const char* menu;
    } cases[] = {
        {"Undo", "Ctrl+Z, Alt+Backspace", "Edit > Undo"},
        {"Reduce Verts", "Ctrl+R", "Edit > Reduce Verts...; Modify > Reduce Verts..."},
        {"Zoom In", "Ctrl+Num+", "View > Zoom > Zoom In"},
        {"Flatten X", "Ctrl+Shift+X", "Edit > Flatten X"},
        {"Grid Snap", "Ctrl+G", "Properties > Grid Snap"},
        {"Frame Selection", "Num .", "View > Frame Selection"},
        {"Drag Verts", "F2", "toolbar"},
        {"nudge left by 10", "Shift+Left", ""},
        {"Copy", "", "toolbar"},
    };
    for (const auto& c : cases) {
        const KeyHelpRow* row = Row(rows, c.command);
        ASSERT_NE(row, nullptr) << c.command;
        EXPECT_EQ(row->keys, c.keys) << c.command;
        EXPECT_EQ(row->menu, c.menu) << c.command;
    }
    // Commands reached from nowhere are left out.
    EXPECT_EQ(Row(rows, "Recent File 2"), nullptr);
}

TEST(KeyHelp, TheReadmeControlsSectionIsTheTableAsItStands) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream all;
    all << in.rdbuf();
    const std::string readme = all.str();
    const std::string begin = "<!-- keys and mouse: made from the command table -->\n";
    const std::string end = "<!-- end of keys and mouse -->";
    const size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The begin marker includes its newline, so the section starts on the next line. The length is
    // unsigned and needs the end marker to follow the begin marker.
    const std::string section = readme.substr(from + begin.size(), to - from - begin.size());
    EXPECT_EQ(section, KeyHelpMarkdown()) << "The README's section should read:\n" << KeyHelpMarkdown();
}
