#pragma once
#include <cstdint>
#include <vector>

class PanePicture;

// Encodes the picture as an 8-bit RGB PNG into `bytes` (replacing what was
// there).  Answers 1, or 0 (and nothing promised of `bytes`) when it could
// not be encoded.  WritePng (PanePicture.h) writes the same bytes to a file.
int EncodePng(const PanePicture& picture, std::vector<uint8_t>& bytes);
