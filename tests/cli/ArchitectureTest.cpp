// The contracts docs/ARCHITECTURE.md names are the program's own: every
// subcommand and option it lists is run, every JSON key is looked for in real
// state output, every session-script line is parsed, every pane kind is
// drawn by its word and named in the state; and the program offers
// no subcommand, option, key or pane kind that the document leaves out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Process.h"
#include "ScriptFolder.h"
#include "cli/SessionScript.h"
#include "image/Color.h"
#include "image/PcxFile.h"

namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

// Gives "" when the file cannot be opened or is empty, which SetUp turns into a failure.
std::string Document() {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Trim(const std::string& s) {
    // A blank text must return early, since substr from npos would throw. Otherwise both searches
    // succeed: "  a b " starts at 2, ends at 4 and gives the three characters "a b".
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The cells of a table row "| a | b \| c |"; "\|" stands for a bar inside a cell.
Row Cells(const std::string& line) {
    Row cells;
    std::string cell;
    // Starts after the opening bar and stores a cell when its closing bar is met, so text after
    // the last bar is dropped. The line "| a | b \| c |" gives "a" and "b | c".
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// The rows under the table whose header is `header`, up to the table's end.
std::vector<Row> TableRows(const std::string& doc, const Row& header) {
    std::istringstream in(doc);
    std::string line;
    // Headers are compared as trimmed cells, so padding in the document does not matter. When none
    // matches, the stream runs out and the result is empty, which every caller asserts against.
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '|' && Cells(line) == header) break;
    std::vector<Row> rows;
    std::getline(in, line);  // the | --- | line
    while (std::getline(in, line) && !line.empty() && line[0] == '|') {
        Row cells = Cells(line);
        // A row with another number of cells than the header is passed over, for example one with
        // an unescaped bar in its text.
        if (cells.size() == header.size()) rows.push_back(cells);
    }
    return rows;
}

// The text of the first `name` in backticks in a cell, or "".
std::string Quoted(const std::string& cell) {
    const size_t open = cell.find('`');
    // A missing opening or closing backtick both end as npos and give "". In "`dump` x" the marks
    // are at 0 and 5, so four characters are taken.
    const size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
    return close == std::string::npos ? "" : cell.substr(open + 1, close - open - 1);
}

// Splits at white space alone and knows no quoting, so an argument in a documented example cannot
// contain a space.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Every key path of a JSON value: "undo.position", "polys[].verts".
void KeyPaths(const nlohmann::json& value, const std::string& prefix, std::set<std::string>& out) {
    // An object's members are recorded and then descended into, while an array adds nothing itself
    // and its elements share one "[]". So {"polys":[{"verts":[]}]} gives "polys" and
    // "polys[].verts", and an empty array hides the keys its elements would have.
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            out.insert(path);
            KeyPaths(member, path, out);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) KeyPaths(element, prefix + "[]", out);
    }
}

std::set<std::string> KeysOf(const std::string& text) {
    std::set<std::string> keys;
    // Text that is not JSON makes parse throw, which fails the test that asked.
    KeyPaths(nlohmann::json::parse(text), "", keys);
    return keys;
}

class ArchitectureTest : public ScriptFolderTest {
protected:
    ArchitectureTest() : ScriptFolderTest("quarn_architecture_") {}

    void SetUp() override {
        // The base goes first, since Path and Write are used right after it. The files made here
        // are the ones the command lines in working_ name, so a new form there may need another
        // file here.
        ScriptFolderTest::SetUp();
        // A copy is used because the tests write beside it and the example in the source tree must
        // stay as it is.
        fs::copy_file(fs::path(QUARN_SOURCE_DIR) / "examples" / "ship.qrn", Path("ship.qrn"));
        fs::create_directories(Path("out"));
        Write("session.qrs", "new\n");
        doc_ = Document();
        // A fatal failure in SetUp keeps the test body from running on an empty document.
        ASSERT_FALSE(doc_.empty()) << "docs/ARCHITECTURE.md cannot be read";
    }

    // Puts the binary's path before the arguments and hands back exit status, output and error
    // text, leaving it to the caller to judge them.
    ProcessOutcome Quarn(const std::vector<std::string>& args) {
        std::vector<std::string> all = {QUARN_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        return RunProcess(all, {}, Path(""));
    }

    std::string Help() { return Quarn({"--help"}).out; }

    // A command line of each form that succeeds, to which an option is added.
    const std::map<std::string, std::vector<std::string>> working_ = {
        {"quarn", {}},
        {"dump", {"dump", "ship.qrn"}},
        {"convert", {"convert", "ship.qrn", "copy.qrn"}},
        {"convert --to", {"convert", "--to", "qrn", "-o", "out", "ship.qrn"}},
        {"render", {"render", "ship.qrn", "--view", "perspective", "-o", "pane.png"}},
        {"run", {"run", "session.qrs"}},
        {"thumbnail", {"thumbnail", "ship.qrn", "thumb.png", "64"}},
    };
    std::string doc_;
};

// Checks both ways: each documented name must appear in the usage and run with status 0, then each
// name in the usage must be documented.
TEST_F(ArchitectureTest, EverySubcommandRunsAndTheUsageHasNoOther) {
    const std::vector<Row> rows = TableRows(doc_, {"Subcommand", "Form", "Does"});
    ASSERT_FALSE(rows.empty()) << "no table of subcommands";
    const std::string help = Help();
    std::set<std::string> named;
    for (const Row& row : rows) {
        const std::string name = Quoted(row[0]);
        named.insert(name);
        EXPECT_NE(help.find("quarn " + name), std::string::npos) << "the usage has no " << name;
        const auto working = working_.find(name);
        if (working == working_.end()) {
            ADD_FAILURE() << "the document names a subcommand the program does not have: " << name;
            // Goes on with the next row, both to report every wrong name in one run and because
            // there is no command line to run for this one.
            continue;
        }
        const ProcessOutcome r = Quarn(working->second);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    }
    // Only lower-case letters right after "quarn " count as a subcommand, so "quarn --help" yields
    // nothing and "quarn convert --to" yields "convert".
    const std::regex subcommand(R"(quarn ([a-z]+))");
    for (std::sregex_iterator m(help.begin(), help.end(), subcommand), end; m != end; ++m)
        EXPECT_TRUE(named.count((*m)[1])) << "the document leaves out the subcommand " << (*m)[1];
}

TEST_F(ArchitectureTest, EveryOptionIsTakenAndTheUsageHasNoOther) {
    const std::vector<Row> rows = TableRows(doc_, {"Subcommand", "Option", "Example", "Does"});
    ASSERT_FALSE(rows.empty()) << "no table of options";
    std::set<std::string> named;
    for (const Row& row : rows) {
        // The form is a key of working_, so it may be more than a subcommand: "convert --to" has a
        // command line apart from "convert", and "quarn" stands for none at all.
        const std::string form = Quoted(row[0]), option = Quoted(row[1]);
        const std::vector<std::string> example = Words(Quoted(row[2]));
        named.insert(option);
        // Must be fatal, because the next check reads the first word.
        ASSERT_FALSE(example.empty()) << option << " has no example";
        EXPECT_EQ(example[0], option) << "the example of " << option << " does not use it";
        const auto working = working_.find(form);
        if (working == working_.end()) {
            ADD_FAILURE() << option << " belongs to a form the program does not have: " << form;
            continue;
        }
        // Works on a copy, so one row's option does not reach the next. The example goes at the
        // end, after the file names, and an option the form already carries is then given twice
        // and must still be taken.
        std::vector<std::string> args = working->second;
        args.insert(args.end(), example.begin(), example.end());
        const ProcessOutcome r = Quarn(args);
        EXPECT_EQ(r.status, 0) << form << " does not take " << Quoted(row[2]) << ": " << r.err;
    }
    const std::string help = Help();
    // An option counts only at the start or after a space, "[" or "|", so a hyphen inside a word
    // is no match. Group 2 leaves that leading character out: "[--view" gives "--view".
    const std::regex option(R"((^|[ \[|])(--?[a-zA-Z][-a-zA-Z]*))");
    for (std::sregex_iterator m(help.begin(), help.end(), option), end; m != end; ++m)
        EXPECT_TRUE(named.count((*m)[2])) << "the document leaves out the option " << (*m)[2];
}

TEST_F(ArchitectureTest, EveryJsonKeyIsInTheStateAndTheStateHasNoOther) {
    // A textured model saved, and a failed open, a refused command and a
    // queued answer before it, so that every list holds an element.
    const std::vector<uint8_t> pixels(16, 7);
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(4, 4, pixels.data(), StandardPalette), PcxFile::kOk);
    ASSERT_EQ(pcx.Save(Path("t.pcx").c_str()), PcxFile::kOk);
    Write("state.qrs",
          "open nothing-here.qrn\ncommand Paste\ncommand Cube\nok\ncommand Select All\ncommand Texture\n"
          "file t.pcx\nclick 1048\nok\nsaveas textured.qrn\ncommand Edge Mode\ndump state.json\n");
    const ProcessOutcome run = Quarn({"run", "state.qrs"});
    // The script must end with status 0 although one open fails and one command is refused on the
    // way.
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::set<std::string>> actual;
    actual["run"] = KeysOf(Read("state.json"));
    // Joins the keys of a model that loads and a file that does not exist, so keys present only in
    // one of the two cases count as well. The dump of the missing file must therefore be JSON too.
    for (const char* file : {"textured.qrn", "nothing-here.qrn"})
        for (const std::string& key : KeysOf(Quarn({"dump", file}).out)) actual["dump"].insert(key);

    const std::vector<Row> rows = TableRows(doc_, {"Key", "In", "Holds"});
    ASSERT_FALSE(rows.empty()) << "no table of JSON keys";
    std::map<std::string, std::set<std::string>> named;
    for (const Row& row : rows) {
        const std::string key = Quoted(row[0]);
        for (const std::string& output : {std::string("dump"), std::string("run")}) {
            // The backticks are part of the search, so the word in plain prose does not count. A
            // row may name both outputs and is then checked against each.
            if (row[1].find("`" + output + "`") == std::string::npos) continue;
            named[output].insert(key);
            EXPECT_TRUE(actual[output].count(key)) << "the " << output << " state has no key " << key;
        }
    }
    // The reverse check. If no row names an output, named[output] is an empty set and each of its
    // keys is reported.
    for (const auto& [output, keys] : actual)
        for (const std::string& key : keys)
            EXPECT_TRUE(named[output].count(key)) << "the document leaves out the " << output << " key " << key;
}

TEST_F(ArchitectureTest, EveryPaneKindIsAViewAPaneAndAStateName) {
    const std::vector<Row> rows =
        TableRows(doc_, {"Kind", "Word", "JSON name", "Right", "Up", "Depth", "Turns about", "Reference slot"});
    ASSERT_FALSE(rows.empty()) << "no table of pane kinds";
    // No model is opened first, so the panes must be in the state of a fresh session.
    Write("panes.qrs", "dump panes.json\n");
    ASSERT_EQ(Quarn({"run", "panes.qrs"}).status, 0);
    std::set<std::string> stateNames, named;
    const nlohmann::json state = nlohmann::json::parse(Read("panes.json"));
    for (const auto& pane : state["panes"]) stateNames.insert(pane["kind"].get<std::string>());
    for (const Row& row : rows) {
        const std::string word = Quoted(row[1]), jsonName = Quoted(row[2]);
        named.insert(jsonName);
        ScriptLine line;
        std::string error;
        // The same word has to serve the script's pane line and the --view option, while the state
        // may use another name, which is why the table has a column for each.
        EXPECT_EQ(ParseScriptLine("pane " + word, 1, line, error), 1) << word << ": " << error;
        const ProcessOutcome r = Quarn({"render", "ship.qrn", "--view", word, "-o", "pane.png"});
        EXPECT_EQ(r.status, 0) << "--view " << word << ": " << r.err;
        EXPECT_TRUE(stateNames.count(jsonName)) << "no pane of the state is a " << jsonName;
    }
    // Catches a pane kind that the program reports and the table lacks.
    for (const std::string& name : stateNames) EXPECT_TRUE(named.count(name)) << "the document leaves out " << name;
}

TEST_F(ArchitectureTest, EveryScriptLineParses) {
    const std::vector<Row> rows = TableRows(doc_, {"Line", "Example", "Does"});
    ASSERT_FALSE(rows.empty()) << "no table of script lines";
    for (const Row& row : rows) {
        const std::string verb = Quoted(row[0]), example = Quoted(row[1]);
        // Fatal, since the next line takes the first word of the example.
        ASSERT_FALSE(Words(example).empty()) << verb << " has no example";
        EXPECT_EQ(Words(example)[0], verb) << "the example of " << verb << " is another line";
        ScriptLine line;
        std::string error;
        EXPECT_EQ(ParseScriptLine(example, 1, line, error), 1) << example << ": " << error;
        // A line may parse and still come out as Blank, which would do nothing. That is accepted
        // for "#" alone; any other verb must give a real kind.
        if (verb != "#") {
            EXPECT_NE(line.kind, ScriptLine::Kind::Blank) << example;
        }
    }
}

}  // namespace
