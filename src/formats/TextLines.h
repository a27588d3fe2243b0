#pragma once
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

// Small helpers for the line-based text formats, working on text held in
// memory so a file can be read several times without going back to disk.

// Calls f(line) for every line, without its "\n" or "\r\n"; a last line
// without an end counts too.  Stops early when f answers false.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* stop = lineEnd;
        if (stop > p && stop[-1] == '\r') --stop;
        if (!f(std::string_view(p, static_cast<size_t>(stop - p)))) return;
        p = nl ? nl + 1 : end;
    }
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

inline bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

inline bool Contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

inline const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

inline std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

inline std::string_view TrimLeadingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// True for a line that starts with the word `keyword` followed by a blank
// (a space or a tab).
inline bool StartsWithWord(std::string_view line, std::string_view keyword) {
    return line.size() > keyword.size() && StartsWith(line, keyword) && IsBlank(line[keyword.size()]);
}

// Calls f(line) for every line, as ForEachLine, with its leading blanks
// dropped (some tools indent their lines with tabs).
template <typename F>
void ForEachTrimmedLine(std::string_view text, F&& f) {
    ForEachLine(text, [&](std::string_view line) { return f(TrimLeadingBlanks(line)); });
}

// Joins continued lines where they lie: a line ending in '\\' goes on with
// the next, so the backslash and the line end after it become blanks and
// the words on either side stay apart.  Done in place, the text of a long
// chain is never copied.  A comment or a line naming a material ("usemtl")
// is never continued: its text runs to the end of its own line, since a
// name there may well end in a backslash (a Windows folder) and must not
// swallow the statement after it.
inline void JoinContinuedLines(char* text, size_t size) {
    char* const end = text + size;
    bool joining = false;
    ForEachLine(std::string_view(text, size), [&](std::string_view raw) {
        const std::string_view line = joining ? raw : TrimLeadingBlanks(raw);
        joining = !line.empty() && line.back() == '\\' &&
                  (joining || (line.front() != '#' && !Contains(line, "usemtl")));
        if (joining) {
            // ForEachLine has found this line's end already and goes on after it.
            char* p = text + (line.data() + line.size() - 1 - text);
            *p++ = ' ';
            if (p < end && *p == '\r') *p++ = ' ';
            if (p < end && *p == '\n') *p = ' ';
        }
        return true;
    });
}

// The text after the first n characters (empty when the line is shorter).
inline std::string_view After(std::string_view s, size_t n) { return n < s.size() ? s.substr(n) : std::string_view(); }

// Reads a number after optional blanks and moves `p` past it.  False, with
// `out` 0 and `p` unmoved, when there is none.
inline bool ParseFloat(const char*& p, const char* end, float& out) {
    const char* q = SkipBlanks(p, end);
    if (q < end && *q == '+') ++q;
    float value = 0.0f;
    const auto res = std::from_chars(q, end, value);
    if (res.ec == std::errc::invalid_argument) {
        out = 0.0f;
        return false;
    }
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a float reads as 0, too large as the largest float,
        // so later arithmetic stays finite.
        double wide = 0.0;
        std::from_chars(q, end, wide);
        const bool tiny = wide > -1.0 && wide < 1.0;
        value = tiny ? 0.0f : (wide < 0 ? -3.4e38f : 3.4e38f);
    }
    // "nan" and "inf" are numbers to the parser but no place in a model.
    if (value != value) value = 0.0f;
    if (value > 3.4e38f) value = 3.4e38f;
    if (value < -3.4e38f) value = -3.4e38f;
    out = value;
    p = res.ptr;
    return true;
}
