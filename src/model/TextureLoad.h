#pragma once
#include <functional>

// Runs a texture load that answers an image file code.  When it runs out of
// memory (thrown, or answered as ImageFile::kNoMemory) the box names the
// texture ("Not enough memory to load the texture hull.png") and kNoMemory is
// answered; the loaders leave the image as it was then, as they do for a file
// that cannot be read.
int LoadTextureOrRefuse(const char* name, const std::function<int()>& load);
