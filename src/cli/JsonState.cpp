// The JSON state printed by `quarn dump` and written by a session's "dump"
// line.  Other programs read it, so the keys, their order and the number
// formats never change.

#include "cli/JsonState.h"

#include <algorithm>
#include <cmath>

#include "document/QuarnDoc.h"
#include "platform/FloatText.h"
#include "platform/NumberText.h"

namespace {

constexpr size_t kIndent = 2;
// A stream is handed the text in blocks of about this size.
constexpr size_t kSinkBlock = 256 * 1024;

// The length of a valid UTF-8 sequence starting at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t n;
    uint32_t min;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
    // from reading past the view.
    if (i + n > s.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for n = 2, 0x0F for 3, 0x07 for 4.
    // For the bytes C3 A9, cp starts as 3 and the loop makes it (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 AF would decode to 0x2F, below the 0x80 that two bytes must
    // reach), numbers beyond the Unicode range, and surrogate halves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Bytes written inside quotes as they are: printable ASCII (and DEL) but
// the quote and the backslash.
bool StandsForItself(uint8_t c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// The letter of a two-character escape, or 0 for a byte that has none.
char ShortEscape(uint8_t c) {
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case '\n': return 'n';
        case '\r': return 'r';
        case '\t': return 't';
        case '\b': return 'b';
        case '\f': return 'f';
        default: return 0;
    }
}

}  // namespace

// ---- JsonWriter --------------------------------------------------------------

// A block and the item that ends it fit without the buffer growing.
JsonWriter::JsonWriter(std::FILE* sink) : sink_(sink) { text_.reserve(2 * kSinkBlock); }

// Without a sink the text stays, since it is the result itself. After a failed write the text is
// still dropped and later blocks are not tried, so memory stays bounded and the failure waits in
// sinkFailed_ for Finish.
void JsonWriter::Flush() {
    if (!sink_ || text_.empty()) return;
    if (!sinkFailed_ && std::fwrite(text_.data(), 1, text_.size(), sink_) != text_.size()) sinkFailed_ = true;
    text_.clear();
}

// Has to be called last when there is a sink: no destructor hands over the remaining text. A write
// may have gone no further than the stream's own buffer, so success needs the fflush too. Levels
// still open are not closed here.
bool JsonWriter::Finish(std::string_view tail) {
    Raw(tail);
    if (!sink_) return true;
    Flush();
    return !sinkFailed_ && std::fflush(sink_) == 0;
}

void JsonWriter::Number(const char* begin, const char* end) {
    text_.append(begin, static_cast<size_t>(end - begin));
}

// Depth is the number of open levels. The elements of "polys" sit at depth 2 in an array and get a
// line each, while the members of "undo", an object at depth 2, and anything deeper stay on one
// line.
bool JsonWriter::Broken(size_t depth) const {
    // depth 1: the outer object; depth 2: an array that is one of its members.
    return depth == 1 || (depth == 2 && stack_[1].array);
}

void JsonWriter::NewLine(size_t depth) {
    text_.push_back('\n');
    text_.append(depth * kIndent, ' ');
}

// Runs once before each key and each value, with the enclosing level on top of the stack. Flushing
// happens here, between items, so the text passes kSinkBlock by no more than the item last written
// and its separators.
void JsonWriter::BeforeItem() {
    if (sink_ && text_.size() >= kSinkBlock) Flush();
    // The value after a key belongs to an item already separated and counted by Key, so it gets no
    // comma and leaves the count alone.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& top = stack_.back();
    if (top.count > 0) text_.push_back(',');
    // A second element at depth 2 is preceded by a comma, a line break and four spaces; deeper
    // down by a comma and one space, as in [1, 2]. The first item of an unbroken level gets
    // nothing.
    if (Broken(stack_.size())) {
        NewLine(stack_.size());
    } else if (top.count > 0) {
        text_.push_back(' ');
    }
    ++top.count;
}

// BeforeItem comes before the push, because the separator and the count belong to the level that
// holds this object, not to the new one.
void JsonWriter::BeginObject() {
    BeforeItem();
    Raw('{');
    stack_.push_back({false, 0});
}

void JsonWriter::BeginArray() {
    BeforeItem();
    Raw('[');
    stack_.push_back({true, 0});
}

void JsonWriter::EndObject() {
    if (stack_.empty()) return;
    // Read before the pop, while the level being closed is still on top. The closing brace is then
    // indented by the depth that remains. An empty level closes at once, as {}.
    const bool broken = Broken(stack_.size()) && stack_.back().count > 0;
    stack_.pop_back();
    if (broken) NewLine(stack_.size());
    Raw('}');
}

// Works as EndObject does: a filled array directly in the outer object closes on its own line, two
// spaces in, and an empty one is written as []. The kind of the open level is not checked, so
// callers must pair the calls themselves.
void JsonWriter::EndArray() {
    if (stack_.empty()) return;
    const bool broken = Broken(stack_.size()) && stack_.back().count > 0;
    stack_.pop_back();
    if (broken) NewLine(stack_.size());
    Raw(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeItem();
    Quoted(name);
    Raw(": ");
    // Set after BeforeItem, which would clear it. A value must follow before the next key, or that
    // key would lose its separator.
    afterKey_ = true;
}

void JsonWriter::Int(int64_t value) {
    BeforeItem();
    char buf[kNumberTextSize];
    Number(buf, IntText(buf, value));
}

void JsonWriter::UInt(uint64_t value) {
    BeforeItem();
    char buf[kNumberTextSize];
    Number(buf, UIntText(buf, value));
}

void JsonWriter::Float(float value) {
    // Tested before BeforeItem, since Null calls it itself; two calls for one array element would
    // write a stray comma and count it twice.
    if (!std::isfinite(value)) return Null();
    BeforeItem();
    char buf[kNumberTextSize];
    Number(buf, FloatText9(buf, value));
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeItem();
    char buf[kNumberTextSize];
    Number(buf, GeneralText(buf, value, 17));
}

void JsonWriter::Bool(bool value) {
    BeforeItem();
    Raw(value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeItem();
    Raw("null");
}

void JsonWriter::String(std::string_view text) {
    BeforeItem();
    Quoted(text);
}

// Copies valid UTF-8 unchanged and escapes the rest, so the output is valid UTF-8 whatever bytes
// come in. Each round either takes a run of plain characters and then one special byte or
// sequence, or reaches the end.
void JsonWriter::Quoted(std::string_view s) {
    text_.push_back('"');
    const size_t size = s.size();
    size_t i = 0;
    while (i < size) {
        // Most text is plain ASCII: copied a run at a time.
        size_t run = i;
        while (run < size && StandsForItself(static_cast<uint8_t>(s[run]))) ++run;
        if (run > i) text_.append(s.data() + i, run - i);
        if (run == size) break;
        i = run;
        const auto c = static_cast<uint8_t>(s[i]);
        const char escape = ShortEscape(c);
        if (escape != 0) {
            const char pair[2] = {'\\', escape};
            text_.append(pair, 2);
            ++i;
            continue;
        }
        // Control characters are sent to the escape by hand, because Utf8Length answers 1 for them
        // as for other ASCII.
        const size_t n = c < 0x20 ? 0 : Utf8Length(s, i);
        if (n == 0) {
            // Control characters, and bytes that are not UTF-8 (names from
            // old files), as the character of the same number.
            static constexpr char kHex[] = "0123456789abcdef";
            const char code[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            text_.append(code, sizeof code);
            ++i;
        } else {
            text_.append(s.data() + i, n);
            i += n;
        }
    }
    text_.push_back('"');
}

// ---- the state ---------------------------------------------------------------

std::vector<JsonMessage> JsonMessages(const std::vector<HeadlessMessages::Box>& boxes) {
    std::vector<JsonMessage> out;
    out.reserve(boxes.size());
    for (const auto& b : boxes) out.push_back({b.caption, b.text, AnswerName(b.answer)});
    return out;
}

namespace {

void WritePoint(JsonWriter& out, const Point& p) {
    out.BeginArray();
    out.Float(p.x);
    out.Float(p.y);
    out.Float(p.z);
    out.EndArray();
}

// A fixed-size name field as text: up to its NUL, never past the field.
std::string_view FieldText(const char* field) {
    // A field filled to its last byte has no NUL; find then answers the end of the field and the
    // name is all kNameSize bytes. The view points into the field and copies nothing.
    const char* end = std::find(field, field + kNameSize, '\0');
    return std::string_view(field, static_cast<size_t>(end - field));
}

void WriteVertices(JsonWriter& out, const Model& model) {
    out.Key("vertices");
    out.BeginArray();
    const VertexSet& vs = model.verts;
    for (int32_t v = 0; v < vs.count; ++v) {
        out.BeginObject();
        out.Key("p");
        WritePoint(out, vs.location[v]);
        out.Key("n");
        WritePoint(out, vs.normal[v]);
        out.Key("flags");
        out.UInt(vs.flags[v]);
        // Member takes an integer, so this comes out as a number and not as true or false, unlike
        // "modified".
        out.Member("selected", vs.selected[v]);
        out.EndObject();
    }
    out.EndArray();
}

void WritePolys(JsonWriter& out, const Model& model) {
    out.Key("polys");
    out.BeginArray();
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        // The one corner count serves "verts", "u" and "v", so element k of each array describes
        // the same corner.
        const int n = p.Corners();
        out.BeginObject();
        out.Key("verts");
        out.BeginArray();
        for (int k = 0; k < n; ++k) out.Int(p.verts[k]);
        out.EndArray();
        out.Key("u");
        out.BeginArray();
        for (int k = 0; k < n; ++k) out.Float(p.u[k]);
        out.EndArray();
        out.Key("v");
        out.BeginArray();
        for (int k = 0; k < n; ++k) out.Float(p.v[k]);
        out.EndArray();
        out.Key("flags");
        out.UInt(p.flags);
        out.Key("colour");
        out.UInt(p.colour);
        out.Member("texture", p.texture);
        out.Key("state");
        out.UInt(p.state);
        out.Key("surface");
        out.UInt(p.surface);
        out.Member("selected", p.selected);
        out.Key("secondaryFlags");
        out.UInt(p.secondaryFlags);
        out.Member("secondaryTexture", p.secondaryTexture);
        out.Key("centroid");
        WritePoint(out, p.centroid);
        out.Key("plane");
        out.BeginArray();
        // The distance goes first, then the normal: readers find the four numbers by position.
        out.Double(p.plane.d);
        out.Double(p.plane.n.x);
        out.Double(p.plane.n.y);
        out.Double(p.plane.n.z);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

// Writes the name and the picture's size; the pixels are not part of the state.
void WriteTextures(JsonWriter& out, const Model& model) {
    out.Key("textures");
    out.BeginArray();
    for (int32_t t = 0; t < model.textureCount; ++t) {
        const Material& m = model.textures[t];
        out.BeginObject();
        out.MemberString("name", FieldText(m.name));
        out.Member("width", m.image.width);
        out.Member("height", m.image.height);
        out.EndObject();
    }
    out.EndArray();
}

void WriteSurfaces(JsonWriter& out, const QuarnDoc& doc) {
    out.Key("surfaces");
    out.BeginArray();
    for (const auto& s : doc.surfaces) {
        out.BeginObject();
        out.Key("id");
        out.UInt(s->id);
        out.MemberString("name", FieldText(s->name));
        out.Key("colour");
        out.UInt(s->colour);
        out.Key("props");
        out.UInt(s->props);
        out.Member("selected", s->selected);
        out.EndObject();
    }
    out.EndArray();
}

// About the length of the state, a little over rather than under, so that
// the text is not moved as it grows.  Room reserved and never written costs
// no memory the system has to supply.
size_t SizeEstimate(const QuarnDoc& doc, const JsonStateOptions& options) {
    // A cube of 8 vertices and 6 four-cornered polygons gives 1024 + 8 * 176 + 6 * (480 + 4 * 48)
    // = 6464 bytes, before textures, surfaces and messages. What options.extra adds is not
    // counted; a low estimate costs a move of the text, not a wrong result.
    constexpr size_t kPerVertex = 176;  // six floats at their longest, two words
    constexpr size_t kPerPoly = 480;    // the fixed members and four doubles
    constexpr size_t kPerCorner = 48;   // an index and two floats
    const Model& m = doc.model;
    size_t bytes = 1024 + kPerVertex * size_t(m.CheckedVertexCount());
    for (int32_t i = 0; i < m.polyCount; ++i)
        bytes += kPerPoly + kPerCorner * size_t(m.polys[i].Corners());
    bytes += 128 * (size_t(m.CheckedTextureCount()) + doc.surfaces.size());
    // Twice the length leaves room for two-character escapes such as \n.
    for (const JsonMessage& msg : options.messages) bytes += 64 + 2 * (msg.caption.size() + msg.text.size());
    return bytes;
}

}  // namespace

// The order of the calls is the order of the keys in the output, so moving a block changes what
// other programs read. Works with or without a sink, which is how JsonState and PrintJsonState
// share it.
void WriteJsonState(JsonWriter& out, const QuarnDoc& doc, const JsonStateOptions& options) {
    out.BeginObject();
    if (options.withResult) out.Member("result", options.result);

    out.Key("messages");
    out.BeginArray();
    for (const JsonMessage& m : options.messages) {
        out.BeginObject();
        out.MemberString("caption", m.caption);
        out.MemberString("text", m.text);
        if (!m.answer.empty()) out.MemberString("answer", m.answer);
        out.EndObject();
    }
    out.EndArray();

    out.Key("modified");
    out.Bool(doc.IsModified());

    out.Key("undo");
    out.BeginObject();
    out.Member("position", doc.UndoPosition());
    out.Member("redo", doc.RedoCount());
    out.MemberString("undoLabel", doc.UndoLabel());
    out.MemberString("redoLabel", doc.RedoLabel());
    out.EndObject();

    WriteVertices(out, doc.model);
    WritePolys(out, doc.model);
    WriteTextures(out, doc.model);
    WriteSurfaces(out, doc);

    // The outer object is still open, so what the callback writes becomes further members of it.
    // The callback must close every level it opens, or the EndObject below would close the wrong
    // one.
    if (options.extra) options.extra(out);
    out.EndObject();
}

std::string JsonState(const QuarnDoc& doc, const JsonStateOptions& options) {
    JsonWriter out;
    out.Reserve(SizeEstimate(doc, options));
    WriteJsonState(out, doc, options);
    // The answer can be ignored: without a stream Finish just appends the line break and returns
    // true.
    out.Finish("\n");
    return out.Take();
}

// No size estimate is needed, as the writer's constructor reserves room for two blocks. The stream
// is flushed but left open for the caller.
bool PrintJsonState(std::FILE* stream, const QuarnDoc& doc, const JsonStateOptions& options) {
    JsonWriter out(stream);
    WriteJsonState(out, doc, options);
    return out.Finish("\n");
}
