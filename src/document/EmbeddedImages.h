#pragma once
#include "base/Outcome.h"
#include <cstdint>
#include <string>
#include <vector>

class Model;

// An image a model file carried inside itself, as the file held it, for the
// slots of its name.
struct HeldImage {
    std::string name;
    std::vector<uint8_t> bytes;  // PNG or JPEG data
};

// Images that came inside a model file (a glTF file's embedded pictures) have
// no file of their own: their slots hold the pixels under a plain name.  A
// save in a format that names its textures by file writes each of them
// beside the saved file first, as a PNG of the image the file carried (its
// own bytes when they are PNG, else its decoded colours), so that the saved
// model finds its textures when it is opened again and reads exactly the
// pixels it read from the first file.
//
// The file names are the slots' own, made plain again (no folder part, no
// "..", no control characters, ".png"), and never those of a file already
// there or of another slot: "hull.png" taken becomes "hull-1.png", and the
// slot is renamed to what was written, so the saved model names it.  Each
// file is written through the safe writer, only in the saved file's folder.

// Writes the images of the slots named in `held` beside `modelPath`, and
// leaves in `held` the names they were written under.  Every name starts
// with `prefix` (see HeldImageName).  Answers Done when all were written (or
// there were none), else a failed save's refusal naming the image.
Outcome WriteHeldImages(Model& model, std::vector<HeldImage>& held, const std::string& modelPath,
                            const std::string& prefix = "");

// The file name an image of this name is written under when it is free:
// PlainPngName's, after `prefix` and a '+' when there is a prefix, at most 31
// characters.  PlainPngName never gives a '+', so saves given prefixes that
// hold none and differ (the members of one batch conversion writing into one
// folder at once) can never take each other's names.
std::string HeldImageName(const std::string& prefix, const std::string& name);

// The plain file name an image of this name is written under (exposed for
// the tests): the last part of the name, every character that is not a
// letter, digit, '-', '_' or '.' turned into '_', no leading dots, ".png" at
// the end, at most 31 characters; "image.png" when nothing is left.
std::string PlainPngName(const std::string& name);
