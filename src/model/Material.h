#pragma once
#include <string>

#include "image/Bitmap.h"
#include "image/Dither.h"
#include "model/Limits.h"

// A texture slot: the file name as given and its image in standard-palette
// indices (empty when the file could not be read).
struct Material {
    char name[kNameSize] = {};
    Bitmap image;
};

// How the slots' images are read: from beside the model file first, and
// with true colour brought to the palette by the chosen dither.  It belongs
// to where the model is kept, not to its contents: copies of a model (undo
// steps) and Model::Clear leave it alone.
struct TextureSource {
    std::string modelFolder;  // the model file's folder; empty before any file
    TextureDither dither = TextureDither::None;
};
