#pragma once
#include "image/Bitmap.h"
#include "model/Limits.h"

// A texture slot: the file name as given and its image in standard-palette
// indices (empty when the file could not be read).
struct Material {
    char name[kNameSize] = {};
    Bitmap image;
};
