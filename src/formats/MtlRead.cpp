#include <string_view>
#include <vector>

#include "formats/BinaryReader.h"
#include "formats/ObjMaterials.h"
#include "formats/TextLines.h"

namespace {

// "newmtl", "map_Kd" and the blank after each: the names start after them.
constexpr size_t kKeywordAndBlank = 7;
// The mean of the three "Ks" values, as the writer's levels are read back.
constexpr float kThird = 0.33333334f;

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Clip(std::string_view s) { return std::string(s.substr(0, ObjMaterialTable::kMaxText)); }

// "map_Kd" names its file after the keyword; leading characters that are not
// letters or digits (blanks, "./") are dropped, and trailing blanks.
std::string MapFileName(std::string_view line) {
    std::string_view s = After(line, line.find("map_Kd") + kKeywordAndBlank);
    while (!s.empty() && !IsAlnum(s.front())) s.remove_prefix(1);
    return Clip(TrimTrailingBlanks(s));
}

}  // namespace

int ObjMaterialTable::Find(const std::string& name) const {
    for (int i = 0; i < count; ++i)
        if (entries[i].name == name) return i;
    return -1;
}

void ReadMtlText(std::string_view text, ObjMaterialTable& table) {
    int current = -1;  // lines before the first "newmtl" belong to no entry
    ForEachLine(text, [&](std::string_view line) {
        if (Contains(line, "newmtl")) {
            if (current + 1 >= ObjMaterialTable::kMaxEntries) return false;
            ++current;
            // A second library overwrites the table from entry 0 again; an
            // overwritten entry starts afresh rather than keeping parts of
            // the material it replaces.
            ObjMaterial& m = table.entries[current];
            m = ObjMaterial();
            m.name = Clip(After(line, kKeywordAndBlank));
            if (current + 1 > table.count) table.count = current + 1;
        } else if (current < 0) {
            return true;
        } else if (StartsWith(line, "Ks")) {
            const char* p = line.data() + 2;
            const char* end = line.data() + line.size();
            float r = 0, g = 0, b = 0;
            // Values missing from the line count as 0.
            if (ParseFloat(p, end, r) && ParseFloat(p, end, g)) ParseFloat(p, end, b);
            table.entries[current].specular = (r + g + b) * kThird;
        } else if (Contains(line, "map_Kd")) {
            table.entries[current].textureFile = MapFileName(line);
        }
        return true;
    });
}
