#pragma once
#include <cstddef>
#include <cstdint>

// True when the bytes start with the PNG signature.
bool LooksLikePng(const uint8_t* data, size_t size);

// False when an image data chunk of a PNG claims more bytes than follow it.
// The built-in decoder grows its buffer to such a chunk's declared length
// before it finds the bytes missing, so a 70-byte file could ask for 2 GB;
// it refuses the file in the end, so refusing it first changes nothing else.
bool PngChunksFit(const uint8_t* data, size_t size);
