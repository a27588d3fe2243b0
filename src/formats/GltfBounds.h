#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Checks a glTF file's declared offsets and lengths that the parser would use
// unchecked, before it sees the file.

// True unless a picture that lies in a buffer view reaches past the end of
// the view's buffer (the file's bytes, a .glb or .gltf).  The parser hands
// such a view to its image callback as a pointer and a length, unchecked, so
// a damaged or hostile file must be refused before it is parsed.  Files the
// parser refuses by itself (no JSON, views or buffers that do not exist)
// pass: it reports them.
bool ImageViewsInsideBuffers(const std::vector<uint8_t>& bytes);

// Where a glTF file's JSON lies in its bytes: the whole file for a .gltf, the
// first chunk of a .glb (after its 12-byte header and 8-byte chunk header).
// False for a .glb too short for its headers or its first chunk.
bool FindGltfJson(const std::vector<uint8_t>& bytes, size_t& start, size_t& length);
