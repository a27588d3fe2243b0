#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/ModelFile.h"

// The materials an OBJ file can name, read from its MTL libraries.  Only a
// texture file and a specular level are taken from each.
struct ObjMaterial {
    int32_t texture = -1;   // texture slot once first used, else -1
    float specular = 0.0f;  // mean of the "Ks" values
    std::string name;
    // The slot name the texture gets (as the library writes it, or the base
    // name of a path), and the file its image is read from when the name
    // alone does not find it (empty: the slot's own name is looked up).
    std::string textureFile;
    std::string imageFile;
};

class ObjMaterialTable {
public:
    // Our own writer makes five materials per texture slot (325 for a full
    // model); other tools' libraries hold a few hundred at most.  The cap
    // only keeps a hostile library from costing more memory than its bytes.
    static constexpr int kMaxEntries = 65536;
    // Names and file names are kept to this many characters.
    static constexpr size_t kMaxText = 255;

    // Entries defined by any library read so far.
    int Count() const { return static_cast<int>(entries_.size()); }
    ObjMaterial& operator[](int i) { return entries_[static_cast<size_t>(i)]; }
    const ObjMaterial& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }

    // Entry i (at most Count()) starts afresh under `name`, as a library
    // defines it.
    ObjMaterial& Define(int i, std::string name);

    // Index of the first defined entry with exactly this name, or -1.  The
    // names are indexed once, at the first look-up after a change, so a
    // file naming many materials costs one hash look-up per line.
    int Find(const std::string& name) const;

private:
    std::vector<ObjMaterial> entries_;
    mutable std::unordered_map<std::string, int> index_;
    mutable bool indexed_ = false;
};

// Reads the text of an MTL library into the table, starting again from
// entry 0 (MtlLibraries opens the files).  `folder` is the library's own,
// where the texture paths it names lead from.
void ReadMtlText(std::string_view text, const std::string& folder, ObjMaterialTable& table);
