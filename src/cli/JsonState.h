#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageBox.h"

class QuarnDoc;

// A small JSON writer with the number formats the state uses everywhere:
// integers in decimal, 32-bit floats with "%.9g", 64-bit floats with
// "%.17g" (both exact on reading back), strings escaped.  Commas and line
// breaks are placed by the writer: the members of the outermost object and
// the elements of the arrays directly in it go one a line.
//
// The text is kept in memory, or, given a stream, handed to it in blocks as
// it grows, so a large state never exists whole.
class JsonWriter {
public:
    JsonWriter() = default;
    explicit JsonWriter(std::FILE* sink);

    // Room for about this much text, so that it is not moved as it grows.
    void Reserve(size_t bytes) { text_.reserve(bytes); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(std::string_view name);

    void Int(int64_t value);
    void UInt(uint64_t value);
    // A value that is not finite has no JSON form and is written as null.
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view text);
    void Null();

    // Shorthands for a member: Key then the value.
    void Member(std::string_view name, int64_t value) { Key(name); Int(value); }
    void MemberString(std::string_view name, std::string_view text) { Key(name); String(text); }

    // The text so far (all of it when there is no stream).
    const std::string& Text() const { return text_; }
    // The text, taken out of the writer (leaves it empty).
    std::string Take() { return std::move(text_); }
    // Adds `tail` and hands what is left to the stream; answers whether
    // every byte reached it.  Without a stream the tail is appended.
    bool Finish(std::string_view tail);

private:
    struct Level {
        bool array;
        int count;
    };
    // Separator and indentation before a value or a key.
    void BeforeItem();
    void Raw(std::string_view s) { text_.append(s); }
    void Raw(char c) { text_.push_back(c); }
    void Number(const char* begin, const char* end);
    void Flush();
    void Quoted(std::string_view s);  // the escaped text in quotes
    bool Broken(size_t depth) const;  // one item a line at this depth
    void NewLine(size_t depth);

    std::string text_;
    std::FILE* sink_ = nullptr;
    bool sinkFailed_ = false;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

// One entry of "messages".  An empty answer is left out (the script runner
// logs refused commands that way).
struct JsonMessage {
    std::string caption;
    std::string text;
    std::string answer;
};

std::vector<JsonMessage> JsonMessages(const std::vector<HeadlessMessages::Box>& boxes);

// What goes into the state besides the document.
struct JsonStateOptions {
    bool withResult = false;  // "result" first (dump only)
    int result = 0;
    std::vector<JsonMessage> messages;
    // Called after "surfaces" inside the outer object, to add members of
    // its own ("selection", "settings", "panes", "status" of a session).
    std::function<void(JsonWriter&)> extra;
};

// The JSON state of the document and a line break: keys and their order are
// a contract.
std::string JsonState(const QuarnDoc& doc, const JsonStateOptions& options);
// The same text written to a stream as it is made; answers whether all of it
// was written and flushed.
bool PrintJsonState(std::FILE* out, const QuarnDoc& doc, const JsonStateOptions& options);
// The same, written into an open writer as one object.
void WriteJsonState(JsonWriter& out, const QuarnDoc& doc, const JsonStateOptions& options);
