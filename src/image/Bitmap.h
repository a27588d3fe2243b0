#pragma once
#include <cstdint>
#include <memory>

#include "image/Color.h"

// An image of 8-bit palette indices and/or 32-bit colours, row-major from the
// top row.  The pixel arrays are shared and read-only: copying an image only
// shares them, so undo steps and texture slots that hold one picture hold it
// once.  Whoever writes pixels asks for the Writable* array first, which
// gives this image its own copy when another image shares the array.
class Bitmap {
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;
    std::shared_ptr<const uint8_t[]> indexed;
    std::shared_ptr<const uint32_t[]> colors;

    Bitmap() = default;
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    void Clear();
    // Takes the sizes and copies width*height indices (zeros for no pixels),
    // or leaves the image empty for a size that is not positive.
    void SetIndexed(int32_t w, int32_t h, const uint8_t* pixels);
    void SetColor(int32_t w, int32_t h, const uint32_t* pixels);
    // Becomes a copy of `other`: the sizes, and a share of whichever arrays
    // it has (no pixels are copied until one of the two writes).
    void CopyFrom(const Bitmap& other);
    // Colours to palette indices by the inverse lookup; frees the colours.
    void MakeIndexed();

    // The indices (or colours) for writing, this image's alone: copied first
    // when another image shares them.  nullptr when there are none, or when
    // the copy could not be made (the image is then left as it was).
    uint8_t* WritableIndexed();
    uint32_t* WritableColors();

    bool HasIndexed() const { return indexed != nullptr && count > 0; }
};

// Exchanges two images' sizes and arrays; takes no memory.
void SwapBitmaps(Bitmap& a, Bitmap& b) noexcept;
