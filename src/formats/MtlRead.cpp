#include <charconv>
#include <string_view>
#include <vector>

#include "formats/BinaryReader.h"
#include "formats/ObjMaterials.h"
#include "formats/PathParts.h"
#include "formats/TextLines.h"

namespace {

// "newmtl", "map_Kd" and the blank after each: the names start after them.
constexpr size_t kKeywordAndBlank = 7;
// The mean of the three "Ks" values, as the writer's levels are read back.
constexpr float kThird = 0.33333334f;
// A slot name holds this many characters.
constexpr size_t kSlotChars = kNameSize - 1;

// The options a texture map statement may give before its file name, and
// what each takes: -o, -s and -t one to three numbers (u [v [w]]), the
// others a fixed count of one kind.
enum class ArgKind { OnOff, Number, Channel };
struct MapOption {
    std::string_view word;
    ArgKind kind;
    int required;
    int optional;
};
constexpr MapOption kMapOptions[] = {
    {"-blendu", ArgKind::OnOff, 1, 0},    {"-blendv", ArgKind::OnOff, 1, 0}, {"-boost", ArgKind::Number, 1, 0},
    {"-mm", ArgKind::Number, 2, 0},       {"-o", ArgKind::Number, 1, 2},     {"-s", ArgKind::Number, 1, 2},
    {"-t", ArgKind::Number, 1, 2},        {"-texres", ArgKind::Number, 1, 0}, {"-clamp", ArgKind::OnOff, 1, 0},
    {"-bm", ArgKind::Number, 1, 0},       {"-imfchan", ArgKind::Channel, 1, 0}, {"-cc", ArgKind::OnOff, 1, 0},
};

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Clip(std::string_view s, size_t n = ObjMaterialTable::kMaxText) { return std::string(s.substr(0, n)); }

// The first word of `s` (which starts at a non-blank).
std::string_view FirstWord(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n])) ++n;
    return s.substr(0, n);
}

bool IsNumberWord(std::string_view w) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    double value = 0;
    const auto res = std::from_chars(w.data(), w.data() + w.size(), value);
    return !w.empty() && res.ptr == w.data() + w.size() && res.ec != std::errc::invalid_argument;
}

bool Fits(ArgKind kind, std::string_view w) {
    switch (kind) {
        case ArgKind::OnOff: return w == "on" || w == "off";
        case ArgKind::Number: return IsNumberWord(w);
        case ArgKind::Channel: return w.size() == 1 && std::string_view("rgbmlz").find(w[0]) != std::string_view::npos;
    }
    return false;
}

const MapOption* FindOption(std::string_view word) {
    for (const MapOption& o : kMapOptions)
        if (o.word == word) return &o;
    return nullptr;
}

// Drops the options in front of a map's file name.  An argument is taken
// only when it has the option's kind and is not the last word, so a file
// name is never eaten by an option that lacks its argument.
std::string_view SkipMapOptions(std::string_view s) {
    for (s = TrimLeadingBlanks(s); !s.empty() && s.front() == '-'; s = TrimLeadingBlanks(s)) {
        const std::string_view word = FirstWord(s);
        const MapOption* option = FindOption(word);
        if (option == nullptr) break;
        s.remove_prefix(word.size());
        for (int k = 0; k < option->required + option->optional; ++k) {
            const std::string_view rest = TrimLeadingBlanks(s);
            const std::string_view arg = FirstWord(rest);
            const bool last = TrimLeadingBlanks(rest.substr(arg.size())).empty();
            if (arg.empty() || last || !Fits(option->kind, arg)) break;
            s = rest.substr(arg.size());
        }
    }
    return s;
}

bool IsDriveLetterPath(std::string_view s) {
    return s.size() >= 3 && IsLetter(s[0]) && s[1] == ':' && (s[2] == '\\' || s[2] == '/');
}

bool IsRelativePath(std::string_view s) {
    return StartsWith(s, "./") || StartsWith(s, "../") || StartsWith(s, ".\\") || StartsWith(s, "..\\");
}

std::string_view BaseName(std::string_view s) {
    const size_t cut = s.find_last_of("/\\");
    return cut == std::string_view::npos ? s : s.substr(cut + 1);
}

// The texture of a "map_Kd" line: the text from 7 characters after the
// keyword, options dropped.  A name that begins with a letter or digit is
// the slot's name as written, looked up as every slot is.  A path (from
// the root, a drive, "./" or "../") gives the slot its base name and its
// image is read from where the path leads from the library's folder; a
// drive or a Windows root cannot be reached here, so that image is looked
// for in the library's folder.  Other names lose their leading characters
// that are not letters or digits, as they always did.
void ReadMapName(std::string_view line, const std::string& folder, ObjMaterial& m) {
    const std::string_view name =
        TrimTrailingBlanks(SkipMapOptions(After(line, line.find("map_Kd") + kKeywordAndBlank)));
    m.imageFile.clear();
    const bool relative = IsRelativePath(name);
    const bool rooted = !name.empty() && name.front() == '/';
    const bool foreign = IsDriveLetterPath(name) || (!name.empty() && name.front() == '\\');
    if (!relative && !rooted && !foreign) {
        std::string_view s = name;
        while (!s.empty() && !IsAlnum(s.front())) s.remove_prefix(1);
        m.textureFile = Clip(s);
        return;
    }
    const std::string_view base = BaseName(name);
    m.textureFile = Clip(base, kSlotChars);
    if (m.textureFile.empty()) return;
    if (rooted) {
        m.imageFile = std::string(name);
    } else if (relative) {
        m.imageFile = folder + std::string(name);
        for (size_t i = folder.size(); i < m.imageFile.size(); ++i)
            if (m.imageFile[i] == '\\') m.imageFile[i] = '/';
    } else {
        m.imageFile = folder + std::string(base);
    }
}

}  // namespace

ObjMaterial& ObjMaterialTable::Define(int i, std::string name) {
    indexed_ = false;
    const size_t at = static_cast<size_t>(i);
    if (at == entries_.size()) entries_.emplace_back();
    ObjMaterial& m = entries_[at];
    m = ObjMaterial();
    m.name = std::move(name);
    return m;
}

int ObjMaterialTable::Find(const std::string& name) const {
    if (!indexed_) {
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].name, static_cast<int>(i));
        indexed_ = true;
    }
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

void ReadMtlText(std::string_view text, const std::string& folder, ObjMaterialTable& table) {
    int current = -1;  // lines before the first "newmtl" belong to no entry
    ForEachLine(text, [&](std::string_view raw) {
        // Indented lines (tabs, as some exporters write) read as any other.
        const std::string_view line = TrimLeadingBlanks(raw);
        if (Contains(line, "newmtl")) {
            if (current + 1 >= ObjMaterialTable::kMaxEntries) return false;
            ++current;
            // A second library overwrites the table from entry 0 again; an
            // overwritten entry starts afresh rather than keeping parts of
            // the material it replaces.
            table.Define(current, Clip(After(line, kKeywordAndBlank)));
        } else if (current < 0) {
            return true;
        } else if (StartsWith(line, "Ks")) {
            const char* p = line.data() + 2;
            const char* end = line.data() + line.size();
            float r = 0, g = 0, b = 0;
            // Values missing from the line count as 0.
            if (ParseFloat(p, end, r) && ParseFloat(p, end, g)) ParseFloat(p, end, b);
            table[current].specular = (r + g + b) * kThird;
        } else if (Contains(line, "map_Kd")) {
            ReadMapName(line, folder, table[current]);
        }
        return true;
    });
}
