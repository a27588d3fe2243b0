/*
 * Turns one line of a session script into a ScriptLine, or into a reason why it cannot be read.
 * The comment is cut off and the blanks around the line trimmed, then the first word picks a
 * branch in Parser, which checks the words after it and fills in only the fields that kind of line
 * uses. The small parsers for integers, modifiers and colours answer true or false, and Parser
 * turns a false into the error text. Nothing is played here and no state is kept between lines.
 */
#include "cli/SessionScript.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "views/PaneLayout.h"

namespace {

// The casts to unsigned char matter: isspace is undefined for a negative char, which a byte of a
// non-ASCII path can be. For an all-blank string b reaches e and the result is empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The line without its comment.
std::string StripComment(const std::string& line) {
    // A '#' inside a word is kept, so "dump a#1.json # note" loses only "# note". A path with a
    // blank before a '#' is cut there.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Splits off the first word; `rest` keeps everything after it, trimmed.
std::string FirstWord(const std::string& s, std::string& rest) {
    size_t e = 0;
    while (e < s.size() && !std::isspace(static_cast<unsigned char>(s[e]))) ++e;
    // `rest` is written before `s` is read again, so the two must not be the same string. `s` must
    // not start with a blank either, or the first word comes out empty.
    rest = Trim(s.substr(e));
    return s.substr(0, e);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string rest = Trim(s);
    while (!rest.empty()) {
        // A separate string, because FirstWord may not write its remainder over the string it is
        // splitting.
        std::string next;
        words.push_back(FirstWord(rest, next));
        rest = next;
    }
    return words;
}

// A whole decimal integer (optionally signed) that fits an int.
bool ParseInt(const std::string& s, int& value) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    // Ten digits are enough for any int and keep strtoll far from overflow. Leading zeros count
    // too, so an eleven-digit "00000000001" is refused.
    if (s.size() - i > 10) return false;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    // Ten digits can still be too large: 2147483648 passes the length check and is refused here.
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// Compares without regard to case, changing neither string; `word` itself must be given in lower
// case. Both must end together, so "shif" and "shifts" do not match "shift".
bool Lower(const std::string& s, const char* word) {
    size_t i = 0;
    for (; i < s.size() && word[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return i == s.size() && word[i] == '\0';
}

bool ParseMods(const std::string& text, ScriptLine& out) {
    size_t start = 0;
    // The `<=` lets a trailing '+' be seen: for "left+" start becomes 5, the size, and the empty
    // part is refused. Flags set by earlier parts stay set on failure.
    while (start <= text.size()) {
        size_t plus = text.find('+', start);
        std::string part = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (Lower(part, "left")) out.left = true;
        else if (Lower(part, "right")) out.right = true;
        else if (Lower(part, "shift")) out.shift = true;
        else if (Lower(part, "ctrl")) out.ctrl = true;
        else return false;
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return true;
}

bool ParseColour(const std::string& s, unsigned& colour) {
    if (s.size() != 6) return false;
    unsigned v = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Each digit shifts the earlier ones up by four bits: "1A" gives 1, then 1 * 16 + 10 = 26.
        // Six digits fill 24 bits, so nothing overflows.
        v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                               ? c - '0'
                                               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    colour = v;
    return true;
}

// The checks answer 1 or 0 so that they can be chained with &&. The chain stops at the first
// failure, which leaves that check's reason in `error`.
struct Parser {
    ScriptLine& out;
    std::string& error;

    int Fail(const std::string& why) {
        error = why;
        return 0;
    }

    int NeedText(const std::string& rest, const char* what) {
        if (rest.empty()) return Fail(std::string("missing ") + what);
        out.text = rest;
        return 1;
    }

    int NeedPane(const std::string& word) {
        out.pane = PaneIndexByName(word);
        if (out.pane < 0) return Fail("unknown pane \"" + word + "\" (" + PaneWordList() + ")");
        return 1;
    }

    // Appends to `values` in word order, so x comes before y and width before height. Numbers read
    // before a bad word remain there.
    int NeedInts(const std::vector<std::string>& words, size_t from, size_t count, const char* what) {
        if (words.size() < from + count) return Fail(std::string("missing ") + what);
        for (size_t i = from; i < from + count; ++i) {
            int v = 0;
            if (!ParseInt(words[i], v)) return Fail("\"" + words[i] + "\" is not a whole number");
            out.values.push_back(v);
        }
        return 1;
    }

    int NoMore(const std::vector<std::string>& words, size_t count) {
        if (words.size() > count) return Fail("unexpected \"" + words[count] + "\"");
        return 1;
    }

    // The kind is set before the arguments are checked, so a refused line may already carry its
    // kind and some fields. Verbs match in lower case only.
    int Parse(const std::string& verb, const std::string& rest) {
        using K = ScriptLine::Kind;
        std::vector<std::string> words = Words(rest);
        if (verb == "new") { out.kind = K::New; return NoMore(words, 0); }
        if (verb == "save") { out.kind = K::Save; return NoMore(words, 0); }
        if (verb == "ok") { out.kind = K::Ok; return NoMore(words, 0); }
        if (verb == "cancel") { out.kind = K::Cancel; return NoMore(words, 0); }
        if (verb == "open") { out.kind = K::Open; return NeedText(rest, "path"); }
        if (verb == "saveas") { out.kind = K::SaveAs; return NeedText(rest, "path"); }
        if (verb == "import") { out.kind = K::Import; return NeedText(rest, "path"); }
        if (verb == "export") { out.kind = K::Export; return NeedText(rest, "path"); }
        if (verb == "dump") { out.kind = K::Dump; return NeedText(rest, "path"); }
        if (verb == "pane") {
            out.kind = K::Pane;
            if (words.empty()) return Fail("missing pane");
            return NeedPane(words[0]) && NoMore(words, 1);
        }
        if (verb == "command") {
            out.kind = K::Command;
            if (!NeedText(rest, "command")) return 0;
            int id = 0;
            // Only a number as the whole rest becomes an id: "command 120" gives id 120, while any
            // other text leaves id at 0, meaning by name. The text is kept in both cases.
            if (ParseInt(rest, id)) out.id = id;
            return 1;
        }
        if (verb == "set") {
            out.kind = K::Set;
            if (words.empty() || !ParseInt(words[0], out.id)) return Fail("missing control id");
            std::string text;
            // Taken from `rest`, not from `words`, so blanks inside the edit text survive: "set
            // 1033 a  b" stores "a  b".
            FirstWord(rest, text);
            out.text = text;  // may be empty: the edit is cleared
            return 1;
        }
        if (verb == "click" || verb == "slide" || verb == "choose") {
            out.kind = verb == "click" ? K::Click : verb == "slide" ? K::Slide : K::Choose;
            if (words.empty() || !ParseInt(words[0], out.id)) return Fail("missing control id");
            if (out.kind == K::Click) return NoMore(words, 1);
            if (out.kind == K::Slide) return NeedInts(words, 1, 1, "slider position") && NoMore(words, 2);
            // Without this check the count below would be 0 and NeedInts would accept a line that
            // chooses nothing. "choose 1008 2 5" stores 2 and 5.
            if (words.size() < 2) return Fail("missing line number");
            return NeedInts(words, 1, words.size() - 1, "line number");
        }
        if (verb == "answer") {
            out.kind = K::Answer;
            if (words.size() != 1 || !(words[0] == "ok" || words[0] == "cancel" || words[0] == "yes" ||
                                       words[0] == "no"))
                return Fail("answer ok, cancel, yes or no");
            out.text = words[0];
            return 1;
        }
        if (verb == "file") {
            out.kind = K::File;
            if (!NeedText(rest, "path or cancel")) return 0;
            // Only the exact word cancels; a file of that name can be given as "./cancel".
            out.cancelled = rest == "cancel";
            return 1;
        }
        if (verb == "color") {
            out.kind = K::Color;
            if (words.size() != 1) return Fail("color RRGGBB or cancel");
            if (words[0] == "cancel") { out.cancelled = true; return 1; }
            if (!ParseColour(words[0], out.colour)) return Fail("\"" + words[0] + "\" is not RRGGBB");
            return 1;
        }
        if (verb == "key") {
            out.kind = K::Key;
            if (words.size() != 1) return Fail("missing key");
            if (!ParseKeyChord(words[0], out.chord)) return Fail("unknown key \"" + words[0] + "\"");
            return 1;
        }
        if (verb == "mouse") {
            out.kind = K::Mouse;
            if (words.size() < 4) return Fail("mouse PANE down|up|move|dblclick|rdown|rup X Y [MODS]");
            if (!NeedPane(words[0])) return 0;
            const std::string& a = words[1];
            using M = ScriptLine::MouseAction;
            if (a == "down") out.mouse = M::Down;
            else if (a == "up") out.mouse = M::Up;
            else if (a == "move") out.mouse = M::Move;
            else if (a == "dblclick") out.mouse = M::DoubleClick;
            else if (a == "rdown") out.mouse = M::RightDown;
            else if (a == "rup") out.mouse = M::RightUp;
            else return Fail("unknown mouse message \"" + a + "\"");
            if (!NeedInts(words, 2, 2, "x and y")) return 0;
            // With six words or more the modifiers are not read, and NoMore refuses the line,
            // naming the sixth word.
            if (words.size() == 5 && !ParseMods(words[4], out)) return Fail("unknown modifiers \"" + words[4] + "\"");
            return NoMore(words, 5);
        }
        if (verb == "wheel") {
            out.kind = K::Wheel;
            if (words.empty()) return Fail("missing pane");
            return NeedPane(words[0]) && NeedInts(words, 1, 1, "delta") && NoMore(words, 2);
        }
        if (verb == "resize") {
            out.kind = K::Resize;
            if (words.empty()) return Fail("missing pane");
            if (!NeedPane(words[0]) || !NeedInts(words, 1, 2, "width and height") || !NoMore(words, 3)) return 0;
            // ParseInt accepts a sign, so negative sizes have to be refused here; zero passes.
            if (out.values[0] < 0 || out.values[1] < 0) return Fail("a size cannot be negative");
            return 1;
        }
        if (verb == "render") {
            out.kind = K::Render;
            if (words.empty()) return Fail("missing pane");
            if (!NeedPane(words[0])) return 0;
            std::string path;
            // Drops the pane word and keeps the remainder whole, so a path may contain blanks.
            FirstWord(rest, path);
            return NeedText(path, "path");
        }
        return Fail("unknown line");
    }
};

}  // namespace

// A new kind that acts on the open dialog has to be added here as well as to the enum.
bool ScriptLine::IsDialogLine() const {
    return kind == Kind::Set || kind == Kind::Click || kind == Kind::Choose || kind == Kind::Slide ||
           kind == Kind::Ok || kind == Kind::Cancel;
}

int PaneIndexByName(const std::string& name) {
    const PaneKind* kind = PaneKindByWord(name, WordCase::Ignored);
    return kind ? PaneIndexOf(kind->kind) : -1;
}

int ParseScriptLine(const std::string& line, int number, ScriptLine& out, std::string& error) {
    // Clears whatever a reused `out` held; NeedInts appends, so old values would otherwise stay in
    // front of the new ones.
    out = ScriptLine();
    out.number = number;
    out.source = Trim(StripComment(line));
    // A blank line succeeds with Kind::Blank and its number set; `error` is left untouched, as on
    // every success.
    if (out.source.empty()) return 1;
    std::string rest;
    std::string verb = FirstWord(out.source, rest);
    Parser parser{out, error};
    return parser.Parse(verb, rest);
}
