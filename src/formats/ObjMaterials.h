#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ModelFile.h"

// The materials an OBJ file can name, read from its MTL libraries.  Only a
// texture file and a specular level are taken from each.
struct ObjMaterial {
    int32_t texture = -1;   // texture slot once first used, else -1
    float specular = 0.0f;  // mean of the "Ks" values
    std::string name;
    std::string textureFile;
};

struct ObjMaterialTable {
    static constexpr int kMaxEntries = 64;
    // Names and file names are kept to this many characters.
    static constexpr size_t kMaxText = 255;

    ObjMaterial entries[kMaxEntries];
    int count = 0;  // entries defined by any library read so far

    // Index of the defined entry with exactly this name, or -1.
    int Find(const std::string& name) const;
};

// Reads the text of an MTL library into the table, starting again from
// entry 0 (MtlLibraries opens the files).
void ReadMtlText(std::string_view text, ObjMaterialTable& table);
