#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "image/Color.h"

// A PCX image on its way between a file and a Bitmap: 8-bit paletted files
// (one plane) and 24-bit files (three planes) are read, 8-bit files written.
// Short-lived: fill it, copy its pixels out or save it, destroy it.
//
// Load takes untrusted bytes: whatever the file holds, it never reads or
// writes outside its arrays, and it answers one of the result codes below.
class PcxFile {
public:
    // Result codes of Load and Save (returned, never shown).
    static constexpr int kOk = 0;
    static constexpr int kNoMemory = 1;  // the pixel array could not be had
    static constexpr int kTooLarge = 2;  // more than kMaxPixels pixels
    static constexpr int kFileError = 3;  // cannot open, read a header, create or write
    static constexpr int kShort = 4;  // declares far more pixels than its bytes can hold

    static constexpr int kHeaderSize = 128;
    static constexpr int kPaletteSize = 768;  // 256 x (red, green, blue)
    // 2048 x 2048: larger textures are refused before any pixel is read.
    static constexpr uint32_t kMaxPixels = 0x400000;
    // Run-length coding gives at most 63 samples for every 2 bytes.  A file
    // cut short still reads, its missing samples as 0xFF, but only this many
    // beyond what its bytes could give: a tiny file that declares a large
    // picture is refused before the picture is allocated.
    static constexpr uint64_t kMissingSamplesAllowed = 0x10000;

    uint8_t header[kHeaderSize] = {};
    std::unique_ptr<uint8_t[]> indexed;   // one-plane images
    std::unique_ptr<uint32_t[]> colors;   // any other plane count; alpha 0
    uint8_t palette[kPaletteSize] = {};
    uint32_t count = 0;
    uint16_t width = 0;
    uint16_t height = 0;

    PcxFile() = default;
    PcxFile(const PcxFile&) = delete;
    PcxFile& operator=(const PcxFile&) = delete;

    // Reads the file.  On success exactly one of `indexed` and `colors` is
    // present.  On failure the object keeps what it held before (code 1
    // leaves it empty).  A file shorter than its header answers kFileError;
    // missing bytes of pixel data or palette read as 0xFF, up to
    // kMissingSamplesAllowed samples; a file that lacks more answers kShort.
    int Load(const char* path);

    // An 8-bit image from `count` = width x height indices and 256 palette
    // entries (their flags dropped).  Answers kOk, kTooLarge for sizes that
    // no file could hold (negative, above 65535, or over kMaxPixels pixels;
    // the object is then left as it was) or kNoMemory.
    int FromIndexed(int w, int h, const uint8_t* pixels, const PaletteEntry* entries);

    // Writes an 8-bit file from `indexed`.  The whole file is built in
    // memory and written to a temporary name beside the target, which is
    // replaced only when every byte is written; so a failed save leaves any
    // old file untouched.  Answers kOk, kFileError when the file cannot be
    // created or written, or kNoMemory when there are no indexed pixels.
    int Save(const char* path) const;
    // The bytes Save writes; kNoMemory as for Save, with `bytes` emptied.
    int Encode(std::vector<uint8_t>& bytes) const;

private:
    void Empty();
};
