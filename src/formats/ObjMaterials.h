#pragma once
#include <cstdint>
#include <string>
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

// Reads an MTL library into the table, starting again from entry 0.  A
// library that cannot be opened adds "Open Failed:  could not open file" to
// the messages and leaves the table as it was; answers 1 when it was read.
int ReadMtlLibrary(const std::string& path, ObjMaterialTable& table, std::vector<FileMessage>& messages);
