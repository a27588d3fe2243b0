#include "formats/ExportText.h"

#include <algorithm>

#include "files/ReplaceFile.h"
#include "formats/PathParts.h"
#include "platform/NumberText.h"

ExportPath SplitExportPath(const std::string& path, const char* lower, const char* upper) {
    const PathParts parts = SplitFolder(path, SeparatorFirst::Slash);
    ExportPath out;
    out.directory = parts.folder;
    // The extension is looked for in the file name only: a directory named
    // like a model file must not cut the name short.
    const std::string& name = parts.name;
    // An extension that is absent gives npos, the largest value, so the smaller of the two is the
    // earliest match. With neither present, substr takes the whole name; "a.obj.OBJ" gives "a".
    const size_t a = name.find(lower);
    const size_t b = name.find(upper);
    out.base = name.substr(0, std::min(a, b));
    return out;
}

void TextOut::Reserve(size_t bytes) {
    if (bytes > size_ - used_) Grow(bytes);
}

void TextOut::Grow(size_t bytes) {
    // Doubling keeps the copying in proportion to the text. With 4000 of 4096 bytes used and 200
    // more wanted, the new size is 8192, not 4200. Pointers from an earlier Room call are invalid
    // after this.
    const size_t size = std::max({used_ + bytes, 2 * size_, size_t{4096}});
    std::unique_ptr<char[]> bigger(new char[size]);
    if (used_ > 0) std::memcpy(bigger.get(), text_.get(), used_);
    text_ = std::move(bigger);
    size_ = size;
}

void TextOut::Fixed(double value, int width, int precision) {
    // Written in place, then moved right behind the padding if it is short.
    const size_t pad = width > 0 ? static_cast<size_t>(width) : 0;
    // Room is asked for the number and the padding together, because growing after the digits are
    // written would lose them: used_ does not cover them yet.
    char* out = Room(kNumberTextSize + pad);
    const size_t n = static_cast<size_t>(FixedText(out, value, precision) - out);
    if (n < pad) {
        // The two ranges can overlap, hence memmove. "1.50" at width 8 moves up by 4, and 4 spaces
        // fill the gap. A number wider than the width is kept whole.
        std::memmove(out + (pad - n), out, n);
        std::memset(out, ' ', pad - n);
        used_ += pad;
    } else {
        used_ += n;
    }
}

void TextOut::Int(int64_t value) {
    char* out = Room(kNumberTextSize);
    used_ += static_cast<size_t>(IntText(out, value) - out);
}

namespace {

bool IsControl(unsigned char c) { return (c >= 1 && c <= 31) || c == 127; }

// The length of the well-formed UTF-8 sequence at `at` when it spells a
// character that can be shown, else 0: a lone or stray continuation byte, a
// sequence cut short, an overlong or surrogate form and the C1 controls
// (U+0080 to U+009F, which a terminal takes as commands) are not.
size_t PrintableSequence(const std::string& s, size_t at) {
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    size_t n = 0;
    uint32_t cp = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, cp = lead & 0x1Fu, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, cp = lead & 0x0Fu, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, cp = lead & 0x07u, least = 0x10000;
    else return 0;
    if (at + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(at + k) & 0x3Fu);
    }
    const bool shown = cp >= least && cp >= 0xA0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    return shown ? n : 0;
}

// A name as the message shows it: quoted, with what cannot be seen or would
// end the quotes spelled out byte by byte, so the user can tell which name
// it was and no byte of it reaches a terminal as a command.
void AppendQuoted(std::string& out, const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += name[i++];
        } else if (c >= 0x80) {
            if (const size_t n = PrintableSequence(name, i)) {
                out.append(name, i, n);
                i += n;
            } else {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
                ++i;
            }
        } else if (IsControl(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            out += name[i++];
        }
    }
    out += '"';
}

}  // namespace

std::string WritableName(std::string_view name, std::string_view alsoReplaced) {
    std::string out(name);
    for (char& ch : out)
        if (IsControl(static_cast<unsigned char>(ch)) || alsoReplaced.find(ch) != std::string_view::npos) ch = '_';
    return out;
}

std::string NameChanges::Write(const std::string& name, std::string_view alsoReplaced) {
    std::string written = WritableName(name, alsoReplaced);
    // Names are compared as the model holds them, so a name met again keeps the written form noted
    // first.
    if (written != name &&
        std::find_if(changed_.begin(), changed_.end(), [&](const auto& c) { return c.first == name; }) ==
            changed_.end())
        changed_.emplace_back(name, written);
    return written;
}

void NameChanges::Tell(FileWrite& written) const {
    if (changed_.empty()) return;
    std::string text;
    const size_t listed = std::min(changed_.size(), kNameChangesListed);
    for (size_t i = 0; i < listed; ++i) {
        if (i > 0) text += ", ";
        AppendQuoted(text, changed_[i].first);
        text += " -> ";
        AppendQuoted(text, changed_[i].second);
    }
    if (changed_.size() > listed) text += " and " + std::to_string(changed_.size() - listed) + " more";
    written.messages.push_back({.id = MessageId::NamesChanged, .args = {text}});
}

namespace {

// What the user is told of the export's end; None when every file was written.
MessageId FailureMessage(ReplaceResult r) {
    switch (r) {
        case ReplaceResult::Ok: return MessageId::None;
        case ReplaceResult::CannotOpen: return MessageId::SaveCouldNotOpen;
        case ReplaceResult::WriteFailed:
        case ReplaceResult::ReplaceFailed: return MessageId::SaveWriteFailed;
        case ReplaceResult::NotRegular: return MessageId::SaveNotRegular;
        case ReplaceResult::LinkLoop: return MessageId::SaveLinkLoop;
    }
    return MessageId::SaveWriteFailed;
}

}  // namespace

FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string_view>>& files) {
    std::vector<FilePart> parts;
    for (const auto& [path, text] : files) parts.push_back({path, text.data(), text.size()});
    const MessageId failure = FailureMessage(ReplaceFiles(parts).result);
    return failure == MessageId::None ? FileWrite::Ok() : FileWrite::Fail(failure);
}

FileWrite WriteExportFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::pair<std::string, std::string_view>> views;
    for (const auto& [path, bytes] : files) views.emplace_back(path, bytes);
    return WriteExportFiles(views);
}
