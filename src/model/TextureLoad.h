#pragma once
#include <functional>

#include "base/Outcome.h"

// Runs a texture load that answers an image file code.  When it runs out of
// memory (thrown, or answered as ImageFile::kNoMemory) it answers kNoMemory
// and puts in `told` the refusal that names the texture ("Not enough memory
// to load the texture hull.png"); otherwise `told` is left as it was.  The
// loaders leave the image as it was then, as they do for a file that cannot
// be read.  Nothing is shown here: the caller shows `told`.
int GuardedTextureLoad(const char* name, const std::function<int()>& load, Outcome& told);
